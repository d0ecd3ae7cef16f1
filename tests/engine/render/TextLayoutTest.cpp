#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

using namespace engine;

namespace {

std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

// The visible characters of each line, top to bottom (line breaks left out).
std::vector<std::string> Lines(TextLayout& layout) {
    std::map<float, std::string, std::greater<float>> byTop;
    for (const GlyphQuad& q : layout.Quads())
        if (q.codepoint != U'\n') byTop[q.corners[1].y] += Utf8(q.codepoint);
    std::vector<std::string> lines;
    for (auto& [top, text] : byTop) lines.push_back(text);
    return lines;
}

TextStyle Narrow(float width) {
    TextStyle s;
    s.rectSize = {width, 200};
    return s;
}

} // namespace

// Unifont at 16 px: CJK characters are 16 pixels wide, Latin ones 8.
TEST(TextLayout, WrapsCjkAnywhereAndKeepsPunctuationOffLineStarts) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"你好世界再见", 64, {"你好世界", "再见"}},
        {"你好世界。", 64, {"你好世", "界。"}},        // "。" may not start a line
        {"你好世界，！", 64, {"你好世", "界，！"}},    // nor a run of closing marks
        {"你好世界!", 64, {"你好世", "界!"}},          // ASCII friends too
        {"你好世」界", 48, {"你好", "世」界"}},
        {"你好「世界", 48, {"你好", "「世界"}},        // an opening mark stays with what follows
        {"one two three", 64, {"onetwo", "three"}},   // blanks own no quad
        {"Hello你好", 48, {"Hello", "你好"}},
        {"abcdefghij", 32, {"abcd", "efgh", "ij"}},   // a word wider than the line
        {"abcd,efg", 32, {"abc", "d,ef", "g"}},
        {"a\nb", 200, {"a", "b"}},
        {"你好世界再见", 0, {"你好世界再见"}},         // no width: no wrapping
    };
    for (const Case& c : cases) {
        TextLayout layout;
        layout.SetStyle(Narrow(c.width));
        layout.SetText(c.text);
        EXPECT_EQ(Lines(layout), c.lines) << c.text;
    }
}

TEST(TextLayout, EveryCharacterButTheBlankOwnsOneQuadInOrder) {
    TextLayout layout;
    layout.SetText("a b\n你 好");
    const auto& quads = layout.Quads();
    ASSERT_EQ(quads.size(), 5u);
    std::vector<int> indexes;
    for (const auto& q : quads) indexes.push_back(q.charIndex);
    EXPECT_EQ(indexes, (std::vector<int>{0, 2, 3, 4, 6}));
    EXPECT_EQ(quads[2].corners[0].x, quads[2].corners[3].x) << "a line break has no width";
    EXPECT_EQ(quads[3].byteIndex, 4);
    EXPECT_EQ(quads[4].byteIndex, 8);
}

