/*
 * Loads the buddy scene from the game's real content, runs one frame and checks that the parts fit
 * together: face sprites, the drawn look, colours, drawing order and hands. It guards the scene
 * data as much as the code, since a missing sprite, a renamed object or a changed sorting order
 * fails here. The look and the age colour meet in shared static state,
 * BuddyArtRandomizer::bodyColor and the BuddyAger instance, so they are compared after that first
 * frame.
 */
#include <gtest/gtest.h>
#include <memory>

#include <algorithm>
#include <string>

#include "LogCapture.h"
#include "buddy/BuddyAger.h"
#include "buddy/BuddyArtRandomizer.h"
#include "buddy/BuddyEyes.h"
#include "buddy/BuddyHandsController.h"
#include "buddy/BuddyMouth.h"
#include "core/GameClock.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "presentation/MatchPosition.h"
#include "presentation/SineWaveMovement.h"
#include "support/EngineFixture.h"
#include "support/ScopedContentFolder.h"

using engine::GameObject;
using engine::SpriteRenderer;

namespace {

// The buddy as the game's own content assembles it.
class BuddySceneTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A failed assertion here ends SetUp() and skips the test body, but TearDown() still runs,
        // with content left null.
        ASSERT_TRUE(OpenHeadlessWindow());
        content = std::make_unique<ScopedContentFolder>(std::string(BUDDY_TEST_FIXTURES) + "/../../content");
    }
    void TearDown() override {
        // The fixture's own cleanup goes first, while the content folder and the window still
        // exist; they are then released in the reverse of the order they were opened.
        EngineFixture::TearDown();
        content.reset();
        engine::Window::Close();
    }
    // Gives null both when nothing is found at the path and when the object there has no
    // SpriteRenderer.
    static SpriteRenderer* RendererAt(const char* path) {
        GameObject* o = GameObject::Find(path);
        return o ? o->GetComponent<SpriteRenderer>() : nullptr;
    }

    std::unique_ptr<ScopedContentFolder> content;
};

} // namespace

TEST_F(BuddySceneTest, TheBuddyIsAssembledWithItsWholeFaceAndLook) {
    // Has to exist before the load, so that errors logged while the scene is built are caught as
    // well.
    LogCapture log;
    engine::SceneLoader::Load("scenes/Buddy.json");
    Step();
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();

    auto* eyes = GameObject::Find("Buddy/Head/Eyes")->GetComponent<BuddyEyes>();
    auto* mouth = GameObject::Find("Buddy/Head/Mouth")->GetComponent<BuddyMouth>();
    ASSERT_TRUE(eyes && mouth);
    for (const auto* list : {&eyes->openSprites, &eyes->closedSprites, &mouth->openSprites, &mouth->closedSprites}) {
        ASSERT_EQ(list->size(), 5u);
        for (const auto& s : *list) EXPECT_NE(s, nullptr);
    }
    // Strictly greater: with a volatility of 2 the frequency must be above 1, and exactly 1 fails.
    EXPECT_GT(eyes->originalFrequency, 0.5f * eyes->volatility) << "intervals stay positive";

    auto* look = GameObject::Find("Buddy")->GetComponent<BuddyArtRandomizer>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->headSprites.size(), 4u);
    EXPECT_EQ(look->bodySprites.size(), 4u);
    EXPECT_EQ(look->spriteColors.size(), 8u);
    SpriteRenderer* head = RendererAt("Buddy/Head");
    // The test does not fix which head is picked, so it asks only that the shown sprite is one of
    // the four.
    EXPECT_NE(std::find(look->headSprites.begin(), look->headSprites.end(), head->Sprite()), look->headSprites.end());
    for (const char* part : {"Buddy/Head", "Buddy/Body", "Buddy/Left Hand", "Buddy/Right Hand"})
        EXPECT_EQ(RendererAt(part)->Color(), BuddyAger::Instance()->GetColor()) << part << " has the age colour";
    // A frame old, the age colour is still the drawn body colour.
    EXPECT_NE(std::find(look->spriteColors.begin(), look->spriteColors.end(), BuddyArtRandomizer::bodyColor),
              look->spriteColors.end());
    // The age colour is compared within a small tolerance because a frame has passed, whereas
    // bodyColor itself must equal a palette entry exactly.
    EXPECT_NEAR(BuddyAger::Instance()->GetColor().r, BuddyArtRandomizer::bodyColor.r, 1e-4f);
    EXPECT_NEAR(BuddyAger::Instance()->GetColor().b, BuddyArtRandomizer::bodyColor.b, 1e-4f);
    for (const char* part : {"Buddy/Head/Eyes", "Buddy/Head/Mouth", "Buddy/Shadow"})
        EXPECT_EQ(RendererAt(part)->Color(), engine::Color::White()) << part << " keeps its own colours";

    // Back to front: shadow, body, head, eyes, mouth, hands.
    const char* order[] = {"Buddy/Shadow", "Buddy/Body", "Buddy/Head", "Buddy/Head/Eyes", "Buddy/Head/Mouth",
                           "Buddy/Left Hand"};
    // Comparing neighbours is enough for the whole order. Two parts with an equal sorting order
    // fail, because nothing would then say which is in front.
    for (size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(RendererAt(order[i - 1])->SortingOrder(), RendererAt(order[i])->SortingOrder()) << order[i];

    BuddyHandsController* hands = BuddyHandsController::Instance();
    ASSERT_NE(hands, nullptr);
    EXPECT_TRUE(hands->leftHandIdleMovement && hands->rightHandIdleMovement);
    EXPECT_TRUE(hands->leftHandMatchPos && hands->rightHandMatchPos);
    EXPECT_FALSE(hands->leftHandMatchPos->Enabled()) << "hands start idle";
}
