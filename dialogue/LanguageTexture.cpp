/*
 * Looks up the entry for the current language at start and writes its sprite to whichever of the
 * two picture components the object has. Start alone does this, so a later language switch does
 * not reach the picture.
 */
#include "dialogue/LanguageTexture.h"

#include <string>

#include "dialogue/TextTranslatorManager.h"
#include "engine/diag/Log.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

void LanguageTexture::Start() {
    const Language language = TextTranslatorManager::CurrentLanguage();
    const LanguageField* field = FindField(fields, language);
    img = gameObject().GetComponent<engine::Image>();
    renderer = gameObject().GetComponent<engine::SpriteRenderer>();
    // Tested before the missing entry, so an object with neither component logs no error.
    if (!img && !renderer) return;
    if (!field) {
        engine::Log::Error("LanguageTexture on \"" + gameObject().Path() + "\": no sprite for language " +
                           std::to_string(static_cast<int>(language)));
        return;
    }
    if (img) img->SetSprite(field->texture);
    if (renderer) renderer->SetSprite(field->texture);
}

void LanguageTexture::SetField(Language language, std::shared_ptr<engine::Sprite> value) {
    if (LanguageField* field = FindField(fields, language)) field->texture = std::move(value);
}

void LanguageTexture::Reset() { fields = OneFieldPerLanguage<LanguageField>(); }
