#include <gtest/gtest.h>

#include "core/Utf16.h"

TEST(Utf16, ConvertsBothWaysAndReplacesMalformedInput) {
    EXPECT_EQ(Utf16::FromUtf8("Hi 完成"), u"Hi 完成");
    EXPECT_EQ(Utf16::FromUtf8("\xF0\x9F\x98\x80").size(), 2u); // outside the 16-bit plane: a pair
    EXPECT_EQ(Utf16::ToUtf8(Utf16::FromUtf8("a\xF0\x9F\x98\x80z")), "a\xF0\x9F\x98\x80z");
    EXPECT_EQ(Utf16::FromUtf8("a\xFF" "b"), u"a\uFFFDb");
    EXPECT_EQ(Utf16::FromUtf8("a\xE5\xAE"), u"a\uFFFD");       // cut short at the end
    EXPECT_EQ(Utf16::FromUtf8("\xC0\xAF"), u"\uFFFD");         // overlong
    EXPECT_EQ(Utf16::ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}
