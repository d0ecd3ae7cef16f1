/*
 * Checks the random choice of the buddy's head, body and colour, first as bare indexes and then on
 * real renderers. Draw picks the three in a fixed order and stops with an error at the first empty
 * list; ChooseLook also stores the chosen colour in the static bodyColor, and Randomize puts the
 * choice on the renderers. Seeding the shared random generator makes the draws repeatable, so a
 * test can predict a look by drawing it beforehand.
 */
#include <gtest/gtest.h>

#include <set>

#include "LogCapture.h"
#include "buddy/BuddyArtRandomizer.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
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
        // bodyColor is static and outlives a test, so it is set to a value that none of the
        // candidates has.
        BuddyArtRandomizer::bodyColor = Color(0, 0, 0, 0);
    }
    // Sets colours only: ChooseLook takes the head and body counts as arguments, so no sprites or
    // renderers are needed.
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
    // With a fixed seed the outcome repeats, and 2000 draws are far more than needed to meet each
    // of five candidates.
    for (int i = 0; i < 2000; ++i) {
        const auto choice = BuddyArtRandomizer::Draw(3, 5, 2, "Buddy");
        ASSERT_TRUE(choice.head && choice.body && choice.color);
        // The count is an exclusive bound: three heads give the indexes 0 to 2.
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
    // Makes the same three draws by hand and notes the generator's next value, to compare with
    // what Draw leaves behind.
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
    // Equal only if Draw used up exactly three numbers; an extra or skipped draw would shift the
    // sequence.
    EXPECT_EQ(engine::Random::NextU64(), after);
}

TEST_F(BuddyArtRandomizerTest, AnEmptyListIsAnErrorAndStopsTheDraw) {
    struct Case {
        size_t heads, bodies, colors;
        bool head, body, color;
        const char* list;
    };
    // Choices made before the empty list are kept and later ones are missing: without bodies there
    // is a head but neither body nor colour.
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
        // Colour is drawn last, so an empty list anywhere leaves the stored colour as it was.
        EXPECT_EQ(BuddyArtRandomizer::bodyColor, before);
        // One error only, since the draw stops at the first empty list; it names both the list and
        // the object, so the scene can be corrected.
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(c.list), std::string::npos);
        EXPECT_NE(log.errors[0].find("Buddy"), std::string::npos);
    }
}

namespace {

// The sprite has no texture; the tests tell sprites apart by name or by pointer.
std::shared_ptr<engine::Sprite> Named(const char* name) {
    return std::make_shared<engine::Sprite>(nullptr, engine::PixelRect{0, 0, 2, 2}, engine::Vec2{0.5f, 0.5f}, 100.0f,
                                            name);
}

class BuddyLookTest : public BuddyArtRandomizerTest {
protected:
    // A buddy with a head, a body and two hands; head, body and hands are tinted, the eyes not.
    BuddyArtRandomizer* MakeFigure(std::vector<std::shared_ptr<engine::Sprite>> heads,
                                   std::vector<std::shared_ptr<engine::Sprite>> bodies, std::vector<Color> colors) {
        GameObject* buddy = GameObject::Create("Buddy");
        // Inactive while being filled, so the look is not drawn from empty lists. Tests then
        // either activate it or call Randomize directly.
        buddy->SetActive(false);
        auto part = [&](const char* name) {
            return GameObject::Create(name, buddy)->AddComponent<engine::SpriteRenderer>();
        };
        head = part("Head");
        body = part("Body");
        hand = part("Hand");
        eyes = part("Eyes");
        auto* r = buddy->AddComponent<BuddyArtRandomizer>();
        r->headRenderer = head;
        r->bodyRenderer = body;
        // The eyes are left out, which is what keeps them untinted.
        r->coloredRenderers = {body, head, hand};
        r->headSprites = std::move(heads);
        r->bodySprites = std::move(bodies);
        r->spriteColors = std::move(colors);
        return r;
    }
    // Plain pointers to parts the scene owns; each MakeFigure call points them at the newest
    // figure.
    engine::SpriteRenderer *head = nullptr, *body = nullptr, *hand = nullptr, *eyes = nullptr;
};

} // namespace