TEST(TextLayout, RichTextTagsAreConsumedAndColourAndSizeApply) {
    TextStyle style;
    style.color = Color(0, 0, 1, 0.5f);
    TextLayout layout;
    layout.SetStyle(style);
    layout.SetText("<color=#FF0000>红</color>ab<size=32>C</size><color=#00FF0080>d</color>");
    const auto& q = layout.Quads();
    ASSERT_EQ(q.size(), 5u);
    EXPECT_EQ(q[0].codepoint, U'红');
    EXPECT_EQ(q[0].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(q[1].color, style.color);
    EXPECT_EQ(q[1].charIndex, 24) << "tags still count in the text's positions";
    EXPECT_EQ(q[3].corners[1].y - q[3].corners[0].y, 32);
    EXPECT_EQ(q[1].corners[1].y - q[1].corners[0].y, 16);
    EXPECT_EQ(q[3].corners[0].y + 4, q[1].corners[0].y + 2) << "sizes share the baseline (descents 4 and 2)";
    EXPECT_NEAR(q[4].color.a, 0.5f * 128 / 255, 1e-3);
}

TEST(TextLayout, UnknownOrMalformedTagsStayTextAndStrayClosersVanish) {
    struct Case {
        const char* text;
        size_t quads;
    } cases[] = {
        {"<b>x</b>", 8},
        {"<color=red>x", 12},
        {"<size=abc>x", 11},
        {"</color>plain", 5},
        {"a<b", 3},
    };
    for (const Case& c : cases) {
        TextLayout layout;
        layout.SetText(c.text);
        EXPECT_EQ(layout.Quads().size(), c.quads) << c.text;
    }
    TextLayout plain;
    TextStyle noRich;
    noRich.richText = false;
    plain.SetStyle(noRich);
    plain.SetText("<size=20>x</size>");
    EXPECT_EQ(plain.Quads().size(), 17u);
}

TEST(TextLayout, AlignsWithinTheRectangleOnWholePixels) {
    TextStyle style;
    style.rectSize = {101, 51};
    struct Case {
        TextAnchor anchor;
        float left, top; // of the first quad, local pixels, origin at the centre
    } cases[] = {
        {TextAnchor::UpperLeft, -51, 26},   // round(-50.5) = -51 (away from zero), round(25.5) = 26
        {TextAnchor::MiddleCenter, -51 + 42, 26 - 17},
        {TextAnchor::LowerRight, -51 + 85, 26 - 35},
    };
    for (const Case& c : cases) {
        style.alignment = c.anchor;
        TextLayout layout;
        layout.SetStyle(style);
        layout.SetText("ab");
        const auto& q = layout.Quads();
        ASSERT_EQ(q.size(), 2u);
        EXPECT_EQ(q[0].corners[1].x, c.left) << int(c.anchor);
        EXPECT_EQ(q[0].corners[1].y, c.top) << int(c.anchor);
    }
}

// Lines step by the line height times the spacing plus a gap, so that CJK glyphs, which fill the
// whole 16 px height, never touch the line below.
TEST(TextLayout, LinesStepByTheSpacedLineHeightAndAGap) {
    const struct {
        const char* text;
        float spacing;
        int step;
    } cases[] = {{"a\nb", 1.5f, 24 + 2}, {"你\n好", 1, 16 + 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TextStyle style;
        style.lineSpacing = c.spacing;
        TextLayout layout;
        layout.SetStyle(style);
        layout.SetText(c.text);
        const auto& q = layout.Quads();
        ASSERT_EQ(q.size(), 3u);
        const GlyphQuad& top = q[0];
        const GlyphQuad& below = q[2];
        EXPECT_EQ(top.corners[1].y - below.corners[1].y, c.step);
        EXPECT_EQ(layout.PreferredSize().y, c.step + 16);
        // The glyph boxes (the whole 16 px a CJK glyph fills) stay two pixels apart.
        EXPECT_GE(top.corners[0].y - below.corners[1].y, 2) << "lines touch";
    }
}

TEST(TextLayout, LaysOutAgainOnlyWhenTextOrStyleChange) {
    TextLayout layout;
    layout.SetText("你好 hello");
    layout.Quads();
    layout.Quads();
    layout.SetText("你好 hello");
    TextStyle same = layout.Style();
    layout.SetStyle(same);
    layout.Quads();
    EXPECT_EQ(layout.LayoutCount(), 1);
    same.fontSize = 32;
    layout.SetStyle(same);
    layout.Quads();
    layout.SetText("x");
    layout.Quads();
    EXPECT_EQ(layout.LayoutCount(), 3);
}

TEST(TextLayout, MissingFontLaysOutNothing) {
    TextStyle style;
    style.font = "/nonexistent/font.otf";
    TextLayout layout;
    layout.SetStyle(style);
    layout.SetText("abc");
    EXPECT_TRUE(layout.Quads().empty());
}

// The typewriter lays a line out, then shows each letter as its own middle-centre label at the
// centre of that letter's quad: the letter must land on the same pixels.
TEST(TextLayout, AOneLetterLabelAtAQuadsCentreCoversTheSameBox) {
    TextStyle line;
    line.rectSize = {200, 60};
    TextLayout layout;
    layout.SetStyle(line);
    layout.SetText("Hi 你好!");
    TextStyle single;
    single.alignment = TextAnchor::MiddleCenter;
    for (const GlyphQuad& q : layout.Quads()) {
        TextLayout letter;
        letter.SetStyle(single);
        letter.SetText(Utf8(q.codepoint));
        ASSERT_EQ(letter.Quads().size(), 1u);
        const GlyphQuad& l = letter.Quads()[0];
        Vec2 c = q.Center();
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(l.corners[k].x + c.x, q.corners[k].x) << Utf8(q.codepoint);
            EXPECT_EQ(l.corners[k].y + c.y, q.corners[k].y) << Utf8(q.codepoint);
        }
    }
}
