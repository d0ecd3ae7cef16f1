/*
 * Checks how the controller switches each hand between two components: an idle sway and a follower
 * that puts the hand at a target's position. The fixture builds a buddy with two hands and gives
 * their components to the controller; the tests then set or clear targets, move a ball and step
 * frames to see where the hands go.
 */
#include <gtest/gtest.h>

#include "buddy/BuddyHandsController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "presentation/MatchPosition.h"
#include "presentation/SineWaveMovement.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Vec2;

namespace {

class BuddyHandsControllerTest : public EngineFixture {
protected:
    // The pointers are borrowed from the scene's objects; the fixture never deletes them.
    struct Hand {
        GameObject* object;
        SineWaveMovement* idle;
        MatchPosition* match;
    };

    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* buddy = GameObject::Create("Buddy");
        // The buddy is activated only after the controller has all four references, so it never
        // starts half wired.
        buddy->SetActive(false);
        left = MakeHand(buddy, "Left Hand", Vec2(-0.21f, -0.02f));
        right = MakeHand(buddy, "Right Hand", Vec2(0.21f, -0.02f));
        auto* hands = buddy->AddComponent<BuddyHandsController>();
        hands->leftHandIdleMovement = left.idle;
        hands->rightHandIdleMovement = right.idle;
        hands->leftHandMatchPos = left.match;
        hands->rightHandMatchPos = right.match;
        buddy->SetActive(true);
        ball = GameObject::Create("Ball");
        ball->GetTransform().SetPosition(Vec2(1, 1));
    }

    Hand MakeHand(GameObject* buddy, const char* name, Vec2 at) {
        GameObject* o = GameObject::Create(name, buddy);
        o->GetTransform().SetLocalPosition(at);
        auto* idle = o->AddComponent<SineWaveMovement>();
        idle->magnitude = engine::Vec3(0, 0.04f, 0);
        idle->speed = 3;
        auto* match = o->AddComponent<MatchPosition>();
        // The follower starts disabled, so that the sway alone moves the hand until a target is
        // set.
        match->SetEnabled(false);
        return {o, idle, match};
    }

    // Both helpers test both flags, so a hand with the two components on, or both off, counts as
    // neither idle nor following.
    static bool Idle(const Hand& h) { return h.idle->Enabled() && !h.match->Enabled(); }
    static bool Following(const Hand& h) { return !h.idle->Enabled() && h.match->Enabled(); }

    Hand left{}, right{};
    GameObject* ball = nullptr;
};

} // namespace

TEST_F(BuddyHandsControllerTest, HandsSwayIdlyAroundWhereTheyStarted) {
    ASSERT_TRUE(Idle(left) && Idle(right));
    // Both start values lie outside the hand's reach, so the first sample replaces them.
    float low = 10, high = -10;
    for (int i = 0; i < 200; ++i) {
        Step();
        const Vec2 p = left.object->GetTransform().LocalPosition();
        EXPECT_FLOAT_EQ(p.x, -0.21f);
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    // The sway only rises from the rest height: from y = -0.02 by at most the magnitude 0.04,
    // which gives -0.02 to 0.02.
    EXPECT_GE(low, -0.02f - 1e-5f);
    EXPECT_LE(high, 0.02f + 1e-5f);
    EXPECT_GT(high - low, 0.03f) << "the hand really sways";
}

TEST_F(BuddyHandsControllerTest, AHandFollowsItsTargetUntilTheTargetsAreCleared) {
    BuddyHandsController* hands = BuddyHandsController::Instance();
    ASSERT_NE(hands, nullptr);
    Step(); // the sway has started: it knows where the hand rests

    hands->SetLeftHandTarget(ball);
    EXPECT_TRUE(Following(left));
    EXPECT_TRUE(Idle(right)) << "the other hand keeps swaying";
    EXPECT_EQ(left.match->target.Get(), ball);

    for (int i = 0; i < 10; ++i) {
        ball->GetTransform().SetPosition(Vec2(1 + 0.1f * i, 1 - 0.05f * i));
        Step();
        // World positions are compared because the hand is a child of the buddy, and they must
        // agree in the same frame in which the ball moved.
        EXPECT_FLOAT_EQ(left.object->GetTransform().Position().x, ball->GetTransform().Position().x);
        EXPECT_FLOAT_EQ(left.object->GetTransform().Position().y, ball->GetTransform().Position().y);
    }

    hands->SetRightHandTarget(ball);
    EXPECT_TRUE(Following(right));

    hands->ClearHandTargets();
    EXPECT_TRUE(Idle(left));
    EXPECT_TRUE(Idle(right));
    EXPECT_EQ(left.match->target.Get(), ball) << "the target stays stored, no longer followed";

    // Back to swaying about its old place, whatever the ball does now.
    ball->GetTransform().SetPosition(Vec2(-3, 4));
    Step(5);
    const Vec2 p = left.object->GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(p.x, -0.21f);
    // The sway spans -0.02 to 0.02, so its middle is 0 and 0.021 leaves a little room for
    // rounding.
    EXPECT_NEAR(p.y, 0.0f, 0.021f);
}

TEST_F(BuddyHandsControllerTest, HandsMissingFromTheSceneAreSkipped) {
    GameObject* bare = GameObject::Create("Bare");
    // None of this controller's four references is set, so each call has to pass over the missing
    // hands.
    auto* hands = bare->AddComponent<BuddyHandsController>();
    hands->SetLeftHandTarget(ball);
    hands->SetRightHandTarget(nullptr);
    hands->ClearHandTargets();
    Step();
    EXPECT_TRUE(Idle(left) && Idle(right)) << "another controller's calls leave these hands alone";
}
