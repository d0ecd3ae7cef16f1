#include <gtest/gtest.h>

#include "engine/content/ContentError.h"
#include "engine/content/JsonDocument.h"
#include "engine/diag/Quote.h"

namespace engine {
namespace {

TEST(Quote, LongValuesAreCutAtACharacterBoundary) {
    EXPECT_EQ(Quote("Feed Button"), "\"Feed Button\"");
    EXPECT_EQ(Quote(std::string(200, 'a')), "\"" + std::string(200, 'a') + "\"");
    EXPECT_EQ(Quote(std::string(201, 'a')), "\"" + std::string(200, 'a') + "…\"");
    // "好" is three bytes: 199 + 3 would split it at byte 200.
    EXPECT_EQ(Quote(std::string(199, 'a') + "好好"), "\"" + std::string(199, 'a') + "…\"");
}

// A content file's huge value makes a short message, wherever the loaders quote it.
TEST(Quote, ContentMessagesStayShortForHugeValues) {
    const std::string huge(1 << 20, '7');
    const std::string cases[] = {
        "{\"a\": " + huge + "x}",   // invalid number
        "{\"a\": 1" + huge + "e9}", // out of range
        "{\"" + huge + "\": 1, \"" + huge + "\": 2}", // duplicate key
    };
    for (const std::string& text : cases) {
        try {
            JsonDocument::Parse(text, "t.json");
            ADD_FAILURE() << "parsed";
        } catch (const ContentError& e) {
            EXPECT_LT(std::string(e.what()).size(), 400u) << std::string(e.what()).substr(0, 80);
        }
    }
}

} // namespace
} // namespace engine
