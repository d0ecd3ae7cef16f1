#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "support/TraceListener.h"
#include "HeadlessWindow.h"

using namespace engine;

namespace {

using FontGlyphs = HeadlessWindow;

// A character the face lacks draws as a box: it is named once, however often it is asked for,
// and the characters the face has (Latin, CJK, blanks) say nothing.
TEST_F(FontGlyphs, ACharacterTheFaceLacksIsLoggedOnce) {
    std::vector<std::string> errors;
    TraceListener listen([&](std::string_view event, const std::string& line) {
        if (event == "error") errors.push_back(::TraceField(line, "text"));
    });
    auto font = Font::Get("", 16);
    ASSERT_TRUE(font);
    for (char32_t cp : {U'A', U'好', U' ', U'\n', U'\U0001F600', U'\U0001F600'}) font->GetGlyph(cp);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "font: " + Font::DefaultPath() + " has no glyph for U+1F600");
}

} // namespace
