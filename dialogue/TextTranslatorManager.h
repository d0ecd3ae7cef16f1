#pragma once
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/Language.h"
#include "dialogue/TextTranslator.h"

// The built-in dictionary of texts that code assembles at run time (score labels, level-up
// choices, the battle's level label), keyed by their English text. The scene component half
// (the current language placed in scene data, the latest manager as `instance`, Get(key) in the
// current language) joins this class with the scene model.
class TextTranslatorManager {
public:
    using Language = ::Language;

    // The text of key in language; a missing key or language, or no dictionary yet, is a content
    // error: logged, and the text is empty.
    static std::string Get(std::string_view key, Language language);

    // Adds key to every language's map with explains[language's value]. A key a map already holds
    // keeps its text there and is reported, as is an explains too short; languages before the
    // failing one keep the new key.
    static void AddEntry(const std::string& key, std::span<const std::string> explains);

    // Creates the dictionary afresh with the built-in entries.
    static void InitDic();

    // One entry per language, in enumeration order, texts or lines absent.
    static std::vector<TextTranslator::LanguageField> GetStandarField();
    static std::vector<TextTranslator::MultiExplainFileds> GetStandarMulField();

private:
    using TextMap = std::map<std::string, std::string, std::less<>>;
    static inline std::optional<std::map<Language, TextMap>> dictionary;
};
