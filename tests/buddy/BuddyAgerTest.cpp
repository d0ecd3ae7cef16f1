/*
 * Checks how the buddy ages with the game clock and how it is laid down at death. Colour and
 * motion are pure functions of the age in seconds, tested first without a scene; the scene tests
 * then check that the ager applies both to its renderers and movers every frame. Die ends this by
 * closing the eyes, disabling components and easing the parts down to fixed heights.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "BuddyStartFixture.h"
#include "buddy/BuddyArtRandomizer.h"
#include "buddy/BuddyEyes.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/SineWaveMovement.h"

using engine::Color;
using engine::SpriteRenderer;

namespace {

// Ages are passed in seconds, while the tables are written in hours.
constexpr float HOUR = 3600;

void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

using BuddyAgerTest = BuddyStartFixture;

} // namespace

TEST(BuddyAgerColor, FadesFromTheBodyColourToGreyThenWhite) {
    // A body colour with a translucent alpha shows that alpha fades towards 1 as well.
    const Color body{0.9f, 0.3f, 0.1f, 0.6f};
    struct Case {
        float hours;
        Color expected;
    };
    // Two linear blends of 24 hours each. At 12 hours red is half-way from 0.9 to 0.5, so 0.7, and
    // alpha half-way from 0.6 to 1, so 0.8; at 36 hours grey is half-way to white, so 0.75. From
    // 48 hours on the colour stays white.
    const std::vector<Case> cases = {
        {0, body},
        {12, {0.7f, 0.4f, 0.3f, 0.8f}},
        {24, {0.5f, 0.5f, 0.5f, 1}},
        {36, {0.75f, 0.75f, 0.75f, 1}},
        {48, {1, 1, 1, 1}},
        {60, {1, 1, 1, 1}},
        {1000, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        ExpectColor(BuddyAger::AgeColor(body, c.hours * HOUR), c.expected);
    }
    // A clock set back before its start shows the body colour, not a blend past it.
    ExpectColor(BuddyAger::AgeColor(body, -5 * HOUR), body);
}

// The modifier falls by 0.75 per 48 hours from 1: at 24 hours 1 - 0.375 = 0.625, and at 72 hours 1
// - 1.125 = -0.125, with no clamp at zero.
TEST(BuddyAgerMotion, TheIdleSwingCalmsWithoutALowerBound) {
    EXPECT_FLOAT_EQ(BuddyAger::MotionModifier(0), 1.0f);
    EXPECT_FLOAT_EQ(BuddyAger::MotionModifier(24 * HOUR), 0.625f);
    EXPECT_FLOAT_EQ(BuddyAger::MotionModifier(48 * HOUR), 0.25f);
    EXPECT_FLOAT_EQ(BuddyAger::MotionModifier(72 * HOUR), -0.125f);
}

TEST_F(BuddyAgerTest, TheBuddyTakesTheAgeOfTheClockEveryFrame) {
    StartBuddyScene();
    BuddyAger* ager = BuddyAger::Instance();
    ASSERT_NE(ager, nullptr);
    ASSERT_EQ(ager->coloredRenderers.size(), 4u);
    ASSERT_EQ(ager->movers.size(), 4u);
    const Color body = BuddyArtRandomizer::bodyColor;

    for (const float hours : {0.0f, 12.0f, 24.0f, 36.0f, 48.0f}) {
        SCOPED_TRACE(hours);
        GameClock::Instance()->SetTimer(hours * HOUR);
        Step();
        // Read back after the step, because the clock may have moved on during the frame; the
        // expected values must use the age the ager saw.
        const float timer = GameClock::Instance()->Timer();
        ExpectColor(ager->GetColor(), BuddyAger::AgeColor(body, timer));
        for (auto& renderer : ager->coloredRenderers) ExpectColor(renderer->Color(), ager->GetColor());
        for (auto& mover : ager->movers) EXPECT_FLOAT_EQ(mover->Modifier(), BuddyAger::MotionModifier(timer));
    }
    // The face is never tinted.
    EXPECT_EQ(Find("Buddy/Head/Eyes")->GetComponent<SpriteRenderer>()->Color(), Color::White());

    // The swing itself shrinks: at 48 hours a mover reaches a quarter of its young reach.
    GameClock::Instance()->SetTimer(48 * HOUR);
    SineWaveMovement* headMotion = Find("Buddy/Head")->GetComponent<SineWaveMovement>();
    const float rest = 0.3f;
    float reach = 0;
    // Samples enough frames to catch the swing near its peak, measured from the head's rest
    // height.
    for (int i = 0; i < 240; ++i) {
        Step();
        reach = std::max(reach, std::abs(Find("Buddy/Head")->GetTransform().LocalPosition().y - rest));
    }
    EXPECT_NEAR(reach, 0.25f * headMotion->magnitude.y, 0.002f);
}

TEST_F(BuddyAgerTest, DieLaysTheBuddyDownWithEasedMoves) {
    StartBuddyScene();
    BuddyAger* ager = BuddyAger::Instance();
    auto* eyes = Find("Buddy/Head/Eyes")->GetComponent<BuddyEyes>();
    // Starts from another emotion, so the neutral face below is shown to come from Die.
    eyes->SetEmotion(Emotion::Angry);
    engine::GameObject* head = Find("Buddy/Head");
    engine::GameObject* body = Find("Buddy/Body");
    engine::GameObject* left = Find("Buddy/Left Hand");
    const float headX = head->GetTransform().LocalPosition().x;
    const float headY = head->GetTransform().LocalPosition().y;
    const float leftX = left->GetTransform().LocalPosition().x;

    ager->Die();
    EXPECT_EQ(eyes->currentEmotion, Emotion::Neutral);
    EXPECT_TRUE(eyes->eyesClosed);
    for (auto& c : ager->componentsToDisable) EXPECT_FALSE(c->Enabled());

    // Half-way through the head's second: ease-out has covered p + p^2 - p^3 = 0.625 of the way.
    StepSeconds(0.5);
    EXPECT_NEAR(head->GetTransform().LocalPosition().y, headY + (0.06f - headY) * 0.625f, 0.01f);
    // The body has arrived already, so its move is shorter than the head's.
    EXPECT_NEAR(body->GetTransform().LocalPosition().y, -0.16f, 1e-5f);
    // Brings the total to 1.1 seconds, just past the end of the head's move.
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(head->GetTransform().LocalPosition().x, headX);
    EXPECT_NEAR(head->GetTransform().LocalPosition().y, 0.06f, 1e-5f);
    EXPECT_NEAR(body->GetTransform().LocalPosition().y, -0.16f, 1e-5f);
    for (const char* hand : {"Buddy/Left Hand", "Buddy/Right Hand"})
        EXPECT_NEAR(Find(hand)->GetTransform().LocalPosition().y, -0.3f, 1e-5f) << hand;
    // The moves change the height only; the sideways position stays where it was at death.
    EXPECT_FLOAT_EQ(left->GetTransform().LocalPosition().x, leftX);
    // Nothing moves it any more, and no blink opens the eyes.
    StepSeconds(10);
    EXPECT_NEAR(head->GetTransform().LocalPosition().y, 0.06f, 1e-5f);
    EXPECT_TRUE(eyes->eyesClosed);
}
