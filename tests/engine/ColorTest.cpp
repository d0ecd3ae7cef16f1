/*
 * Checks that hex colour text parses into 8-bit channels and that malformed text gives an empty
 * result.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"

using engine::Color;

TEST(Color, ParsesHexAndRefusesMalformed) {
    auto c = Color::FromHex("#FF800040");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->R8(), 255);
    EXPECT_EQ(c->G8(), 128);
    EXPECT_EQ(c->A8(), 64);
    EXPECT_FALSE(Color::FromHex("#12345"));
    EXPECT_FALSE(Color::FromHex("12345G"));
}
