/*
 * Converts text between UTF-8 and UTF-16, writing U+FFFD for what cannot be decoded. FromUtf8
 * reads a lead byte, gathers its continuation bytes into one code point, checks the range and
 * writes one or two units. ToUtf8 goes the other way, joining surrogate pairs first and leaving
 * the byte encoding to engine::AppendUtf8. Neither keeps state between calls.
 */
#include "core/Utf16.h"

#include <cstdint>

#include "engine/math/Utf8.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

} // namespace

std::u16string Utf16::FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto b0 = static_cast<uint8_t>(text[i]);
        if (b0 < 0x80) {
            out += static_cast<char16_t>(b0);
            ++i;
            continue;
        }
        // The lead byte's high bits tell how many continuation bytes follow; 0 marks a stray
        // continuation byte or an invalid lead, such as 0x80 or 0xFF.
        int extra = (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : 0;
        if (extra == 0) {
            out += static_cast<char16_t>(kReplacement);
            ++i;
            continue;
        }
        char32_t cp = extra == 1 ? (b0 & 0x1F) : extra == 2 ? (b0 & 0x0F) : (b0 & 0x07);
        size_t need = static_cast<size_t>(extra);
        size_t j = 1;
        for (; j <= need; ++j) {
            if (i + j >= text.size() || (static_cast<uint8_t>(text[i + j]) & 0xC0) != 0x80) break;
            cp = (cp << 6) | (static_cast<uint8_t>(text[i + j]) & 0x3F);
        }
        if (j <= need) {
            // A truncated sequence: one replacement for what was read, then go on at the next byte.
            out += static_cast<char16_t>(kReplacement);
            // For E4 BD 41, j stops at 2, so 41 is read next as "A" instead of being swallowed.
            i += j;
            continue;
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += static_cast<char16_t>(kReplacement);
            i += need + 1;
            continue;
        }
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, which splits into D83D and DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += need + 1;
    }
    return out;
}

std::string Utf16::ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t u = text[i];
        // The length test must precede the look at the next unit; a high surrogate at the end
        // counts as unpaired.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            engine::AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            engine::AppendUtf8(out, kReplacement);
        } else {
            engine::AppendUtf8(out, u);
        }
    }
    return out;
}
