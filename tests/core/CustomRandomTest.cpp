/*
 * Draws 500 values from each random helper and checks their bounds, and that the two-way ones give
 * both results.
 */
#include <gtest/gtest.h>

#include "core/CustomMath.h"
#include "core/CustomRandom.h"

TEST(CustomRandom, ValuesStayInTheirRangesAndBothSidesComeUp) {
    bool sawTrue = false, sawFalse = false, sawPlus = false, sawMinus = false;
    for (int i = 0; i < 500; ++i) {
        float z = CustomRandom::ZeroCenteredValue();
        EXPECT_GE(z, -0.5f);
        EXPECT_LE(z, 0.5f);
        float r = CustomRandom::RandomBetween(2, 4);
        EXPECT_GE(r, 2);
        EXPECT_LE(r, 4);
        float v = CustomMath::RandomValueInRange(-1, 1);
        EXPECT_GE(v, -1);
        EXPECT_LE(v, 1);
        (CustomRandom::Bool() ? sawTrue : sawFalse) = true;
        float s = CustomRandom::Sign();
        EXPECT_TRUE(s == 1 || s == -1);
        (s > 0 ? sawPlus : sawMinus) = true;
    }
    // With even odds, one side staying away for 500 draws has a chance of 2^-499, so chance will
    // not fail this.
    EXPECT_TRUE(sawTrue && sawFalse && sawPlus && sawMinus);
}
