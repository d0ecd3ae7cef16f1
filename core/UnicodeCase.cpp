#include "core/UnicodeCase.h"

namespace {

// A run of lower-case letters whose upper case lies `offset` below; with `alternate` only every
// other code (the odd ones from `first`) is lower case, and its upper case is the one before it.
struct Range {
    char32_t first, last;
    char32_t offset;
    bool alternate;
};

constexpr Range kRanges[] = {
    {U'a', U'z', 0x20, false},
    {0x00E0, 0x00F6, 0x20, false},  // à..ö
    {0x00F8, 0x00FE, 0x20, false},  // ø..þ
    {0x0101, 0x012F, 1, true},      // ā..į
    {0x0133, 0x0137, 1, true},      // ĳ..ķ
    {0x013A, 0x0148, 1, true},      // ĺ..ň
    {0x014B, 0x0177, 1, true},      // ŋ..ŷ
    {0x017A, 0x017E, 1, true},      // ź..ž
    {0x01CE, 0x01DC, 1, true},      // ǎ..ǜ
    {0x01DF, 0x01EF, 1, true},      // ǟ..ǯ
    {0x01F9, 0x021F, 1, true},      // ǹ..ȟ
    {0x03B1, 0x03C1, 0x20, false},  // α..ρ
    {0x03C3, 0x03CB, 0x20, false},  // σ..ϋ
    {0x0430, 0x044F, 0x20, false},  // а..я
    {0x0450, 0x045F, 0x50, false},  // ѐ..џ
    {0x0461, 0x0481, 1, true},      // ѡ..ҁ
    {0x048B, 0x04BF, 1, true},      // ҋ..ҿ
    {0x04C2, 0x04CE, 1, true},      // ӂ..ӎ
    {0x04D1, 0x052F, 1, true},      // ӑ..ԯ
    {0x0561, 0x0586, 0x30, false},  // ա..ֆ
    {0x1E01, 0x1E95, 1, true},      // ḁ..ẕ
    {0x1EA1, 0x1EFF, 1, true},      // ạ..ỿ
    {0xFF41, 0xFF5A, 0x20, false},  // ａ..ｚ
};

} // namespace

char32_t UnicodeCase::ToUpper(char32_t c) {
    switch (c) {
        case 0x00FF: return 0x0178; // ÿ
        case 0x0131: return U'I';   // dotless ı
        case 0x03C2: return 0x03A3; // final ς
        case 0x03AC: return 0x0386; // ά
        case 0x03AD: return 0x0388; // έ
        case 0x03AE: return 0x0389; // ή
        case 0x03AF: return 0x038A; // ί
        case 0x03CC: return 0x038C; // ό
        case 0x03CD: return 0x038E; // ύ
        case 0x03CE: return 0x038F; // ώ
        default: break;
    }
    for (const Range& r : kRanges) {
        if (c < r.first || c > r.last) continue;
        if (r.alternate && (c - r.first) % 2 != 0) return c;
        return c - r.offset;
    }
    return c;
}
