#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/FontFinder.h"
#include "support/Posix.h"

using engine::FontFinder;

// Font matching always answers with something; a family the machine lacks must not come back
// as another font, and then only the fallback file counts.
TEST(FontFinder, AMissingFamilyFallsBackToTheFileOrToNothing) {
    EXPECT_FALSE(FontFinder::Find("No Such Family Anywhere", "/nonexistent/font.otf"));
    auto fallback = FontFinder::Find("No Such Family Anywhere", engine::Font::DefaultPath());
    ASSERT_TRUE(fallback);
    EXPECT_EQ(*fallback, engine::Font::DefaultPath());
}

TEST(FontFinder, TheGamesFontIsFoundByItsFamily) {
    BUDDY_POSIX_ONLY("fontconfig (on Windows the font is the file beside the program)");
    auto found = FontFinder::Find("unifont", "");
    ASSERT_TRUE(found) << "GNU Unifont is installed with the game's packages";
    EXPECT_NE(found->find("unifont"), std::string::npos) << *found;
}
