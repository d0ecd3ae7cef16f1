/*
 * Pins the hexadecimal colour tags that the helpers wrap around text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/ColorUtils.h"

using engine::Color;

TEST(ColorUtils, TagsRoundHalvesToEvenAndClamp) {
    // 0.5 x 255 = 127.5 lies halfway and goes to the even 128.
    EXPECT_EQ(ColorUtils::ColorString("hi", Color(1, 0.5f, 0, 1)), "<color=#FF8000FF>hi</color>");
    // 0.1 x 255 is 25.5 and goes to the even 26, written 1A; 2 and -1 clamp to FF and 00.
    EXPECT_EQ(ColorUtils::ColorString("", Color(2, -1, 0.1f, 0)), "<color=#FF001A00></color>");
    EXPECT_EQ(ColorUtils::ColorCharacter(u'好', Color(0, 0, 0, 1)), "<color=#000000FF>好</color>");
    EXPECT_EQ(ColorUtils::Channel8(std::nanf("")), 0);
    EXPECT_EQ(ColorUtils::HexRGB(Color(1, 0.5f, 0, 0.2f)), "FF8000");
}
