/*
 * Turns float colours into hexadecimal digits and wraps text in colour tags: each channel goes
 * through Channel8 to become a byte, then through AppendHex for its two digits.
 */
#include "core/ColorUtils.h"

#include <cmath>

#include "core/Utf16.h"

namespace {

void AppendHex(std::string& out, uint8_t v) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // The high nibble goes first, so 128 gives "80".
    out += kDigits[v >> 4];
    out += kDigits[v & 0xF];
}

} // namespace

uint8_t ColorUtils::Channel8(float value) {
    // nearbyint rounds halves to even under the default rounding mode: 0.5 gives 128, not 127.
    float v = std::nearbyint(value * 255.0f);
    // The test is negated so that NaN, which fails every comparison, also ends here; casting it to
    // an integer below would be undefined.
    if (!(v > 0)) return 0;
    if (v > 255) return 255;
    return static_cast<uint8_t>(v);
}

std::string ColorUtils::HexRGB(engine::Color c) {
    std::string out;
    out.reserve(6);
    AppendHex(out, Channel8(c.r));
    AppendHex(out, Channel8(c.g));
    AppendHex(out, Channel8(c.b));
    return out;
}

std::string ColorUtils::HexRGBA(engine::Color c) {
    std::string out = HexRGB(c);
    AppendHex(out, Channel8(c.a));
    return out;
}

std::string ColorUtils::ColorString(std::string_view str, engine::Color c) {
    std::string out = "<color=#";
    out += HexRGBA(c);
    out += '>';
    out += str;
    out += "</color>";
    return out;
}

std::string ColorUtils::ColorCharacter(char16_t character, engine::Color c) {
    return ColorString(Utf16::ToUtf8(character), c);
}