TEST_F(BuddyLookTest, StartingShowsTheDrawnHeadAndBodyAndTintsTheColouredParts) {
    const Color mint(0.62f, 0.85f, 0.71f, 1);
    // One candidate per list makes the result certain, whatever the seed.
    BuddyArtRandomizer* r = MakeFigure({Named("head_round")}, {Named("body_bell")}, {mint});
    EXPECT_EQ(head->Sprite(), nullptr);
    r->gameObject().SetActive(true);
    Step();
    ASSERT_NE(head->Sprite(), nullptr);
    EXPECT_EQ(head->Sprite()->Name(), "head_round");
    EXPECT_EQ(body->Sprite()->Name(), "body_bell");
    for (auto* part : {head, body, hand}) EXPECT_EQ(part->Color(), mint);
    EXPECT_EQ(eyes->Color(), Color::White()) << "the face keeps its own colours";
    EXPECT_EQ(BuddyArtRandomizer::bodyColor, mint);

    // Once per start: later frames leave the look alone.
    head->SetColor(Color(0, 0, 1, 1));
    Step(3);
    EXPECT_EQ(head->Color(), Color(0, 0, 1, 1));
}

TEST_F(BuddyLookTest, RandomizeShowsTheCandidatesItDrew) {
    BuddyArtRandomizer* r = MakeFigure({Named("h0"), Named("h1"), Named("h2")}, {Named("b0"), Named("b1")},
                                       {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1), Color(1, 1, 0, 1)});
    for (int i = 0; i < 30; ++i) {
        engine::Random::Seed(1000 + i);
        // Foretells the look, then the same seed is set again so that Randomize repeats these
        // draws. Nothing may draw in between.
        const auto choice = BuddyArtRandomizer::Draw(3, 2, 4, "Buddy");
        engine::Random::Seed(1000 + i);
        r->Randomize();
        EXPECT_EQ(head->Sprite(), r->headSprites[*choice.head]);
        EXPECT_EQ(body->Sprite(), r->bodySprites[*choice.body]);
        EXPECT_EQ(hand->Color(), r->spriteColors[*choice.color]);
        EXPECT_EQ(BuddyArtRandomizer::bodyColor, r->spriteColors[*choice.color]);
    }
}

TEST_F(BuddyLookTest, AnEmptyListStopsTheLookAtThatStep) {
    struct Case {
        bool heads, bodies, colors;
        bool headShown, bodyShown, tinted;
    };
    // The first three columns say which lists are filled, the last three what must show. Each part
    // is put on before the next is drawn, so an empty body list still leaves the head visible.
    const Case cases[] = {
        {false, true, true, false, false, false},
        {true, false, true, true, false, false},
        {true, true, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heads << c.bodies << c.colors);
        std::vector<std::shared_ptr<engine::Sprite>> heads, bodies;
        std::vector<Color> colors;
        if (c.heads) heads.push_back(Named("head"));
        if (c.bodies) bodies.push_back(Named("body"));
        if (c.colors) colors.push_back(Color(1, 0, 0, 1));
        BuddyArtRandomizer* r = MakeFigure(heads, bodies, colors);
        LogCapture log;
        r->Randomize();
        EXPECT_EQ(head->Sprite() != nullptr, c.headShown);
        EXPECT_EQ(body->Sprite() != nullptr, c.bodyShown);
        // An untouched renderer is white, so another colour means it was tinted.
        EXPECT_EQ(hand->Color() != Color::White(), c.tinted);
        EXPECT_EQ(log.errors.size(), 1u);
    }
}

TEST_F(BuddyLookTest, RenderersTheSceneDoesNotNameAreSkipped) {
    BuddyArtRandomizer* r = MakeFigure({Named("head")}, {Named("body")}, {Color(0, 1, 0, 1)});
    // Three ways a renderer can be missing: a link never set, an empty entry in the tint list, and
    // an object destroyed while still linked.
    r->headRenderer = nullptr;
    r->coloredRenderers.push_back(nullptr);
    engine::Object::Destroy(&body->gameObject());
    LogCapture log;
    r->Randomize();
    // The hand comes after the destroyed body in the tint list, so tinting has to go on past a
    // missing entry.
    EXPECT_EQ(hand->Color(), Color(0, 1, 0, 1));
    EXPECT_EQ(head->Sprite(), nullptr);
    // A missing renderer is passed over silently, unlike an empty candidate list.
    EXPECT_TRUE(log.errors.empty());
}
