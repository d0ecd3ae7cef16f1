/*
 * Keeps the current language and a dictionary with one table of texts per language, both looked up
 * by English key. Awake makes the manager current, applies any override and fills the dictionary,
 * so lookups by key need it to have run. A failed lookup is logged and gives an empty string.
 */
#include "dialogue/TextTranslatorManager.h"

#include <array>

#include "engine/diag/Log.h"

namespace {

std::string LanguageName(Language language) { return std::string(NamesOf(language).name); }

struct BuiltInEntry {
    const char* chinese;
    const char* english;
};

// Keys are the English texts. Blanks at either end belong to the texts: labels append the count
// or the level right after them.
constexpr std::array<BuiltInEntry, 7> kBuiltIn = {{
    {"完成接球:", "Balls Caught: "},
    {"最大生命值 +10", "Max Health +10"},
    {"暴击率 +10%", "Crit Chance +10%"},
    {"攻击力 +1", "Attack +1"},
    {"暴击倍数 +1", "Crit Multiplier +1"},
    {" ~ 等级: ", " ~ Lvl "},
    {"客服邮箱：", "Service e-mail: "},
}};

} // namespace

TextTranslatorManager::TextTranslatorManager() {
    languageList.assign(kLanguages.begin(), kLanguages.end());
}

// The override is applied last, over the language the scene gave, so a choice made before the
// scene loaded survives.
void TextTranslatorManager::Awake() {
    instance = this;
    if (languageOverride) language = *languageOverride;
    InitDic();
}

TextTranslatorManager::Language TextTranslatorManager::CurrentLanguage() {
    if (instance) return instance->language;
    return languageOverride.value_or(Language::English);
}

// Passing nothing drops the override but leaves a present manager's language as it is; English
// returns only where no manager exists.
void TextTranslatorManager::SetLanguageOverride(std::optional<Language> override) {
    languageOverride = override;
    if (override && instance) instance->language = *override;
}

std::string TextTranslatorManager::Get(std::string_view key) {
    if (!instance) {
        engine::Log::Error("TextTranslatorManager: no manager in the scene for the key \"" + std::string(key) + "\"");
        return {};
    }
    return Get(key, instance->language);
}

std::string TextTranslatorManager::Get(std::string_view key, Language language) {
    if (!dictionary) {
        engine::Log::Error("TextTranslatorManager: no dictionary yet for the key \"" + std::string(key) + "\"");
        return {};
    }
    // find is used because indexing would add an empty table for a missing language.
    auto map = dictionary->find(language);
    if (map == dictionary->end()) {
        engine::Log::Error(std::string("TextTranslatorManager: no texts in ") + LanguageName(language) +
                           " for the key \"" + std::string(key) + "\"");
        return {};
    }
    auto entry = map->second.find(key);
    if (entry == map->second.end()) {
        engine::Log::Error(std::string("TextTranslatorManager: the dictionary has no key \"") + std::string(key) +
                           "\" in " + LanguageName(language));
        return {};
    }
    return entry->second;
}

void TextTranslatorManager::AddEntry(const std::string& key, std::span<const std::string> explains) {
    if (!dictionary) {
        engine::Log::Error("TextTranslatorManager.AddEntry: no dictionary yet for the key \"" + key + "\"");
        return;
    }
    for (auto& [language, texts] : *dictionary) {
        // The language's value is the position of its text, so explains must follow the
        // enumeration order.
        auto index = static_cast<size_t>(language);
        if (index >= explains.size()) {
            engine::Log::Error("TextTranslatorManager.AddEntry: no text in " + std::string(LanguageName(language)) +
                               " for the key \"" + key + "\"");
            return;
        }
        // emplace keeps the text already there, so the first entry for a key wins.
        if (!texts.emplace(key, explains[index]).second) {
            engine::Log::Error("TextTranslatorManager.AddEntry: the key \"" + key + "\" is already in " +
                               LanguageName(language));
            return;
        }
    }
}

void TextTranslatorManager::InitDic() {
    // Starts from a new dictionary, so a second Awake meets no duplicate keys, but entries added
    // since the first are dropped.
    dictionary.emplace();
    // AddEntry visits only the tables that exist; without these empty ones it would add nothing
    // and log nothing.
    for (Language language : kLanguages) (*dictionary)[language];
    for (const BuiltInEntry& entry : kBuiltIn) {
        // Chinese goes first because its value is 0: the key "Attack +1" gives "攻击力 +1" in Chinese
        // and itself in English.
        const std::array<std::string, 2> explains = {entry.chinese, entry.english};
        AddEntry(entry.english, explains);
    }
}

std::vector<TextTranslator::LanguageField> TextTranslatorManager::GetStandarField() {
    return OneFieldPerLanguage<TextTranslator::LanguageField>();
}

// An entry built from a language alone holds no list of lines, which differs from an empty list.
std::vector<TextTranslator::MultiExplainFileds> TextTranslatorManager::GetStandarMulField() {
    return OneFieldPerLanguage<TextTranslator::MultiExplainFileds>();
}
