// The dialogue and localisation components scene files can name, their fields, and the loader of
// dialogue event assets.
#include "dialogue/DialogueEvent.h"
#include "dialogue/DialogueHandler.h"
#include "dialogue/DialogueSkipInput.h"
#include "dialogue/DialogueTrigger.h"
#include "dialogue/DialogueText.h"
#include "dialogue/LanguageTexture.h"
#include "dialogue/TextTranslator.h"
#include "dialogue/TextTranslatorManager.h"
#include "engine/content/Assets.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/TypeBuilder.h"

// Events named in scene data ("dialogue/intro_greeting.json") are read and checked once, then shared.
[[maybe_unused]] static const bool buddyDialogueEventLoader = [] {
    // The loader is keyed by the asset type, so dialogueEvent of DialogueTrigger below, a
    // shared_ptr to DialogueEvent, is the kind of field it serves.
    engine::Assets::RegisterLoader<DialogueEvent>(&DialogueEvent::LoadAsset);
    return true;
}();

// The lambda runs once, when the constant is initialised; its true result only gives the call a
// place at namespace scope.
[[maybe_unused]] static const bool buddyLanguageNames = [] {
    engine::EnumNames::Table names;
    // Each name is copied into an owned string and paired with the enumerator's number, so Chinese
    // is stored with 0 and English with 1.
    for (const LanguageNames& language : kLanguageNames)
        names.emplace_back(std::string(language.name), static_cast<long long>(language.language));
    engine::EnumNames::Register(typeid(Language), std::move(names));
    return true;
}();

using TranslatorLanguageField = TextTranslator::LanguageField;
using TextureLanguageField = LanguageTexture::LanguageField;

// The quoted names are the ones scene data uses: a member can be renamed freely, but a changed
// string no longer matches existing scenes.
BUDDY_REGISTER_STRUCT(TranslatorLanguageField, b) {
    b.Field("language", &TranslatorLanguageField::language).Field("explain", &TranslatorLanguageField::explain);
}

BUDDY_REGISTER_STRUCT(TextureLanguageField, b) {
    b.Field("language", &TextureLanguageField::language).Field("texture", &TextureLanguageField::texture);
}

// Only set-up values and the two argumentless operations are offered; the typing state stays out
// because PlayMessage resets it for every line.
BUDDY_REGISTER_COMPONENT(DialogueText, t) {
    t.Field("uiText", &DialogueText::uiText)
        .Field("defaultColor", &DialogueText::defaultColor)
        .Field("textBox", &DialogueText::textBox)
        .Op("SkipToEnd", &DialogueText::SkipToEnd)
        .Op("Clear", &DialogueText::Clear);
}

BUDDY_REGISTER_COMPONENT(DialogueHandler, t) {
    t.Field("dialogueText", &DialogueHandler::dialogueText)
        .Field("eyes", &DialogueHandler::eyes)
        .Field("mouth", &DialogueHandler::mouth)
        .Field("resumeLines", &DialogueHandler::resumeLines);
}

// The Trigger operation hands the event over at once; delay counts only from the object's start.
BUDDY_REGISTER_COMPONENT(DialogueTrigger, t) {
    t.Field("dialogueEvent", &DialogueTrigger::dialogueEvent).Field("delay", &DialogueTrigger::delay).Op("Trigger", &DialogueTrigger::Trigger);
}

BUDDY_REGISTER_COMPONENT(DialogueSkipInput, t) { t.Field("dialogueText", &DialogueSkipInput::dialogueText); }

// The language given here is a starting value: Awake replaces it when an override is set.
BUDDY_REGISTER_COMPONENT(TextTranslatorManager, t) {
    t.Field("language", &TextTranslatorManager::language).Field("translators", &TextTranslatorManager::translators);
}

// The text reference is not a field, since it is found on the same object at start.
BUDDY_REGISTER_COMPONENT(TextTranslator, t) {
    t.Field("fields", &TextTranslator::fields).Field("dictionaryKey", &TextTranslator::dictionaryKey);
}

BUDDY_REGISTER_COMPONENT(LanguageTexture, t) { t.Field("fields", &LanguageTexture::fields); }
