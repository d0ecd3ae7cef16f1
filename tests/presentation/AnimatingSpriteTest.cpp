/*
 * Drives an AnimatingSprite over four one-pixel sprites and checks which frame its renderer shows
 * after each tick. Make builds the object, Ticks calls IterateFrame by hand and Shown turns the
 * renderer's sprite back into a frame number, so an expectation reads as a list of frames. The
 * timing test lets engine frames do the ticking instead. The helpers share one renderer pointer,
 * so Make has to come before them, and they speak of the object made last.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "LogCapture.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "presentation/AnimatingSprite.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

class AnimatingSpriteTest : public EngineFixture {
protected:
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    engine::SpriteRenderer* renderer = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        engine::Random::Seed(3);
        // Some tests call SetUp again to begin afresh; without this the second call would leave
        // eight sprites in the list.
        sprites.clear();
        for (int i = 0; i < 4; ++i)
            sprites.push_back(std::make_shared<engine::Sprite>(
                engine::Texture::FromPixels(1, 1, {0xFFFFFFFFu}), engine::PixelRect{0, 0, 1, 1}));
    }

    // Settings go on before the object wakes, as the scene loader does it.
    template <class Configure>
    AnimatingSprite* Make(int frameCount, Configure configure) {
        GameObject* o = GameObject::Create("Anim");
        o->SetActive(false);
        renderer = o->AddComponent<engine::SpriteRenderer>();
        auto* a = o->AddComponent<AnimatingSprite>();
        a->frames.assign(sprites.begin(), sprites.begin() + frameCount);
        a->originalFrequency = 1000; // ticks are driven by hand unless a test says otherwise
        configure(*a);
        // Waking already applies frameOffset and shows the starting frame, which is why Ticks can
        // record a frame before its first tick.
        o->SetActive(true);
        return a;
    }
    AnimatingSprite* Make(int frameCount) {
        return Make(frameCount, [](AnimatingSprite&) {});
    }

    // Finds the shown sprite by identity, since the four look alike. Gives -1 when the renderer
    // shows none of them, or nothing.
    int Shown() const {
        for (size_t i = 0; i < sprites.size(); ++i)
            if (renderer->Sprite() == sprites[i]) return int(i);
        return -1;
    }
    std::vector<int> Ticks(AnimatingSprite* a, int n) {
        std::vector<int> shown{Shown()};
        for (int i = 0; i < n; ++i) {
            a->IterateFrame();
            shown.push_back(Shown());
        }
        return shown;
    }
};

} // namespace

// With four frames, pingpong spends a tick at each end: the tick after frame 3 shows 3 again, and
// the next one goes back to 2. A single pass likewise needs a fourth tick, which leaves the last
// frame up and disables the component. The offset is just a starting point: from 2 the loop goes
// to 3, then to 0.
TEST_F(AnimatingSpriteTest, ModesStepThroughTheFramesInTheirOrder) {
    struct Case {
        const char* name;
        bool reversed, pingpong, single;
        int offset;
        std::vector<int> expected; // the frame shown at start, then after each tick
        bool enabledAtEnd;
    } cases[] = {
        {"forward loop", false, false, false, 0, {0, 1, 2, 3, 0, 1}, true},
        {"reversed loop from 3", true, false, false, 3, {3, 2, 1, 0, 3, 2}, true},
        {"pingpong", false, true, false, 0, {0, 1, 2, 3, 3, 2, 1, 0, 0, 1}, true},
        {"single pass", false, false, true, 0, {0, 1, 2, 3, 3}, false},
        {"single pass reversed", true, false, true, 3, {3, 2, 1, 0, 0}, false},
        {"offset 2", false, false, false, 2, {2, 3, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        AnimatingSprite* a = Make(4, [&](AnimatingSprite& s) {
            s.SetReversed(c.reversed);
            s.pingpong = c.pingpong;
            s.stopAfterSingleIteration = c.single;
            s.frameOffset = c.offset;
        });
        EXPECT_EQ(Ticks(a, int(c.expected.size()) - 1), c.expected);
        EXPECT_EQ(a->Enabled(), c.enabledAtEnd);
    }
}

// With three frames the third tick would turn a pingpong round. Here it disables the component on
// frame 2, and Reversed staying false shows that no turn happened.
TEST_F(AnimatingSpriteTest, SinglePassRanksAbovePingpong) {
    AnimatingSprite* a = Make(3, [](AnimatingSprite& s) {
        s.pingpong = true;
        s.stopAfterSingleIteration = true;
    });
    EXPECT_EQ(Ticks(a, 3), (std::vector<int>{0, 1, 2, 2}));
    EXPECT_FALSE(a->Enabled());
    EXPECT_FALSE(a->Reversed());
}

TEST_F(AnimatingSpriteTest, StopAnimatingEndsOnFrameZeroAndResumeContinues) {
    AnimatingSprite* a = Make(4);
    Ticks(a, 2);
    ASSERT_EQ(a->frameIndex, 2);
    // StopAnimating leaves its work to the next tick, which shows frame 0 and disables the
    // component but keeps frameIndex at 2. That lets the tick after Resume go on to frame 3.
    a->StopAnimating();
    a->IterateFrame();
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(a->Enabled());
    EXPECT_EQ(a->frameIndex, 2);
    a->Resume();
    EXPECT_TRUE(a->Enabled());
    a->IterateFrame();
    EXPECT_EQ(Shown(), 3);
}

TEST_F(AnimatingSpriteTest, StopCancelsAPendingStopAndShowsFrameZeroAtOnce) {
    AnimatingSprite* a = Make(4);
    Ticks(a, 1);
    a->StopAnimating();
    a->Stop();
    EXPECT_FALSE(a->Enabled());
    EXPECT_EQ(Shown(), 0);
    a->Resume();
    a->IterateFrame(); // no pending stop left: it steps on from frame 1
    EXPECT_EQ(Shown(), 2);
    EXPECT_TRUE(a->Enabled());
}

TEST_F(AnimatingSpriteTest, StartFromBeginningSkipToEndAndClear) {
    AnimatingSprite* a = Make(4, [](AnimatingSprite& s) { s.stopAfterSingleIteration = true; });
    Ticks(a, 4);
    ASSERT_FALSE(a->Enabled());
    a->StartFromBeginning();
    EXPECT_TRUE(a->Enabled());
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(a->frameIndex, 0);
    EXPECT_EQ(a->Timer(), 0);

    // The end depends on the direction: frame 3 going forward, frame 0 when reversed.
    a->SkipToEnd();
    EXPECT_EQ(Shown(), 3);
    a->SetReversed(true);
    a->SkipToEnd();
    EXPECT_EQ(Shown(), 0);

    a->SetFrame(2);
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(a->frameIndex, 0); // SetFrame only shows
    a->Clear();
    EXPECT_EQ(renderer->Sprite(), nullptr);
}

// Two frames without repeats can do nothing but alternate. With a single frame there is no other
// to draw, so the rule has to give way: five ticks must return and leave frame 0 up.
TEST_F(AnimatingSpriteTest, RandomFramesWithNoRepeatNeverShowTheSameFrameTwice) {
    AnimatingSprite* two = Make(2, [](AnimatingSprite& s) {
        s.randomizeFrames = true;
        s.noRepeat = true;
    });
    std::vector<int> shown = Ticks(two, 20);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]) << "tick " << i;

    SetUp();
    AnimatingSprite* one = Make(1, [](AnimatingSprite& s) {
        s.randomizeFrames = true;
        s.noRepeat = true;
    });
    EXPECT_EQ(Ticks(one, 5), (std::vector<int>(6, 0)));
}

// The timer starts again from zero after a step. Were the excess carried over, the third change
// would fall due at 0.32 s, on the eighth frame; the expected list has it on the ninth.
TEST_F(AnimatingSpriteTest, TheTimerStepsAFrameOnTheFirstFrameBeyondTheInterval) {
    AnimatingSprite* a = Make(4, [](AnimatingSprite& s) { s.originalFrequency = 0.1f; });
    std::vector<int> shown;
    for (int i = 0; i < 9; ++i) {
        Step(1, 0.04);
        shown.push_back(Shown());
    }
    // 0.04, 0.08, 0.12: due on every third frame.
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3}));

    a->StopAnimating();
    Step(3, 0.04);
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(a->Enabled());
    Step(6, 0.04); // a disabled animation stands still
    EXPECT_EQ(Shown(), 0);
}

TEST_F(AnimatingSpriteTest, BadSettingsShowNothingRatherThanCrash) {
    // The capture has to exist before Make, because the offset is reported while the object wakes.
    // Offset 9 with four frames falls back to frame 0.
    LogCapture log;
    AnimatingSprite* outside = Make(4, [](AnimatingSprite& s) { s.frameOffset = 9; });
    EXPECT_TRUE(log.AnyErrorContains("frameOffset 9"));
    EXPECT_EQ(Ticks(outside, 2), (std::vector<int>{0, 1, 2}));

    SetUp();
    AnimatingSprite* empty = Make(0, [](AnimatingSprite& s) { s.pingpong = true; });
    Ticks(empty, 3);
    EXPECT_EQ(renderer->Sprite(), nullptr);

    // Without a renderer the index still steps.
    GameObject* bare = GameObject::Create("Bare");
    auto* b = bare->AddComponent<AnimatingSprite>();
    b->frames = sprites;
    b->IterateFrame();
    EXPECT_EQ(b->frameIndex, 1);
}
