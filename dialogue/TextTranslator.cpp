/*
 * Fills a label from one of two sources: a non-empty dictionary key is looked up through the
 * manager, otherwise the component's own list supplies the current language's entry. Start finds
 * the label and does the first write; RefreshAll repeats it across the loaded scenes.
 */
#include "dialogue/TextTranslator.h"

#include "dialogue/TextTranslatorManager.h"
#include "engine/diag/Log.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

TextTranslator::TextTranslator() : fields(TextTranslatorManager::GetStandarField()) {}

void TextTranslator::Start() {
    text = gameObject().GetComponent<engine::TextLabel>();
    Refresh();
}

void TextTranslator::RefreshAll() {
    std::vector<TextTranslator*> all;
    engine::SceneManager::ForEachRoot([&](engine::GameObject& root) {
        root.GetComponentsInChildren<TextTranslator>(all, true);
        return true;
    });
    // A translator that has not started has no label yet; it is skipped here and reads the
    // language in its own Start.
    for (TextTranslator* translator : all)
        if (translator->text) translator->Refresh();
}

void TextTranslator::Refresh() {
    if (!text) return;
    if (!dictionaryKey.empty()) {
        // A failed lookup yields an empty string and blanks the label, whereas a missing list
        // entry below leaves its text alone.
        text->SetText(TextTranslatorManager::Get(dictionaryKey));
        return;
    }
    const Language language = TextTranslatorManager::CurrentLanguage();
    const LanguageField* field = FindField(fields, language);
    if (!field) {
        engine::Log::Error("TextTranslator on \"" + gameObject().Path() + "\": no text for language " +
                           std::to_string(static_cast<int>(language)));
        return;
    }
    text->SetText(field->explain);
}

void TextTranslator::SetField(Language language, const std::string& value) {
    if (LanguageField* field = FindField(fields, language)) field->explain = value;
}

void TextTranslator::Reset() { fields = TextTranslatorManager::GetStandarField(); }
