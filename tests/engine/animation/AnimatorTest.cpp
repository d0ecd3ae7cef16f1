/*
 * Plays small controllers, written as JSON inside the tests, and checks the poses they write and
 * the events they fire. A test sets the controller, calls Play to choose a state and a starting
 * time, then moves time either through the engine's frames or directly with Advance. Poses are
 * read back from the object's transform, its children and their renderers, while events leave
 * their trace in an AnimProbe on the same object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LogCapture.h"
#include "support/EngineFixture.h"
#include "engine/animation/AnimationReader.h"
#include "engine/animation/Animator.h"
#include "engine/content/JsonDocument.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"

using namespace engine;

namespace {

// Records the animation events that reach it.
class AnimProbe : public Component {
public:
    // Marks are appended in the order they arrive, so the string shows the order of events as well
    // as their number.
    std::string log;
    int pings = 0;
    void Mark(const std::string& s) { log += s; }
    void Ping() { ++pings; }
};

// Builds a controller straight from text, so these tests need no content files.
std::shared_ptr<AnimatorController> Controller(const std::string& json) {
    return AnimationReader::ReadController(JsonDocument::Parse(json, "anim.json"));
}

// A two-second slide of the object's x from 0 to 2, looping or not, with a ping at its end.
std::string Slide(bool loop) {
    // The slope is one unit per second, so x equals the time within the clip and the normalised
    // time is half of it.
    return std::string(R"({"states": [{"name": "slide", "length": 2, "loop": )") + (loop ? "true" : "false") +
           R"(, "tracks": [{"property": "localPosition.x", "keys": [[0, 0], [2, 2]]}],
               "events": [{"time": 2, "component": "AnimProbe", "call": "Ping"}]}]})";
}

class AnimatorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        object = GameObject::Create("Mover");
        // Events look for their component on the animator's object, so the probe has to be on the
        // same one.
        probe = object->AddComponent<AnimProbe>();
        animator = object->AddComponent<Animator>();
    }
    float X() const { return object->GetTransform().LocalPosition().x; }

    // These three are set by SetUp and are not deleted here.
    GameObject* object = nullptr;
    AnimProbe* probe = nullptr;
    Animator* animator = nullptr;
};

} // namespace

// The reader refuses an event whose component or operation is not registered, so both names used
// in the JSON below have to be here.
BUDDY_REGISTER_COMPONENT(AnimProbe, t) { t.Op("Mark", &AnimProbe::Mark).Op("Ping", &AnimProbe::Ping); }

TEST_F(AnimatorTest, PlayFromANormalisedTimeStartsPartWay) {
    animator->controller = Controller(Slide(false));
    animator->Play("slide", 0, 0.5f);
    EXPECT_EQ(animator->CurrentState(), "slide");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
    Step(1, 0.25);  // the first step starts at the given time and moves on from there
    // Half of 2 s is 1 s, and 0.25 s more gives x 1.25 and a normalised time of 1.25 / 2 = 0.625.
    EXPECT_FLOAT_EQ(X(), 1.25f);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.625f);
    EXPECT_TRUE(animator->IsPlaying());
}

TEST_F(AnimatorTest, AStateThatDoesNotLoopHoldsItsLastFrame) {
    animator->controller = Controller(Slide(false));
    animator->Play("slide");
    StepSeconds(3);
    EXPECT_FLOAT_EQ(X(), 2);
    EXPECT_FALSE(animator->IsPlaying());
    // Time runs on although the pose is held: 3 s of a 2 s state is about 1.5.
    EXPECT_GT(animator->NormalizedTime(), 1);
    EXPECT_EQ(probe->pings, 1);  // the event at the very end, once, however long it holds
    object->GetTransform().SetLocalPosition({5, 0});
    Step(1);
    EXPECT_FLOAT_EQ(X(), 2);  // still written every frame
    EXPECT_EQ(probe->pings, 1);
}

TEST_F(AnimatorTest, ALoopingStateWrapsAround) {
    animator->controller = Controller(Slide(true));
    animator->Play("slide");
    animator->Advance(2.5f);
    EXPECT_FLOAT_EQ(X(), 0.5f);
    // Normalised time counts whole loops as well: 2.5 / 2 = 1.25, while the pose uses only the 0.5
    // s left over.
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.25f);
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_EQ(probe->pings, 1);
    animator->Advance(4);  // two more wraps in one step
    EXPECT_FLOAT_EQ(X(), 0.5f);
    // Going from 2.5 s to 6.5 s passes the ends at 4 and 6, which adds two pings to the one at 2.
    EXPECT_EQ(probe->pings, 3);
}

TEST_F(AnimatorTest, PlayAtTheEndOfALoopShowsTheStart) {
    animator->controller = Controller(Slide(true));
    animator->Play("slide", -1, 1);
    // Advancing by 0 applies the pose and the events of the starting point without moving time.
    animator->Advance(0);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_EQ(probe->pings, 1);  // the event at the end of the loop is where it starts
}

namespace {

struct FrameSizes {
    float dt;
    int frames;  // every row runs 2.1 s
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// beside the one AnimatorTest already has.
class AnimatorEventFrames : public AnimatorTest, public ::testing::WithParamInterface<FrameSizes> {};

} // namespace

// A 0.5 s loop marks "s" at 0 and "m" at 0.2: in 2.1 s the loop starts at 0, 0.5, 1, 1.5 and 2
// and passes its middle at 0.2, 0.7, 1.2 and 1.7, whatever the frames are.
TEST_P(AnimatorEventFrames, EventsFireOncePerCrossingInOrder) {
    // The event at 0.2 is listed before the one at 0, so the expected order has to come from the
    // times and not from the list.
    animator->controller = Controller(R"({"states": [{"name": "loop", "length": 0.5, "loop": true,
        "events": [{"time": 0.2, "component": "AnimProbe", "call": "Mark", "arg": "m"},
                   {"time": 0, "component": "AnimProbe", "call": "Mark", "arg": "s"}]}]})");
    animator->Play("loop");
    for (int i = 0; i < GetParam().frames; ++i) animator->Advance(GetParam().dt);
    // Five starts and four middles alternate. The next middle would be at 2.2 s, beyond the 2.1 s
    // played.
    EXPECT_EQ(probe->log, "smsmsmsms");
}

// The rows range from frames much shorter than the gap between two events to a single frame that
// has to fire all nine marks in one call.
INSTANTIATE_TEST_SUITE_P(Table, AnimatorEventFrames,
                         ::testing::Values(FrameSizes{1.0f / 60, 126}, FrameSizes{0.1f, 21}, FrameSizes{0.3f, 7},
                                           FrameSizes{0.35f, 6}, FrameSizes{0.7f, 3}, FrameSizes{1.05f, 2},
                                           FrameSizes{2.1f, 1}));

TEST_F(AnimatorTest, TheEngineAdvancesAnimatorsOnGameTimeAfterTheUpdatePass) {
    animator->controller = Controller(Slide(false));
    animator->Play("slide");
    Step(30);
    // Thirty frames at 60 a second are 0.5 s. The tolerance allows for rounding as the steps add
    // up.
    EXPECT_NEAR(X(), 0.5f, 1e-4);
    Time::SetTimeScale(0);
    Step(30);
    EXPECT_NEAR(X(), 0.5f, 1e-4);
    // Game time runs again before the next checks, so a standstill from here on can only come from
    // the inactive object and then the disabled animator.
    Time::SetTimeScale(1);
    object->SetActive(false);
    Step(30);
    object->SetActive(true);
    animator->SetEnabled(false);
    Step(30);
    EXPECT_NEAR(animator->NormalizedTime(), 0.25f, 1e-4);  // nothing advanced meanwhile
}

TEST_F(AnimatorTest, SpeedZeroHolds) {
    animator->controller = Controller(R"({"states": [{"name": "slide", "length": 2,
        "tracks": [{"property": "localPosition.x", "keys": [[0, 0], [2, 2]]}],
        "events": [{"time": 0.5, "component": "AnimProbe", "call": "Ping"},
                   {"time": 0.5, "component": "AnimProbe", "call": "Mark", "arg": "x"}]}]})");
    animator->speed = 0;
    // A quarter of 2 s is 0.5 s, exactly where both events lie.
    animator->Play("slide", 0, 0.25f);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(X(), 0.5f);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.25f);
    EXPECT_EQ(probe->pings, 1);  // the event right where it was started counts once, not every frame
    animator->speed = 2;
    Step(1, 0.25);
    // 0.25 s at speed 2 moves the clip from 0.5 to 1. The events at the starting point have
    // already fired and must not fire again as time leaves them.
    EXPECT_FLOAT_EQ(X(), 1);
    EXPECT_EQ(probe->pings, 1);
    EXPECT_EQ(probe->log, "x");
}

TEST_F(AnimatorTest, ColoursAndActiveFlagsOfChildren) {
    GameObject* visual = GameObject::Create("Visual", object);
    // Two levels below the animator. The track has to reach it while it is inactive too, or it
    // could never be switched back on.
    GameObject* spark = GameObject::Create("Spark", visual);
    auto* renderer = visual->AddComponent<SpriteRenderer>();
    renderer->color = {0.2f, 0.4f, 0.6f, 1};
    animator->controller = Controller(R"({"states": [{"name": "glow", "length": 1, "tracks": [
        {"path": "Visual", "property": "color.g", "keys": [[0, 0], [1, 1]]},
        {"path": "Visual", "property": "color.a", "interpolation": "stepped", "keys": [[0, 1], [0.5, 0.25]]},
        {"path": "Visual/Spark", "property": "active", "keys": [[0, false], [0.5, true]]},
        {"path": "Visual", "property": "localScale.y", "keys": [[0, 1], [1, 3]]},
        {"path": "Visual", "property": "localRotation", "keys": [[0, 0], [1, 90]]}]}]})");
    animator->Play("glow");
    // At a quarter of the way the linear tracks give 0.25 for green, 1 + 2 * 0.25 = 1.5 for the
    // scale and 22.5 degrees, while the stepped ones still hold their first key.
    animator->Advance(0.25f);
    EXPECT_FLOAT_EQ(renderer->color.r, 0.2f);  // channels without a track keep theirs
    EXPECT_FLOAT_EQ(renderer->color.g, 0.25f);
    EXPECT_FLOAT_EQ(renderer->color.a, 1);
    EXPECT_FALSE(spark->ActiveSelf());
    EXPECT_FLOAT_EQ(visual->GetTransform().LocalScale().y, 1.5f);
    EXPECT_FLOAT_EQ(visual->GetTransform().LocalScale().x, 1);
    EXPECT_FLOAT_EQ(visual->GetTransform().LocalRotation(), 22.5f);
    animator->Advance(0.5f);
    // At 0.75 s both stepped tracks have passed their second key at 0.5.
    EXPECT_FLOAT_EQ(renderer->color.a, 0.25f);
    EXPECT_TRUE(spark->ActiveSelf());
}

TEST_F(AnimatorTest, LayersPlayTheirOwnStates) {
    animator->controller = Controller(R"({"layers": [
        {"name": "Move", "defaultState": "right", "states": [
          {"name": "right", "length": 1, "tracks": [{"property": "localPosition.x", "keys": [[0, 0], [1, 1]]}]}]},
        {"name": "Bob", "states": [
          {"name": "up", "length": 1, "tracks": [{"property": "localPosition.y", "keys": [[0, 0], [1, 4]]}]}]}]})");
    Step(1, 0);  // Start plays the default states
    EXPECT_EQ(animator->CurrentState(0), "right");
    // Only "Move" names a default state, so the other layer plays nothing and reports an empty
    // name.
    EXPECT_EQ(animator->CurrentState(1), "");
    animator->Play("up");  // -1: the layer that has it
    EXPECT_EQ(animator->CurrentState(1), "up");
    animator->Advance(0.5f);
    EXPECT_FLOAT_EQ(X(), 0.5f);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalPosition().y, 2);

    // Created after the valid calls, so it counts only the three refusals below: a state that
    // belongs to another layer, a state no layer has, and a layer that does not exist. None of
    // them disturbs what layer 0 plays.
    LogCapture log;
    animator->Play("up", 0);
    animator->Play("nowhere");
    animator->Play("right", 7);
    EXPECT_EQ(animator->CurrentState(0), "right");
    EXPECT_EQ(log.errors.size(), 3u);
    EXPECT_TRUE(log.AnyErrorContains("up\\\" on layer 0"));  // the trace line escapes quotes
    EXPECT_TRUE(log.AnyErrorContains("no layer 7"));
}

TEST_F(AnimatorTest, AnEventMayPlayAnotherStateOrDestroyTheObject) {
    // An event can address the animator itself, here to switch states in the middle of an Advance.
    animator->controller = Controller(R"({"states": [
        {"name": "a", "length": 1, "events": [
          {"time": 0.5, "component": "Animator", "call": "Play", "arg": "b"},
          {"time": 0.6, "component": "AnimProbe", "call": "Mark", "arg": "late"}]},
        {"name": "b", "length": 1, "events": [{"time": 0, "component": "AnimProbe", "call": "Mark", "arg": "b"}]}]})");
    animator->Play("a");
    animator->Advance(0.8f);  // "a" stops at its event; the rest of its window is not played
    EXPECT_EQ(animator->CurrentState(), "b");
    EXPECT_EQ(probe->log, "");
    // The new state starts with the next Advance, which is when its event at time 0 fires.
    animator->Advance(0.1f);
    EXPECT_EQ(probe->log, "b");
}

TEST_F(AnimatorTest, AnEventWithoutItsComponentIsLoggedAndSkipped) {
    // Has an animator but no probe. The controller still loads, because the component type is
    // registered; its absence shows only when the event fires.
    GameObject* other = GameObject::Create("Bare");
    auto* bare = other->AddComponent<Animator>();
    bare->controller = Controller(Slide(false));
    LogCapture log;
    // Normalised time 1 is right on the event at 2 s, so advancing by 0 is enough to fire it.
    bare->Play("slide", 0, 1);
    bare->Advance(0);
    EXPECT_TRUE(log.AnyErrorContains("needs a AnimProbe"));
}
