#pragma once
#include <array>
#include <cstdint>
#include <vector>

// The value of a language is its index into every per-language list and array of texts.
enum class Language : int32_t {
    Chinese = 0,
    English = 1,
};

// Every language, in enumeration order.
inline constexpr std::array<Language, 2> kLanguages = {Language::Chinese, Language::English};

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
