#pragma once
#include <optional>
#include <string>
#include <vector>

#include "settings/Language.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class TextLabel;
}

// Sits on a fixed text label and writes the label's text in the current language into it once,
// when it starts: from `fields` (one text per language), or from the built-in dictionary when
// `dictionaryKey` is set, and again whenever the player switches the language (RefreshAll).
class TextTranslator : public engine::Component {
public:
    using Language = ::Language;

    // One language's text of a label.
    struct LanguageField {
        LanguageField() = default;
        explicit LanguageField(Language la) : language(la) {}

        Language language = Language::Chinese;
        std::string explain;
    };

    // One language's lines of a dialogue event, in playing order; absent until content fills it.
    struct MultiExplainFileds {
        MultiExplainFileds() = default;
        explicit MultiExplainFileds(Language la) : language(la) {}

        Language language = Language::Chinese;
        std::optional<std::vector<std::string>> explains;
    };

    // The label's texts; the first entry of a language wins.
    std::vector<LanguageField> fields;
    // A key of the built-in dictionary; when set it is used instead of `fields`.
    std::string dictionaryKey;
    // The label on the same object, found at start.
    engine::Ref<engine::TextLabel> text;

    // Starts with one entry per language, texts empty.
    TextTranslator();
    void Start() override;
    // Writes the label's text again in the current language.
    void Refresh();
    // Refresh on every translator of the loaded scenes, inactive ones included.
    static void RefreshAll();

    // Sets the text of the first entry of language (an editing-time operation).
    void SetField(Language language, const std::string& value);
    // Back to one empty entry per language.
    void Reset();
};
