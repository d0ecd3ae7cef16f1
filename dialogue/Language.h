#pragma once
#include <array>
#include <cstdint>

// The value of a language is its index into every per-language list and array of texts.
enum class Language : int32_t {
    Chinese = 0,
    English = 1,
};

// Every language, in enumeration order.
inline constexpr std::array<Language, 2> kLanguages = {Language::Chinese, Language::English};
