#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The value of a language is its index into every per-language list and array of texts.
enum class Language : int32_t {
    Chinese = 0,
    English = 1,
};

// Every language, in enumeration order.
inline constexpr std::array<Language, 2> kLanguages = {Language::Chinese, Language::English};

// What is known of each language, in enumeration order: the name scenes write it by ("Chinese"),
// the short code of dialogue files, settings.json and --language ("zh"), the tag the browser's
// speech is given ("zh-CN"), and its name in itself ("中文").
struct LanguageNames {
    Language language;
    std::string_view name;
    std::string_view code;
    std::string_view tag;
    std::string_view ownName;
};
inline constexpr std::array<LanguageNames, 2> kLanguageNames{{
    {Language::Chinese, "Chinese", "zh", "zh-CN", "中文"},
    {Language::English, "English", "en", "en-US", "English"},
}};

constexpr const LanguageNames& NamesOf(Language language) {
    for (const LanguageNames& names : kLanguageNames)
        if (names.language == language) return names;
    return kLanguageNames[0];
}

// The language a short code ("zh", "en") names; nothing for any other text.
constexpr std::optional<Language> LanguageOfCode(std::string_view code) {
    for (const LanguageNames& names : kLanguageNames)
        if (names.code == code) return names.language;
    return std::nullopt;
}

// A per-language list with one entry for each language, in enumeration order, nothing else set.
template <class Field>
std::vector<Field> OneFieldPerLanguage() {
    std::vector<Field> fields;
    fields.reserve(kLanguages.size());
    for (Language language : kLanguages) fields.emplace_back(language);
    return fields;
}

// The first entry of a per-language list whose `language` is `language` (later duplicates are
// ignored); nullptr when there is none.
template <class Fields>
auto FindField(Fields& fields, Language language) -> decltype(&*fields.begin()) {
    for (auto& field : fields)
        if (field.language == language) return &field;
    return nullptr;
}
