/*
 * Steps small scenes frame by frame and compares what the motion components write to transforms,
 * renderers and animators with values worked out in advance. Most tests build objects in code, set
 * the component fields and only then call Step, while one builds its objects from JSON to check
 * the field names. Expected values rest on 60 steps making one second of game time. Tests with a
 * table of cases call SetUp again for each case before creating their objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/content/JsonDocument.h"
#include "engine/content/SceneLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/animation/AnimationReader.h"
#include "engine/animation/Animator.h"
#include "engine/random/Random.h"
#include "presentation/AnimatingSprite.h"
#include "presentation/AnimatorOffset.h"
#include "presentation/AutoRotate.h"
#include "presentation/FixedRotation.h"
#include "presentation/MatchPosition.h"
#include "presentation/MatchRotation.h"
#include "presentation/ScrollUV.h"
#include "presentation/SetMaterialColorOnStart.h"
#include "presentation/SetSortingLayer.h"
#include "presentation/SineWaveMovement.h"
#include "presentation/SineWaveRotation.h"
#include "presentation/SineWaveScale.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class MotionTest : public EngineFixture {
protected:
    // The position is local, so with a parent it is relative to that parent.
    static GameObject* Object(const char* name, Vec2 at = {}, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        o->GetTransform().SetLocalPosition(at);
        return o;
    }
    // Shifts the sine from [-1, 1] to [0, 1], so a sine of 0 gives 0.5 and not 0. It reads the
    // current game time and must therefore be called after the Step whose result it checks.
    static float Wave(float speed, float timeOffset) {
        return float(std::sin(engine::Time::GameTime() * speed + timeOffset) * 0.5 + 0.5);
    }
};

} // namespace

TEST_F(MotionTest, SineScalePulsesBetweenItsStartAndStartPlusMagnitude) {
    GameObject* o = Object("Pulse");
    auto* wave = o->AddComponent<SineWaveScale>();
    wave->magnitude = {0.1f, 0.1f, 0};
    wave->speed = 2;
    // Both start outside the expected range of 1 to 1.1, so the first sample replaces them. The
    // 600 frames last 10 s, which at speed 2 is 20 radians, a little over three full waves, so
    // both ends are reached.
    float low = 10, high = 0;
    for (int i = 0; i < 600; ++i) {
        Step();
        Vec2 s = o->GetTransform().LocalScale();
        ASSERT_NEAR(s.x, 1 + 0.1f * Wave(2, 0), 1e-5);
        ASSERT_FLOAT_EQ(s.x, s.y);
        low = std::min(low, s.x);
        high = std::max(high, s.x);
    }
    EXPECT_NEAR(low, 1, 1e-3);
    EXPECT_NEAR(high, 1.1, 1e-3);
}

// The expected value is start + magnitude * wave * modifier. In the second case the wave is 1 and
// the modifier 0.5, so x = 2 + 1 * 0.5 = 2.5, y = 2 + 0.5 * 0.5 = 2.25 and the angle is 10 + 30 *
// 0.5 = 25. The last case reaches the same values with a wave of 0.5 and a modifier of 1.
TEST_F(MotionTest, SineWavesSwingFromTheStartValueScaledByTheModifier) {
    // speed 0 holds the wave where timeOffset puts it: π/2 is its top, -π/2 its bottom.
    struct Case {
        float timeOffset, modifier;
        Vec2 position;
        float rotation;
    } cases[] = {
        {kPi / 2, 1, {3, 2.5f}, 40},
        {kPi / 2, 0.5f, {2.5f, 2.25f}, 25},
        {-kPi / 2, 1, {2, 2}, 10},
        {0, 1, {2.5f, 2.25f}, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeOffset);
        SCOPED_TRACE(c.modifier);
        SetUp();
        GameObject* o = Object("Bob", {2, 2});
        o->GetTransform().SetLocalRotation(10);
        auto* move = o->AddComponent<SineWaveMovement>();
        move->magnitude = {1, 0.5f, 7};
        auto* turn = o->AddComponent<SineWaveRotation>();
        turn->magnitude = {0, 0, 30};
        // Both components share the base that holds timeOffset and the modifier, and both drive
        // the same object: one writes its position, the other its angle.
        for (SineWaveTransform* w : {static_cast<SineWaveTransform*>(move), static_cast<SineWaveTransform*>(turn)}) {
            w->timeOffset = c.timeOffset;
            w->SetModifier(c.modifier);
        }
        Step(3);
        EXPECT_NEAR(o->GetTransform().LocalPosition().x, c.position.x, 1e-5);
        EXPECT_NEAR(o->GetTransform().LocalPosition().y, c.position.y, 1e-5);
        EXPECT_NEAR(o->GetTransform().LocalRotation(), c.rotation, 1e-4);
    }
}

TEST_F(MotionTest, ASineWaveOverwritesOutsideChangesButKeepsItsStartValue) {
    GameObject* o = Object("Bob", {1, 1});
    auto* move = o->AddComponent<SineWaveMovement>();
    move->magnitude = {0, 1, 0};
    move->speed = 3;
    Step();
    // The next Step overwrites this, because the component works from the start value it took
    // earlier. Since magnitude.x is 0, x returns to exactly 1.
    o->GetTransform().SetLocalPosition({9, 9});
    Step();
    EXPECT_FLOAT_EQ(o->GetTransform().LocalPosition().x, 1);
    EXPECT_NEAR(o->GetTransform().LocalPosition().y, 1 + Wave(3, 0), 1e-5);
    // Holds the start position {1, 1, 0}, not the magnitude field, which is {0, 1, 0} here.
    EXPECT_EQ(move->OriginalMagnitude(), (Vec3{1, 1, 0}));
}

TEST_F(MotionTest, AutoRotateSpinsAtItsSpeed) {
    GameObject* parent = Object("Parent");
    GameObject* local = Object("Local", {}, parent);
    auto* spin = local->AddComponent<AutoRotate>();
    spin->rotationSpeed = {0, 0, 90};
    spin->local = true;
    GameObject* world = Object("World");
    world->AddComponent<AutoRotate>()->rotationSpeed = {0, 0, -45};
    // Turning the parent does not disturb the local spin. After one second the child has turned 90
    // degrees locally, so its world angle is 30 + 90 = 120.
    parent->GetTransform().SetLocalRotation(30);

    Step(60);
    EXPECT_NEAR(local->GetTransform().LocalRotation(), 90, 1e-3);
    EXPECT_NEAR(local->GetTransform().Rotation(), 120, 1e-3);
    EXPECT_NEAR(world->GetTransform().Rotation(), -45, 1e-3);
}

TEST_F(MotionTest, FixedRotationHoldsTheWorldAngleUnderATurningParent) {
    GameObject* parent = Object("Parent");
    // The parent turns first in the frame, as an object enabled earlier does.
    parent->AddComponent<AutoRotate>()->rotationSpeed = {0, 0, 60};
    GameObject* fixed = Object("Fixed", {}, parent);
    auto* fix = fixed->AddComponent<FixedRotation>();
    fix->fixZ = true;
    fix->zRotation = 10;
    GameObject* loose = Object("Loose", {}, parent);
    // fixZ is left at its default here, so zRotation has no effect and the object turns with its
    // parent.
    loose->AddComponent<FixedRotation>()->zRotation = 10;

    // The parent turns 1 degree per frame, so the angle is checked after each one to show that the
    // fixed child never lags behind.
    for (int i = 0; i < 30; ++i) {
        Step();
        EXPECT_NEAR(fixed->GetTransform().Rotation(), 10, 1e-3);
    }
    EXPECT_NEAR(loose->GetTransform().Rotation(), parent->GetTransform().Rotation(), 1e-3);
}

TEST_F(MotionTest, MatchPositionFollowsChosenAxesAndAddsTheOffsetOnEvery) {
    GameObject* target = Object("Target", {1, 2});
    GameObject* follower = Object("Follower", {5, 0});
    auto* match = follower->AddComponent<MatchPosition>();
    match->target = target;
    match->y = false;
    match->offset = {0, 0.5f, 0};

    // x is taken from the target, 1. y is not matched, so it is the follower's own 0 plus the 0.5
    // offset.
    Step();
    EXPECT_NEAR(follower->GetTransform().Position().x, 1, 1e-6);
    EXPECT_NEAR(follower->GetTransform().Position().y, 0.5, 1e-6);
    target->GetTransform().SetPosition({-2, 7});
    Step(3);
    // x follows; y keeps its own value and so drifts by the offset each frame.
    EXPECT_NEAR(follower->GetTransform().Position().x, -2, 1e-6);
    // Four frames have run by now, one before the target moved and three after, so y is 4 * 0.5 =
    // 2.
    EXPECT_NEAR(follower->GetTransform().Position().y, 2.0, 1e-5);

    match->y = true;
    match->offset = {0.25f, 0, 0};
    Step(2);
    // With both axes matched, the offset is added to the target's position and does not build up:
    // after two frames x is still -2 + 0.25 = -1.75.
    EXPECT_EQ(follower->GetTransform().Position(), (Vec2{-1.75f, 7}));
}

TEST_F(MotionTest, MatchPositionWithoutTargetStaysOrDestroysItself) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy);
        SetUp();
        GameObject* target = Object("Target", {1, 1});
        GameObject* follower = Object("Follower", {3, 3});
        auto* match = follower->AddComponent<MatchPosition>();
        match->target = target;
        match->destroyIfTargetNull = destroy;
        // The Ref compares equal to null once its object is destroyed, which the raw pointer
        // cannot show. That is why follower itself is used below only in the case where it
        // survives.
        engine::Ref<GameObject> followerRef(follower);
        Step();
        engine::Object::Destroy(target);
        Step(2);
        EXPECT_EQ(followerRef == nullptr, destroy);
        if (!destroy) {
            // With its target gone, the follower stays where it last matched it, not at its own
            // start of {3, 3}.
            EXPECT_EQ(follower->GetTransform().Position(), (Vec2{1, 1}));
        }
    }
}

// Starting from 10 with the other object at 30, copying gives 30 and mirroring gives -30 + 5 =
// -25. These two stay the same however many frames run, but the unmatched case adds its offset
// each frame: 10 + 5 + 5 = 20.
TEST_F(MotionTest, MatchRotationCopiesOrMirrorsTheOtherAngle) {
    struct Case {
        bool match, inverse;
        float offset;
        float afterTwoFrames;
    } cases[] = {
        {true, false, 0, 30},
        {true, true, 5, -25},
        {false, false, 5, 20}, // its own angle plus the offset, each frame
    };
    for (const Case& c : cases) {
        SetUp();
        GameObject* other = Object("Other");
        other->GetTransform().SetLocalRotation(30);
        GameObject* o = Object("Matcher");
        o->GetTransform().SetLocalRotation(10);
        auto* m = o->AddComponent<MatchRotation>();
        m->transformToMatch = other;
        m->matchZ = c.match;
        m->inverse = c.inverse;
        m->offset = {0, 0, c.offset};
        Step(2);
        EXPECT_NEAR(o->GetTransform().LocalRotation(), c.afterTwoFrames, 1e-4);
    }
}

namespace {

// Supplies the texture ScrollUV needs in order to run; the offset checks do not depend on its
// pixels.
std::shared_ptr<engine::Sprite> Textured() {
    return std::make_shared<engine::Sprite>(engine::Texture::FromPixels(2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu)),
                                            engine::PixelRect{0, 0, 2, 2});
}

} // namespace

// The offset is start + vector * speed * seconds, wrapped into [0, 1). In the third case that is
// 0.5 - 1.5 * 0.5 = -0.25, which wraps to 0.75. In the last one x has gone 60 turns and y 80, so
// both end at 0.
TEST_F(MotionTest, ScrollUVMovesTheTextureOffsetAndWrapsIt) {
    struct Case {
        Vec2 start, vector;
        float speed;
        int frames;
        Vec2 expected;
    } cases[] = {
        {{0.25f, 0}, {1, 0}, 0.5f, 60, {0.75f, 0}},
        {{0.25f, 0}, {1, 0}, 0.5f, 120, {0.25f, 0}},     // passed 1 and came round
        {{0, 0.5f}, {0, -1}, 1.5f, 30, {0, 0.75f}},      // backwards wraps into [0, 1) too
        {{0, 0}, {0.6f, 0.8f}, 1, 6000, {0, 0}},         // 100 s: whole turns only
    };
    for (const Case& c : cases) {
        SetUp();
        GameObject* o = Object("Water");
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(Textured());
        auto* scroll = o->AddComponent<ScrollUV>();
        scroll->startOffset = c.start;
        scroll->scrollVector = c.vector;
        scroll->scrollSpeed = c.speed;
        // Start sets the offset; the first frame then scrolls too.
        Step(c.frames);
        Vec2 offset = r->MainTextureOffset();
        // Compares the two offsets around a circle, where equal values give 0.5. If 0 is expected
        // and rounding leaves 0.9999, the sum is 2.4999 and the remainder 0.4999, still a match,
        // while a plain difference would be almost 1. Adding 1.5 also keeps the argument of fmod
        // positive.
        EXPECT_NEAR(std::fmod(offset.x - c.expected.x + 1.5f, 1.0f), 0.5f, 1e-3) << offset.x;
        EXPECT_NEAR(std::fmod(offset.y - c.expected.y + 1.5f, 1.0f), 0.5f, 1e-3) << offset.y;
        EXPECT_GE(offset.x, 0);
        EXPECT_LT(offset.x, 1);
        EXPECT_GE(offset.y, 0);
        EXPECT_LT(offset.y, 1);
    }
}

// A renderer without a sprite, or a material index of 1 on a textured one, makes the component
// disable itself. The renderer's offset then stays at zero, so not even startOffset is applied.
TEST_F(MotionTest, ScrollUVSwitchesOffWithoutATexture) {
    struct Case {
        bool sprite;
        int materialIndex;
    } cases[] = {{false, 0}, {true, 1}};
    for (const Case& c : cases) {
        SetUp();
        GameObject* o = Object("Plain");
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        if (c.sprite) r->SetSprite(Textured());
        auto* scroll = o->AddComponent<ScrollUV>();
        scroll->materialIndex = c.materialIndex;
        scroll->startOffset = {0.5f, 0.5f};
        scroll->scrollVector = {1, 1};
        scroll->scrollSpeed = 1;
        Step(5);
        EXPECT_FALSE(scroll->Enabled());
        EXPECT_EQ(r->MainTextureOffset(), (Vec2{}));
    }
}

TEST_F(MotionTest, SortingAndMaterialColourSettings) {
    GameObject* o = Object("Hat");
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    auto* sorting = o->AddComponent<SetSortingLayer>();
    sorting->sortingOrder = 5;
    // An order passed in is used as it is, so the result is 3 although sortingOrder is 5.
    sorting->ApplySorting("Buddy", 3);
    EXPECT_EQ(r->SortingLayerName(), "Buddy");
    EXPECT_EQ(r->SortingOrder(), 3);
    // The additive order counts from the sortingOrder field, not from the 3 applied before: 5 + 2
    // = 7.
    sorting->SetAdditiveSortingOrder(2);
    EXPECT_EQ(sorting->additiveSortingOrder, 2);
    EXPECT_EQ(r->SortingOrder(), 7);
    // Without an order argument the field's 5 is applied, and the additive 2 is not part of the
    // result.
    sorting->ApplySorting("Front");
    EXPECT_EQ(r->SortingLayerName(), "Front");
    EXPECT_EQ(r->SortingOrder(), 5);

    GameObject* painter = Object("Painter");
    // Kept inactive until its fields are set, so that no startup call can run with them half
    // filled.
    painter->SetActive(false);
    auto* paint = painter->AddComponent<SetMaterialColorOnStart>();
    paint->coloredRenderer = r;
    paint->color = {0.5f, 0.25f, 1, 1};
    paint->materialColorId = "_Color";
    painter->SetActive(true);
    EXPECT_FALSE(r->HasMaterialColor("_Color")); // not before its start
    Step();
    EXPECT_EQ(r->MaterialColor("_Color"), (engine::Color{0.5f, 0.25f, 1, 1}));
}

TEST_F(MotionTest, SceneDataSetsTheFieldsByTheirNames) {
    auto doc = engine::JsonDocument::Parse(R"({ "objects": [
        { "name": "Target", "position": [1, 2] },
        { "name": "Hand", "components": [
            { "type": "SineWaveMovement", "Modifier": 0.5, "magnitude": [0, 0.1], "speed": 4, "timeOffset": 1 },
            { "type": "MatchPosition", "target": "Target", "offset": [0, 0.5, 0], "z": false },
            { "type": "AutoRotate", "rotationSpeed": [0, 0, 90], "local": true },
            { "type": "SpriteRenderer" },
            { "type": "AnimatingSprite", "Reversed": true, "originalFrequency": 0.2, "pingpong": true },
            { "type": "SetSortingLayer", "sortingOrder": 4 } ] }
    ] })",
                                           "motion.json");
    // The data names its target by object name, and the test expects the link to be resolved to
    // that object once the build returns.
    engine::SceneLoader::Build(doc);
    GameObject* hand = GameObject::Find("Hand");
    ASSERT_NE(hand, nullptr);
    auto* wave = hand->GetComponent<SineWaveMovement>();
    EXPECT_FLOAT_EQ(wave->Modifier(), 0.5f);
    // The data gives only two numbers, so z stays 0.
    EXPECT_EQ(wave->magnitude, (Vec3{0, 0.1f, 0}));
    EXPECT_FLOAT_EQ(wave->speed, 4);
    auto* match = hand->GetComponent<MatchPosition>();
    EXPECT_EQ(match->target.Get(), GameObject::Find("Target"));
    EXPECT_EQ(match->offset, (Vec3{0, 0.5f, 0}));
    EXPECT_FALSE(match->z);
    EXPECT_EQ(hand->GetComponent<AutoRotate>()->rotationSpeed, (Vec3{0, 0, 90}));
    auto* anim = hand->GetComponent<AnimatingSprite>();
    EXPECT_TRUE(anim->Reversed());
    EXPECT_FLOAT_EQ(anim->originalFrequency, 0.2f);
    // The data does not mention sR; the component is expected to have found the SpriteRenderer on
    // its own object.
    EXPECT_EQ(anim->sR.Get(), hand->GetComponent<engine::SpriteRenderer>());
    EXPECT_EQ(hand->GetComponent<SetSortingLayer>()->sortingOrder, 4);
}

TEST_F(MotionTest, AnimatorOffsetStartsTheStateAtItsOffsetOnEveryEnable) {
    GameObject* o = GameObject::Create("Swaying");
    // The offset is applied on enabling, so the animator's controller and the offset fields have
    // to be in place before the object becomes active.
    o->SetActive(false);
    auto* animator = o->AddComponent<engine::Animator>();
    animator->controller = engine::AnimationReader::ReadController(engine::JsonDocument::Parse(
        R"({"states": [{"name": "sway", "length": 2, "loop": true,
            "tracks": [{"property": "localPosition.x", "keys": [[0, 0], [2, 2]]}]}]})",
        "sway.json"));
    auto* offset = o->AddComponent<AnimatorOffset>();
    offset->initialStateId = "sway";
    offset->specificOffset = 0.25f;
    o->SetActive(true);
    EXPECT_EQ(animator->CurrentState(), "sway");
    // Checked before any Step: enabling alone has to place the state at its offset.
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.25f);
    Step();
    // A quarter of the 2 s state is 0.5 s, where the slide from 0 to 2 stands at 0.5. The Step
    // adds about 0.017 more, which the tolerance of 0.02 allows for.
    EXPECT_NEAR(o->GetTransform().LocalPosition().x, 0.5f, 0.02f); // a quarter into the 2-unit slide

    offset->randomOffset = true;
    // Seeding with the same number twice makes the component's draw on enabling repeat the value
    // taken here. Another random draw between the second Seed and the enabling would break the
    // match.
    engine::Random::Seed(3);
    float expected = engine::Random::Value();
    engine::Random::Seed(3);
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), expected);
}
