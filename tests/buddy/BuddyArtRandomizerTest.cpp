#include <gtest/gtest.h>

#include <set>

#include "LogCapture.h"
#include "buddy/BuddyArtRandomizer.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using engine::Color;
using engine::GameObject;

namespace {

class BuddyArtRandomizerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Random::Seed(31337);
        BuddyArtRandomizer::bodyColor = Color(0, 0, 0, 0);
    }
    BuddyArtRandomizer* MakeBuddy(std::vector<Color> colors) {
        auto* r = GameObject::Create("Buddy")->AddComponent<BuddyArtRandomizer>();
        r->spriteColors = std::move(colors);
        return r;
    }
};

} // namespace

TEST_F(BuddyArtRandomizerTest, OneCandidateEachIsAlwaysChosen) {
    BuddyArtRandomizer* buddy = MakeBuddy({Color(0.9f, 0.6f, 0.7f, 1)});
    for (int i = 0; i < 20; ++i) {
        const auto choice = buddy->ChooseLook(1, 1);
        EXPECT_EQ(choice.head, 0u);
        EXPECT_EQ(choice.body, 0u);
        EXPECT_EQ(choice.color, 0u);
        EXPECT_EQ(BuddyArtRandomizer::bodyColor, Color(0.9f, 0.6f, 0.7f, 1));
    }
}

TEST_F(BuddyArtRandomizerTest, ChoicesStayInRangeAndReachEveryCandidate) {
    std::set<size_t> heads, bodies, colors;
    for (int i = 0; i < 2000; ++i) {
        const auto choice = BuddyArtRandomizer::Draw(3, 5, 2, "Buddy");
        ASSERT_TRUE(choice.head && choice.body && choice.color);
        ASSERT_LT(*choice.head, 3u);
        ASSERT_LT(*choice.body, 5u);
        ASSERT_LT(*choice.color, 2u);
        heads.insert(*choice.head);
        bodies.insert(*choice.body);
        colors.insert(*choice.color);
    }
    EXPECT_EQ(heads.size(), 3u);
    EXPECT_EQ(bodies.size(), 5u);
    EXPECT_EQ(colors.size(), 2u);
}

TEST_F(BuddyArtRandomizerTest, DrawsHeadThenBodyThenColourOnceEach) {
    engine::Random::Seed(8);
    const int head = engine::Random::Range(0, 4);
    const int body = engine::Random::Range(0, 6);
    const int color = engine::Random::Range(0, 7);
    const uint64_t after = engine::Random::NextU64();

    engine::Random::Seed(8);
    const auto choice = BuddyArtRandomizer::Draw(4, 6, 7, "Buddy");
    EXPECT_EQ(choice.head, static_cast<size_t>(head));
    EXPECT_EQ(choice.body, static_cast<size_t>(body));
    EXPECT_EQ(choice.color, static_cast<size_t>(color));
    EXPECT_EQ(engine::Random::NextU64(), after);
}

TEST_F(BuddyArtRandomizerTest, AnEmptyListIsAnErrorAndStopsTheDraw) {
    struct Case {
        size_t heads, bodies, colors;
        bool head, body, color;
        const char* list;
    };
    const Case cases[] = {
        {0, 2, 2, false, false, false, "headSprites"},
        {2, 0, 2, true, false, false, "bodySprites"},
        {2, 2, 0, true, true, false, "spriteColors"},
    };
    const Color before(0.1f, 0.2f, 0.3f, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        BuddyArtRandomizer::bodyColor = before;
        std::vector<Color> colors(c.colors, Color(1, 0, 0, 1));
        BuddyArtRandomizer* buddy = MakeBuddy(colors);
        LogCapture log;
        const auto choice = buddy->ChooseLook(c.heads, c.bodies);
        EXPECT_EQ(choice.head.has_value(), c.head);
        EXPECT_EQ(choice.body.has_value(), c.body);
        EXPECT_EQ(choice.color.has_value(), c.color);
        EXPECT_EQ(BuddyArtRandomizer::bodyColor, before);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(c.list), std::string::npos);
        EXPECT_NE(log.errors[0].find("Buddy"), std::string::npos);
    }
}
