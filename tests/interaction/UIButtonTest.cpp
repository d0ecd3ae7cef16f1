/*
 * Drives a button with fed pointer input and watches what the player would notice: the visual's
 * slide, the flash, the canvas shake, the sounds and the event. Input goes through the cursor,
 * which picks the button by its collider, so most effects need frames to run before they can be
 * checked. A trace listener sorts button and sound lines into two logs, and the event's own
 * listener writes into the button log too, so that their order can be compared.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/diag/Trace.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "interaction/UIButton.h"
#include "presentation/AudioController.h"
#include "presentation/ScreenEffectsController.h"
#include "tests/interaction/InteractionFixture.h"

using engine::Vec2;

namespace {

// A button at the origin with its visual on a child, as the scene data builds one, a shake
// controller to see the press shake and the audio controller over the game's sounds.
class UIButtonTest : public InteractionFixture {
protected:
    UIButton* button = nullptr;
    engine::SpriteRenderer* visual = nullptr;
    ScreenEffectsController* effects = nullptr;
    std::vector<std::string> trace;  // button lines from "event" on, and "onSelectEndEvent"
    std::vector<std::string> sounds; // sound lines from "id" on
    // Kept so that TearDown can remove the listener, which captures this fixture.
    int traceId = 0;
    int pressedCount = 0;

    void SetUp() override {
        InteractionFixture::SetUp();
        engine::AudioSystem::Start(engine::AudioSettings{});
        engine::GameObject::Create("Audio Controller")->AddComponent<AudioController>();
        effects = engine::GameObject::Create("Screen Effects")->AddComponent<ScreenEffectsController>();
        traceId = engine::Trace::AddListener([this](std::string_view event, const std::string& line) {
            // Cuts off whatever precedes the "event" key so that whole lines can be compared. A
            // line without the key would make substr throw, as find gives npos.
            if (event == "button") trace.push_back(line.substr(line.find("\"event\"")));
            if (event == "sound") sounds.push_back(line.substr(line.find("\"id\"")));
        });
        engine::GameObject* o = engine::GameObject::Create("Play Button");
        // The collider sits on the parent and the sprite on a child, so moving the child leaves
        // the area that the cursor hits in place.
        o->AddComponent<engine::BoxCollider2D>()->SetSize({0.8f, 0.24f});
        engine::GameObject* v = engine::GameObject::Create("Visual", o);
        visual = v->AddComponent<engine::SpriteRenderer>();
        button = o->AddComponent<UIButton>();
        button->buttonRenderer = visual;
        button->mouseOverOffset = {2, 1};
        button->onSelectEndEvent.AddListener([this] {
            ++pressedCount;
            trace.push_back("onSelectEndEvent");
        });
    }
    void TearDown() override {
        // The listener goes first, so nothing traced during the rest of the teardown is written
        // into this fixture.
        engine::Trace::RemoveListener(traceId);
        InteractionFixture::TearDown();
        engine::AudioSystem::Shutdown();
    }

    Vec2 VisualAt() const { return visual->transform().LocalPosition(); }
    float Shake() { return effects->effectIntensities[ScreenEffect::RenderCanvasShake]; }
    // Three frames: one to hover, one for the press and one for the release, so each edge is seen
    // on its own.
    void Click() {
        FrameAt({0, 0});
        Press();
        Release();
    }
};

void ExpectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4);
    EXPECT_NEAR(got.y, want.y, 1e-4);
}

} // namespace

TEST_F(UIButtonTest, StartsHiddenOffToTheSideAndSlidesInWhenShown) {
    // No frame has run since the button was made, so the flag is set before its first one.
    button->startHidden = true;
    FrameAt({0, 0});
    ExpectNear(VisualAt(), {-22, 0});
    EXPECT_FALSE(visual->gameObject().ActiveSelf()) << "off to the side may still be in the picture";
    EXPECT_FALSE(button->CollisionEnabled());
    Press();
    Release();
    EXPECT_EQ(pressedCount, 0);

    // The pointer leaves the button's area before Show; otherwise a hover would pull the visual
    // towards {2, 1} during the slide.
    FrameAt({0, 0.8f});
    button->Show();
    EXPECT_TRUE(visual->gameObject().ActiveSelf());
    EXPECT_TRUE(button->CollisionEnabled());
    // Ease-in: 2t^2 - t^3 of the way after each 1/60 s of the 0.15 s slide.
    for (int frame = 1; frame <= 9; ++frame) {
        Step();
        // Frame 3 gives t = 0.05 / 0.15 = 1/3, eased to 2/9 - 1/27 = 5/27, so x is about -17.93.
        // Frame 9 reaches t = 1, and min keeps rounding from going past it.
        float t = std::min(1.0f, float(frame * kDt / 0.15));
        EXPECT_NEAR(VisualAt().x, -22 + 22 * engine::EaseValue(engine::Ease::In, t), 1e-3) << frame;
    }
    ExpectNear(VisualAt(), {0, 0});
    EXPECT_EQ(trace, (std::vector<std::string>{R"("event":"button","name":"Play Button","state":"hidden"})",
                                               R"("event":"button","name":"Play Button","state":"shown"})"}));
}

TEST_F(UIButtonTest, HoverMovesTheVisualAndLeavingSendsItBackFromWhereItWas) {
    FrameAt({0, 0});
    Step(6);
    ExpectNear(VisualAt(), {2, 1});
    FrameAt({0, 0.8f});
    Step(6);
    ExpectNear(VisualAt(), {0, 0});

    // Off again before the enter tween ends: the exit tween takes over from there.
    FrameAt({0, 0});
    Step(2);
    Vec2 midway = VisualAt();
    EXPECT_GT(midway.x, 0.1f);
    EXPECT_LT(midway.x, 1.9f);
    FrameAt({0, 0.8f});
    // An exit that began at the full {2, 1} could still be right of `midway` here; one that begins
    // at the current place cannot.
    Step();
    EXPECT_LT(VisualAt().x, midway.x);
    Step(5);
    ExpectNear(VisualAt(), {0, 0});
}

TEST_F(UIButtonTest, ReleaseFlashesShakesAndThenFiresTheEvent) {
    FrameAt({0, 0});
    Press();
    EXPECT_EQ(pressedCount, 0);
    EXPECT_TRUE(visual->Enabled());
    // The event fires and the sprite goes dark within the release frame itself; the flash does not
    // delay the event.
    Release();
    EXPECT_EQ(pressedCount, 1);
    EXPECT_FALSE(visual->Enabled());
    EXPECT_EQ(trace, (std::vector<std::string>{R"("event":"button","name":"Play Button","state":"pressed"})",
                                               "onSelectEndEvent"}));

    // The flash lasts 0.1 s; the shake ramps to 0.05 and back to nothing after 0.2 s.
    float peak = 0;
    double released = engine::Time::GameTime();
    while (engine::Time::GameTime() - released < 0.3) {
        Step();
        double since = engine::Time::GameTime() - released;
        // The frame at about 0.1 s falls in neither branch, since rounding decides whether the
        // flash has ended by then.
        if (since < 0.1 - 1e-6) {
            EXPECT_FALSE(visual->Enabled()) << since;
        } else if (since > 0.1 + kDt) {
            EXPECT_TRUE(visual->Enabled()) << since;
        }
        peak = std::max(peak, Shake());
    }
    EXPECT_NEAR(peak, 0.05f, 1e-4);
    EXPECT_NEAR(Shake(), 0, 1e-5);
}

TEST_F(UIButtonTest, WithoutEffectsAReleaseFiresTheEventOnly) {
    button->playEffects = false;
    Click();
    EXPECT_EQ(pressedCount, 1);
    EXPECT_TRUE(visual->Enabled());
    Step(3);
    EXPECT_EQ(Shake(), 0);
}

TEST_F(UIButtonTest, AnEmptyEventStillFlashes) {
    // This also drops the listener from SetUp, so the flash is the evidence that the release
    // arrived.
    button->onSelectEndEvent.RemoveAllListeners();
    Click();
    EXPECT_FALSE(visual->Enabled());
}

TEST_F(UIButtonTest, APressBegunElsewhereFiresTheButtonWhereItEnds) {
    // Its box spans y 0.6 to 1.0 and the button's -0.12 to 0.12, so the press cannot reach the
    // button.
    AddProbe("Other", {0, 0.8f});
    FrameAt({0, 0.8f});
    Press();
    FrameAt({0, 0});
    Release();
    EXPECT_EQ(pressedCount, 1);
}

TEST_F(UIButtonTest, HidingStopsASlideAndTheHiddenButtonIsOutOfReach) {
    button->Show();
    Step();
    button->SetHidden();
    // 12 frames are 0.2 s, longer than the 0.15 s slide. Had the slide gone on, the visual would
    // be at 0 by now.
    Step(12);
    ExpectNear(VisualAt(), {-22, 0});
    Click();
    EXPECT_EQ(pressedCount, 0);
    EXPECT_EQ(cursor->CurrentInteractable(), nullptr);
}

// Each sound with its volume; the pitch is a small variation around 1.
TEST_F(UIButtonTest, ShowAndHoverChimeReleaseChunksAndLeavingIsSilent) {
    // The cases run in order on one button and build on each other: "release" needs the pointer
    // where "hover" left it, and the last case needs it off the button, where "leave" put it.
    const struct {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> ids; // "id volume"
    } cases[] = {
        {"show", [&] { button->Show(); }, {"button_mouseover 0.5"}},
        {"hover", [&] { FrameAt({0, 0}); }, {"button_mouseover 0.5"}},
        {"release", [&] {
             Press();
             Release();
         }, {"button_press_chunk 1"}},
        {"leave", [&] { FrameAt({0, 0.8f}); }, {}},
        {"release without effects", [&] {
             // Click enters the button again, hence the hover chime; without effects the release
             // adds no chunk.
             button->playEffects = false;
             Click();
         }, {"button_mouseover 0.5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Step(3); // past the repeat limit
        sounds.clear();
        c.act();
        Step(); // sounds are traced as the frame hands them to the device
        std::vector<std::string> got;
        for (const std::string& line : sounds) {
            // "id":"x","volume":v,"pitch":p}
            auto field = [&](const char* name) {
                // The 3 stands for two quotes and a colon: `"volume":` is 6 + 3 characters. The
                // value then runs to the next comma or brace.
                size_t at = line.find(std::string("\"") + name + "\":") + std::strlen(name) + 3;
                return line.substr(at, line.find_first_of(",}", at) - at);
            };
            std::string id = field("id");
            got.push_back(id.substr(1, id.size() - 2) + " " + field("volume"));
            float pitch = std::stof(field("pitch"));
            EXPECT_GE(pitch, 0.9f);
            EXPECT_LE(pitch, 1.1f);
        }
        EXPECT_EQ(got, c.ids);
    }
}

TEST_F(UIButtonTest, TwoShowsWithinTheRepeatLimitChimeOnce) {
    button->Show();
    Step(); // 1/60 s: within 0.02 s of real time
    button->Show();
    Step();
    EXPECT_EQ(sounds.size(), 1u);
    // This is two frames, about 0.033 s, after the chime that sounded, but one frame after the
    // silent one. That it sounds shows that a suppressed chime does not restart the limit.
    button->Show();
    Step();
    EXPECT_EQ(sounds.size(), 2u);
}
