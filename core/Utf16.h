#pragma once
#include <string>
#include <string_view>

// Text positions and lengths in the game count 16-bit units, while files and the renderer speak
// UTF-8. These convert at that boundary. Malformed input becomes U+FFFD instead of failing.
class Utf16 {
public:
    Utf16() = delete;

    static std::u16string FromUtf8(std::string_view text);
    static std::string ToUtf8(std::u16string_view text);
    static std::string ToUtf8(char16_t unit) { return ToUtf8(std::u16string_view(&unit, 1)); }
};
