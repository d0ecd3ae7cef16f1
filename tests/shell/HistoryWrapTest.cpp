#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "shell/HistoryWrap.h"
#include "shell/OverlayPainter.h"
#include "engine/render/Font.h"

using app::HistoryWrap;

namespace {

// Unifont's widths: 8 units for Latin letters, 16 for Chinese characters.
int Cells(char32_t c) { return c < 0x1100 ? 8 : 16; }

} // namespace

TEST(HistoryWrap, BreaksAfterTheLastBlankThatFitsOrInsideAWordWithout) {
    struct Case {
        const char* what;
        std::string line;
        int width;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"fits", "hello there", 88, {"hello there"}},
        {"after the blank", "hello there", 80, {"hello ", "there"}},
        {"a word longer than the row", "abcdefghij", 32, {"abcd", "efgh", "ij"}},
        {"a blank where the row ends is dropped", "abcd efgh", 32, {"abcd", "efgh"}},
        {"Chinese, no blanks", "你好世界和平", 48, {"你好世", "界和平"}},
        {"mixed", "Hi 你好 friend", 64, {"Hi 你好 ", "friend"}},
        {"empty", "", 80, {""}},
        {"narrower than one character", "ab", 4, {"a", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(HistoryWrap::Break(c.line, c.width, Cells), c.rows) << c.what;
}

// Each line is broken once for a width: later calls with the same lines, and with a line added,
// break only what is new; another width breaks them all again.
TEST(HistoryWrap, BreaksEachLineOnceForAWidth) {
    int measured = 0;
    HistoryWrap wrap([&](char32_t c) {
        ++measured;
        return Cells(c);
    });
    std::vector<std::string> lines{"hello there", "你好世界和平"};
    const std::vector<std::string> rows{"hello ", "there", "你好世界", "和平"};
    EXPECT_EQ(wrap.Rows(lines, 64), rows);
    const int first = measured;
    EXPECT_EQ(first, 17);
    EXPECT_EQ(wrap.Rows(lines, 64), rows);
    EXPECT_EQ(measured, first);
    lines.erase(lines.begin());
    lines.push_back("ok");
    EXPECT_EQ(wrap.Rows(lines, 64), (std::vector<std::string>{"你好世界", "和平", "ok"}));
    EXPECT_EQ(measured, first + 2);
    EXPECT_EQ(wrap.Rows(lines, 200), (std::vector<std::string>{"你好世界和平", "ok"}));
    EXPECT_EQ(measured, first + 2 + 8);
}

// The panel's font: the sum of the advances is the width the font gives the whole text.
TEST(HistoryWrap, SummedAdvancesAreTheFontsWidths) {
    if (!TTF_WasInit()) {
        ASSERT_EQ(TTF_Init(), 0);
    }
    app::OverlayPainter painter("");
    for (const std::string text : {"Hello, friend! Shall we play?", "你好！我们一起玩吧。", "Buddy 说：好的 ok"}) {
        int sum = 0;
        HistoryWrap::Break(text, 1 << 20, [&](char32_t c) {
            sum += painter.Advance(c);
            return 0;
        });
        EXPECT_EQ(sum, painter.TextWidth(text)) << text;
    }
}
