/*
 * Checks how the characters of a text are matched with the quads of its glyph layout to give each
 * visible letter a world position. Text and quads are walked together, so which characters own a
 * quad decides where the later letters land.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "core/CustomUI.h"

using engine::Vec3;

namespace {

// A quad of side 2 centred on (x, y).
void AddQuad(TextGlyphLayout& layout, float x, float y) {
    for (Vec3 corner : {Vec3{-1, -1}, Vec3{-1, 1}, Vec3{1, 1}, Vec3{1, -1}})
        layout.vertices.push_back(Vec3{x, y} + corner);
}

} // namespace

TEST(CustomUI, SpacesTakeNoQuadAndPositionsAreWorldCentres) {
    TextGlyphLayout layout;
    layout.text = u"a b";
    AddQuad(layout, 10, 0);
    AddQuad(layout, 20, 0);
    layout.localToWorld = [](Vec3 p) { return p + Vec3{100, 5, 0}; };
    auto letters = CustomUI::GetTextLetterPositions(layout);
    ASSERT_TRUE(letters);
    ASSERT_EQ(letters->size(), 2u);
    EXPECT_EQ((*letters)[0].character, u'a');
    // The quad's centre (10, 0) is moved by (100, 5) through localToWorld.
    EXPECT_EQ((*letters)[0].position, Vec3(110, 5, 0));
    EXPECT_EQ((*letters)[1].character, u'b');
    EXPECT_EQ((*letters)[1].position, Vec3(120, 5, 0));
}

TEST(CustomUI, ARepeatedPositionKeepsItsFirstCharacterAndLineBreaksOwnQuads) {
    TextGlyphLayout layout;
    layout.text = u"x\ny";
    AddQuad(layout, 0, 0);
    AddQuad(layout, 0, 0); // the line break, at the same place as x
    // If the line break were skipped like a space, y would take the second quad at (0, 0) and be
    // dropped as a repeat.
    AddQuad(layout, 0, -3);
    auto letters = CustomUI::GetTextLetterPositions(layout);
    ASSERT_TRUE(letters);
    ASSERT_EQ(letters->size(), 2u);
    EXPECT_EQ((*letters)[0].character, u'x');
    EXPECT_EQ((*letters)[1].character, u'y');
    EXPECT_EQ((*letters)[1].position, Vec3(0, -3, 0));
}

TEST(CustomUI, AStaleLayoutWithTooFewQuadsGivesNothingAndLogs) {
    LogCapture log;
    TextGlyphLayout layout;
    layout.text = u"abc";
    AddQuad(layout, 0, 0);
    AddQuad(layout, 1, 0);
    layout.vertices.pop_back(); // half a quad is no quad
    // Seven vertices make one whole quad, too few for three letters.
    EXPECT_FALSE(CustomUI::GetTextLetterPositions(layout));
    EXPECT_TRUE(log.AnyErrorContains("GetTextLetterPositions"));

    TextGlyphLayout empty;
    empty.text = u"   ";
    // Spaces need no quads, so this is a valid empty result, not a failure.
    auto none = CustomUI::GetTextLetterPositions(empty);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}
