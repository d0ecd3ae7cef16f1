/*
 * Checks the chain from a request for screen shake to the movement of the canvas. A request adds
 * to a running total over time; the controller clamps that total to 0 to 1, multiplies it by 100
 * and writes it to the jitter's amount, and the jitter moves its object around the starting
 * position by that amount. The first group of tests builds both components from scene data and
 * looks at the total and the amount frame by frame. The second group tests the jitter alone, with
 * amounts set by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/content/JsonDocument.h"
#include "engine/content/SceneLoader.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "presentation/JitterPosition.h"
#include "presentation/ScreenEffectsController.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

// A render canvas with its jitter and the controller that drives it, built from scene data the
// way the game's scene carries them.
class ScreenEffectsTest : public EngineFixture {
protected:
    JitterPosition* jitter = nullptr;
    ScreenEffectsController* controller = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        // A fixed seed makes the jitter the same on each run.
        engine::Random::Seed(7);
        auto doc = engine::JsonDocument::Parse(R"({ "objects": [
            { "name": "Render Canvas", "position": [0.5, -0.25],
              "components": [ { "type": "JitterPosition", "amount": 3 } ] },
            { "name": "Screen Effects",
              "components": [ { "type": "ScreenEffectsController",
                                "renderCanvasShake": { "object": "Render Canvas", "component": "JitterPosition" } } ] }
        ] })",
                                               "shake.json");
        engine::SceneLoader::Build(doc);
        controller = ScreenEffectsController::Instance();
        ASSERT_NE(controller, nullptr);
        // The scene names the jitter by object and component; an empty reference here means that
        // the link was not resolved.
        jitter = controller->renderCanvasShake.Get();
        ASSERT_NE(jitter, nullptr);
        Step();
    }

    // The running total as stored, before clamping and scaling: 0.3 here is an amount of 30 on the
    // jitter.
    float Entry() { return controller->effectIntensities[ScreenEffect::RenderCanvasShake]; }

    // Steps `seconds` and records the jitter's amount after each frame, by seconds since `from`.
    std::vector<std::pair<double, float>> Record(double seconds, double from) {
        std::vector<std::pair<double, float>> samples;
        // The small margin keeps rounding in the summed frame times from adding one more frame.
        double end = engine::Time::GameTime() + seconds - 1e-9;
        while (engine::Time::GameTime() < end) {
            Step();
            samples.emplace_back(engine::Time::GameTime() - from, jitter->amount);
        }
        return samples;
    }
};

float Peak(const std::vector<std::pair<double, float>>& samples) {
    // Starting from 0 makes the peak of an empty list 0.
    float peak = 0;
    for (auto& [t, a] : samples) peak = std::max(peak, a);
    return peak;
}

} // namespace

TEST_F(ScreenEffectsTest, TheSceneAmountStaysUntilTheFirstRequest) {
    Step(10);
    // The controller leaves the amount alone while it has no entry for the effect. Once a request
    // has been made the scene's 3 is gone: after a pulse the amount is 0.
    EXPECT_FLOAT_EQ(jitter->amount, 3);
    EXPECT_TRUE(controller->effectIntensities.empty());
}

TEST_F(ScreenEffectsTest, TypedLetterPulseRampsInHoldsAndRampsOut) {
    double key = engine::Time::GameTime();
    // The times are ramp in, hold and ramp out: the total rises until 0.05 s, holds until 0.1 s
    // and falls until 0.2 s. A total of 0.02 is an amount of 2.
    controller->AddThenSubtractIntensity(ScreenEffect::RenderCanvasShake, 0.02f, 0.05f, 0.05f, 0.1f);
    auto samples = Record(0.3, key);

    EXPECT_NEAR(Peak(samples), 2, 1e-4);
    // The stretches between the checked ranges are left out, because the frame in which a ramp
    // begins or ends need not fall exactly on its time.
    for (auto& [t, amount] : samples) {
        SCOPED_TRACE(t);
        if (t < 0.04) {
            EXPECT_GT(amount, 0);
            EXPECT_LT(amount, 2 - 1e-3);
        } else if (t > 0.075 && t < 0.1) {
            EXPECT_NEAR(amount, 2, 1e-4); // held at full strength
        } else if (t > 0.13 && t < 0.18) {
            EXPECT_GT(amount, 0);
            EXPECT_LT(amount, 2 - 1e-3);
        } else if (t > 0.24) {
            EXPECT_NEAR(amount, 0, 1e-4);
        }
    }
    EXPECT_NEAR(Entry(), 0, 1e-6);
}

TEST_F(ScreenEffectsTest, OverlappingPulsesAddUpThenReturnToZero) {
    controller->AddThenSubtractIntensity(ScreenEffect::RenderCanvasShake, 0.05f, 0.05f, 0.05f, 0.1f);
    controller->AddThenSubtractIntensity(ScreenEffect::RenderCanvasShake, 0.05f, 0.05f, 0.05f, 0.1f);
    auto samples = Record(0.3, engine::Time::GameTime());
    // Each pulse adds its own 0.05, so together they reach 0.1, an amount of 10.
    EXPECT_NEAR(Peak(samples), 10, 1e-3);
    EXPECT_NEAR(samples.back().second, 0, 1e-4);

    // One started two frames later still meets the first while it holds.
    controller->AddThenSubtractIntensity(ScreenEffect::RenderCanvasShake, 0.05f, 0.05f, 0.05f, 0.1f);
    // Two frames are about 0.033 s. The second pulse is full at about 0.083 s, before the first
    // starts to fall at 0.1 s.
    Step(2);
    controller->AddThenSubtractIntensity(ScreenEffect::RenderCanvasShake, 0.05f, 0.05f, 0.05f, 0.1f);
    samples = Record(0.4, engine::Time::GameTime());
    EXPECT_NEAR(Peak(samples), 10, 1e-3);
    // A pulse takes away as much as it added, so nothing is left in the total.
    EXPECT_NEAR(Entry(), 0, 1e-6);
}

TEST_F(ScreenEffectsTest, RampSpreadsEvenlyAndAddsExactlyItsIntensity) {
    controller->AddIntensity(ScreenEffect::RenderCanvasShake, 0.6f, 0.1f);
    // The first step is taken at once, one frame's share.
    EXPECT_NEAR(Entry(), 0.6f * kDt / 0.1f, 1e-6);
    float last = Entry();
    // A frame's share is 0.6 x (1/60) / 0.1 = 0.1, six shares in all. One was taken by the call
    // and four are taken here; the longer step below covers the last and shows that nothing is
    // added after it.
    for (int i = 0; i < 4; ++i) {
        Step();
        EXPECT_NEAR(Entry() - last, 0.1f, 1e-5);
        last = Entry();
    }
    Step(10);
    EXPECT_NEAR(Entry(), 0.6f, 1e-6);

    // An uneven frame time still sums to exactly the intensity asked for.
    controller->AddIntensity(ScreenEffect::RenderCanvasShake, -0.6f, 0.1f);
    // These frames last 0.158 s together, longer than the ramp. The last share has to be cut to
    // what is left, or the total would end below 0.
    for (double dt : {0.03, 0.011, 0.047, 0.02, 0.05}) Step(1, dt);
    EXPECT_NEAR(Entry(), 0, 1e-6);
}

TEST_F(ScreenEffectsTest, ZeroTweenTimeAddsEverythingInTheFrameOfTheCall) {
    // With no time to spread over there is no share per frame to work out, so the whole intensity
    // goes in before the next step.
    controller->AddIntensity(ScreenEffect::RenderCanvasShake, 0.3f, 0);
    EXPECT_FLOAT_EQ(Entry(), 0.3f);
    Step(3);
    EXPECT_FLOAT_EQ(Entry(), 0.3f);
    EXPECT_FLOAT_EQ(jitter->amount, 30);
}

TEST_F(ScreenEffectsTest, TotalsOutsideZeroToOneAreClampedBeforeScaling) {
    struct Case {
        float add;
        float amount;
    } cases[] = {{1.5f, 100}, {-2.0f, 0}, {0.7f, 20}, {0.5f, 70}};
    // Each request adds to what is there: the totals run 1.5, -0.5, 0.2, 0.7.
    float total = 0;
    for (const Case& c : cases) {
        // The stored total is not clamped, just the value sent to the jitter. If it were held to 0
        // to 1 after each request, the third one would give 0.7 and an amount of 70, not 20.
        total += c.add;
        controller->AddIntensity(ScreenEffect::RenderCanvasShake, c.add, 0);
        Step();
        SCOPED_TRACE(total);
        EXPECT_NEAR(jitter->amount, c.amount, 1e-4);
    }
}

TEST_F(ScreenEffectsTest, LosingTheControllerMidPulseIsHarmless) {
    controller->AddThenSubtractIntensity(ScreenEffect::RenderCanvasShake, 0.05f, 0.05f, 0.05f, 0.1f);
    // About 0.067 s in, the pulse is holding and its ramp-out is still to come.
    Step(4);
    engine::Object::Destroy(&controller->gameObject());
    Step(30); // the scheduled ramp-out finds no controller
    EXPECT_EQ(ScreenEffectsController::Instance(), nullptr);
}

namespace {

class JitterTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Random::Seed(11);
    }
    // The position is set before the component is added, so whenever the jitter takes its starting
    // position it finds `at`.
    JitterPosition* Make(engine::Vec2 at, float amount, bool onlyX = false, bool toFullExtent = false) {
        GameObject* o = GameObject::Create("Canvas");
        o->GetTransform().SetLocalPosition(at);
        auto* j = o->AddComponent<JitterPosition>();
        j->amount = amount;
        j->onlyX = onlyX;
        j->toFullExtent = toFullExtent;
        return j;
    }
};

} // namespace

TEST_F(JitterTest, WandersWithinTheAmountScaledByTheFrameTime) {
    const engine::Vec2 start{1, 2};
    for (double dt : {1.0 / 60, 1.0 / 30}) {
        // Seeds the generator again, so both frame rates draw from the same sequence.
        SetUp();
        JitterPosition* j = Make(start, 5);
        // The offset is divided by the frame time x 200, so longer frames move the object less: 5
        // / (200 / 60) = 1.5.
        float reach = 5 / float(dt * 200); // 1.5 units at 60 frames a second, 0.75 at 30
        float farthest = 0;
        for (int i = 0; i < 240; ++i) {
            Step(1, dt);
            farthest = std::max(farthest, (j->transform().LocalPosition() - start).Length());
        }
        EXPECT_LE(farthest, reach + 1e-4);
        EXPECT_GT(farthest, reach * 0.2f); // it does move
    }
}

TEST_F(JitterTest, OnlyXKeepsTheStartingY) {
    JitterPosition* j = Make({1, 2}, 5, true);
    bool movedX = false;
    for (int i = 0; i < 60; ++i) {
        Step();
        EXPECT_FLOAT_EQ(j->transform().LocalPosition().y, 2);
        // Collected over the frames, since a single one may land close to the start. Without it,
        // an object that stood still would pass.
        movedX = movedX || std::fabs(j->transform().LocalPosition().x - 1) > 1e-3;
    }
    EXPECT_TRUE(movedX);
}

TEST_F(JitterTest, ZeroAmountSitsAtTheStartAndStopPutsItBack) {
    JitterPosition* j = Make({-3, 4}, 0);
    Step(30);
    EXPECT_EQ(j->transform().LocalPosition(), (engine::Vec2{-3, 4}));

    // The amount is read while running, so a change takes effect without a restart.
    j->amount = 5;
    Step(30);
    EXPECT_NE(j->transform().LocalPosition(), (engine::Vec2{-3, 4}));
    // Stop disables the component and puts the object back at once, with no step in between; the
    // later steps show that it stays there.
    j->Stop();
    EXPECT_FALSE(j->Enabled());
    EXPECT_EQ(j->transform().LocalPosition(), (engine::Vec2{-3, 4}));
    Step(5);
    EXPECT_EQ(j->transform().LocalPosition(), (engine::Vec2{-3, 4}));
}

TEST_F(JitterTest, TargetsLieInsideTheUnitCircleOrOnItAtFullExtent) {
    for (bool full : {false, true}) {
        SetUp();
        JitterPosition* j = Make({0, 0}, 1, false, full);
        bool insideSeen = false;
        for (int i = 0; i < 300; ++i) {
            Step();
            float len = j->intendedJitterValue.Length();
            EXPECT_LE(len, 1 + 1e-5f);
            if (i < 10) continue; // the first target is drawn after jitterFrequency
            if (full) {
                EXPECT_NEAR(len, 1, 1e-5);
            }
            insideSeen = insideSeen || len < 0.9f;
        }
        // Covers both modes: targets drawn inside the circle must be short at some point, and
        // those at full extent must not be.
        EXPECT_EQ(insideSeen, !full);
    }
}
