#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

// Colour tags of the text labels' rich-text markup.
class ColorUtils {
public:
    ColorUtils() = delete;

    // "<color=#RRGGBBAA>" + str + "</color>".
    static std::string ColorString(std::string_view str, engine::Color c);
    // The same for one 16-bit text unit (a lone surrogate shows as U+FFFD).
    static std::string ColorCharacter(char16_t character, engine::Color c);

    // Channel 0..1 to 0..255: halves round to the even neighbour, then clamped; NaN gives 0.
    static uint8_t Channel8(float value);
    // Upper-case hexadecimal digits without "#": six (red, green, blue) or eight (with alpha).
    static std::string HexRGB(engine::Color c);
    static std::string HexRGBA(engine::Color c);
};
