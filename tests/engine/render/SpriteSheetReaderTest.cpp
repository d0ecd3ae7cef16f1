/*
 * Feeds sprite sheet JSON to the reader and checks both what it cuts and how it refuses. Fault
 * parses and cuts in one go and hands back the error text, so the table can look for a fragment of
 * the message in it. The other test reads the entries that Cut returns for a sheet with both a
 * grid and a named rect.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentError.h"
#include "engine/render/SpriteSheetReader.h"

namespace engine {
namespace {

// Sheets checked against a 68x16 texture, as the loader does once the PNG is read.
std::string Fault(const std::string& json) {
    // Parsing and cutting share the try because some faults need the texture's size, which only
    // Cut is given. Another type of exception would escape and fail the test.
    try {
        SpriteSheetReader(json, "s.json").Cut(68, 16, "s");
    } catch (const ContentError& e) {
        return e.what();
    }
    // No expected fragment occurs in this word, so a bad sheet that gets through fails its row.
    return "accepted";
}

TEST(SpriteSheetReader, EveryFaultNamesFileLineAndColumn) {
    // Columns count from 1 and point at the offending value, as 13 does for the texture's name; a
    // missing key is reported at the opening brace of its object. The limit of 16 for "count"
    // comes from 8 whole columns (68 / 8, 4 pixels left over) times 2 rows.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"texture": )", "s.json:1:13: "},
        {R"({"pivot": [0, 0]})", "s.json:1:1: missing \"texture\""},
        {R"({"texture": ""})", "s.json:1:13: \"texture\" must name the PNG"},
        {R"({"texture": "a.png", "pivto": [0, 0]})", "s.json:1:22: unknown sprite sheet key \"pivto\""},
        // x + w overflows an int: checked without the sum.
        {R"({"texture": "a.png", "sprites": {"x": {"rect": [2147483000, 0, 2147483000, 8]}}})",
         "s.json:1:48: the rect leaves the 68x16 texture"},
        {R"({"texture": "a.png", "sprites": {"x": {"rect": [60, 0, 9, 8]}}})", "s.json:1:48: the rect leaves"},
        {R"({"texture": "a.png", "sprites": {"x": {"rect": [-1, 0, 8, 8]}}})", "s.json:1:48: the rect leaves"},
        {R"({"texture": "a.png", "sprites": {"x": {"rect": [0, 0, 0, 8]}}})", "s.json:1:48: a sprite's width"},
        {R"({"texture": "a.png", "sprites": {"x": {"rect": [0, 0, 8]}}})", "s.json:1:48: \"rect\" must be"},
        {R"({"texture": "a.png", "sprites": {"x": {"rect": [0, 0, 8, 1e400]}}})", "s.json:1:58: number out of range"},
        {R"({"texture": "a.png", "sprites": {"x": {"rect": [0.5, 0, 8, 8]}}})", "s.json:1:49: expected a whole number"},
        {R"({"texture": "a.png", "sprites": {"x": {"rect": [0, 0, 8, 8], "pixelsPerUnit": "50"}}})",
         "s.json:1:79: \"pixelsPerUnit\" must be a positive number"},
        {R"({"texture": "a.png", "pixelsPerUnit": 1e39})", "s.json:1:39: number out of range"},
        {R"({"texture": "a.png", "pivot": [0, 1e400]})", "s.json:1:35: number out of range"},
        {R"({"texture": "a.png", "grid": {"cellWidth": 8}})", "s.json:1:30: missing \"cellHeight\""},
        {R"({"texture": "a.png", "grid": {"cellWidth": 0, "cellHeight": 8}})", "s.json:1:44: grid cells must be"},
        {R"({"texture": "a.png", "grid": {"cellWidth": 8, "cellHeight": 8, "count": 17}})",
         "s.json:1:73: grid \"count\" must be between 0 and 16"},
        {R"({"texture": "a.png", "grid": {"cellWidth": 8, "cellHeight": 8, "names": [1]}})", "s.json:1:74: expected a string"},
    };
    for (const auto& [json, fault] : cases) EXPECT_NE(Fault(json).find(fault), std::string::npos) << json << "\n-> " << Fault(json);
}

TEST(SpriteSheetReader, CutsGridCellsAndNamedRects) {
    SpriteSheetReader reader(R"({"texture": "a.png", "pivot": [0.5, 0],
        "grid": {"cellWidth": 32, "cellHeight": 8, "count": 3, "names": ["open"]},
        "sprites": {"edge": {"rect": [60, 8, 8, 8], "pixelsPerUnit": 50}}})", "s.json");
    EXPECT_EQ(reader.Texture(), "a.png");
    const auto entries = reader.Cut(68, 16, "s");
    ASSERT_EQ(entries.size(), 4u);
    // Names are given to cells in order; a cell beyond the list gets the prefix passed to Cut and
    // its index.
    EXPECT_EQ(entries[0].name, "open");
    EXPECT_EQ(entries[2].name, "s_2");
    // Only two 32-pixel columns fit in 68, so the third cell opens the second row.
    EXPECT_EQ(entries[2].rect, (PixelRect{0, 8, 32, 8}));
    // 60 + 8 = 68 and 8 + 8 = 16: a rect may touch the texture's edges.
    EXPECT_EQ(entries[3].rect, (PixelRect{60, 8, 8, 8}));
    // The named rect sets no pivot and takes the sheet's.
    EXPECT_EQ(entries[3].pivot, Vec2(0.5f, 0));
    EXPECT_EQ(entries[3].pixelsPerUnit, 50);
}

} // namespace
} // namespace engine
