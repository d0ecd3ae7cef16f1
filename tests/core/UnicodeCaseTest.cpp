/*
 * Runs a table of character pairs through the upper-case mapping, one code point at a time, and
 * compares the results as numbers.
 */
#include <gtest/gtest.h>

#include "core/UnicodeCase.h"

TEST(UnicodeCase, UpperCasesTheScriptsAPlayerTypesAndLeavesTheRest) {
    // Rows with equal columns must come back unchanged. That covers capitals, digits, signs and
    // ideographs, and also ß, whose usual capital form "SS" does not fit a one-to-one mapping.
    const struct {
        char32_t lower, upper;
    } cases[] = {
        {U'q', U'Q'},       {U'Q', U'Q'},       {U'7', U'7'},       {U'é', U'É'},       {U'ÿ', U'Ÿ'},
        {U'ā', U'Ā'},       {U'Ā', U'Ā'},       {U'ł', U'Ł'},       {U'ž', U'Ž'},       {U'ı', U'I'},
        {U'ß', U'ß'},       {U'α', U'Α'},       {U'ς', U'Σ'},       {U'ώ', U'Ώ'},       {U'ж', U'Ж'},
        {U'ё', U'Ё'},       {U'ґ', U'Ґ'},       {U'ա', U'Ա'},       {U'ạ', U'Ạ'},       {U'ｑ', U'Ｑ'},
        {U'你', U'你'},     {U'×', U'×'},       {U'÷', U'÷'},       {U'µ', U'µ'},       {0x1F600, 0x1F600},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<uint32_t>(UnicodeCase::ToUpper(c.lower)), static_cast<uint32_t>(c.upper))
            << std::hex << static_cast<uint32_t>(c.lower);
}
