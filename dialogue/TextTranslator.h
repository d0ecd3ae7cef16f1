#pragma once
#include <optional>
#include <string>
#include <vector>

#include "dialogue/Language.h"

// A fixed text label's texts, one per language. The label component itself (which writes the
// current language's text into its label when it starts) joins this class with the scene model;
// what it writes is chosen by FindExplain.
class TextTranslator {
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

    // The first entry for language (later duplicates are ignored); nullptr when there is none.
    static const LanguageField* FindField(const std::vector<LanguageField>& fields, Language language);
    static const MultiExplainFileds* FindField(const std::vector<MultiExplainFileds>& fields, Language language);
};
