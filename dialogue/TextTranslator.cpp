#include "dialogue/TextTranslator.h"

#include <algorithm>

#include "dialogue/TextTranslatorManager.h"
#include "engine/diag/Log.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"

namespace {

template <class Field>
const Field* FirstFor(const std::vector<Field>& fields, Language language) {
    auto it = std::find_if(fields.begin(), fields.end(), [&](const Field& f) { return f.language == language; });
    return it == fields.end() ? nullptr : &*it;
}

} // namespace

TextTranslator::TextTranslator() : fields(TextTranslatorManager::GetStandarField()) {}

void TextTranslator::Start() {
    text = gameObject().GetComponent<engine::TextLabel>();
    if (!text) return;
    if (!dictionaryKey.empty()) {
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
    for (LanguageField& field : fields)
        if (field.language == language) {
            field.explain = value;
            return;
        }
}

void TextTranslator::Reset() { fields = TextTranslatorManager::GetStandarField(); }

const TextTranslator::LanguageField* TextTranslator::FindField(const std::vector<LanguageField>& fields,
                                                               Language language) {
    return FirstFor(fields, language);
}

const TextTranslator::MultiExplainFileds* TextTranslator::FindField(const std::vector<MultiExplainFileds>& fields,
                                                                    Language language) {
    return FirstFor(fields, language);
}
