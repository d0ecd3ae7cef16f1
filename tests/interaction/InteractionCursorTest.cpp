#include <gtest/gtest.h>

#include "engine/render/RenderTexture.h"
#include "engine/scene/Object.h"
#include "tests/interaction/InteractionFixture.h"

using engine::Vec2;
using Calls = std::vector<std::string>;

namespace {

class InteractionCursorTest : public InteractionFixture {};

// A competes with orderA + adjustA, B with orderB alone: in the adjustment case 3 - 2 = 1 loses to
// 2.
struct PickCase {
    const char* what;
    int orderA, adjustA;
    const char* layerA;
    int orderB;
    const char* layerB;
    const char* picked; // "" for none
};

} // namespace

// A and B overlap at the origin; what lies on top decides which one the cursor takes.
TEST_F(InteractionCursorTest, PicksTheGreatestSortOrderOffTheExcludedLayers) {
    const PickCase cases[] = {
        {"greater order wins", 5, 0, "Default", 2, "Default", "A"},
        {"order of the later one wins", 2, 0, "Default", 5, "Default", "B"},
        {"adjustment counts", 3, -2, "Default", 2, "Default", "B"},
        {"negative orders", -1, 0, "Default", -4, "Default", "A"},
        {"excluded layer is never picked", 9, 0, "NonInteractable", 1, "Default", "B"},
        {"the one beneath an excluded one", 1, 0, "Default", 9, "NonInteractable", "A"},
        {"both excluded", 1, 0, "NonInteractable", 2, "NonInteractable", ""},
        {"other layers are picked", 1, 0, "Buttons", 0, "Default", "A"},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.what);
        ProbeInteractable* a = AddProbe("A", {0, 0}, c.orderA, {0.4f, 0.4f}, c.layerA);
        a->SetSortOrderAdjustment(c.adjustA);
        ProbeInteractable* b = AddProbe("B", {0.1f, 0}, c.orderB, {0.4f, 0.4f}, c.layerB);
        // A spans x from -0.2 to 0.2 and B from -0.1 to 0.3, so 0.05 lies in both and the position
        // alone decides nothing.
        Interactable2D* picked = cursor->PickAt({0.05f, 0}, cursor->PickMask());
        EXPECT_EQ(picked ? picked->gameObject().Name() : std::string(), c.picked);

        FrameAt({0.05f, 0});
        EXPECT_EQ(cursor->CurrentInteractable(), picked);
        engine::Object::Destroy(&a->gameObject());
        engine::Object::Destroy(&b->gameObject());
        Step();
        calls.clear();
    }
}

TEST_F(InteractionCursorTest, OnlyTheTopmostGetsEnterStayAndSelections) {
    AddProbe("Low", {0, 0}, 2);
    AddProbe("High", {0, 0}, 5);
    FrameAt({0, 0});
    Press();
    Release();
    // Three frames: enter and stay, then stay and start, then stay and end. Stay comes before the
    // selection in the same frame, and Low hears nothing.
    EXPECT_EQ(TakeCalls(), (Calls{"High:enter", "High:stay", "High:stay", "High:start", "High:stay", "High:end"}));
}

TEST_F(InteractionCursorTest, MovingStraightFromOneToAnotherExitsEntersAndStaysInOneFrame) {
    AddProbe("A", {-0.5f, 0});
    AddProbe("B", {0.5f, 0});
    FrameAt({-0.5f, 0});
    TakeCalls();
    FrameAt({0.5f, 0});
    EXPECT_EQ(TakeCalls(), (Calls{"A:exit", "B:enter", "B:stay"}));
    FrameAt({0, 0.8f});
    EXPECT_EQ(TakeCalls(), (Calls{"B:exit"}));
    EXPECT_EQ(cursor->CurrentInteractable(), nullptr);
}

TEST_F(InteractionCursorTest, AGoneOrSwitchedOffInteractableGetsNoExit) {
    ProbeInteractable* a = AddProbe("A", {0, 0});
    FrameAt({0, 0});
    a->SetCollisionEnabled(false);
    // Drops the A:disabled that the switch itself logged, leaving what the cursor does.
    TakeCalls();
    Step(2);
    EXPECT_EQ(TakeCalls(), Calls{});
    EXPECT_EQ(cursor->CurrentInteractable(), nullptr);
    a->SetCollisionEnabled(true);
    Step();
    EXPECT_EQ(TakeCalls(), (Calls{"A:enabled", "A:enter", "A:stay"}));

    engine::Object::Destroy(&a->gameObject());
    Step(2);
    EXPECT_EQ(TakeCalls(), Calls{});
    EXPECT_EQ(cursor->CurrentInteractable(), nullptr);
}

TEST_F(InteractionCursorTest, SelectionsGoToWhatIsUnderTheCursorAtEachEdge) {
    AddProbe("A", {-0.5f, 0});
    AddProbe("B", {0.5f, 0});
    FrameAt({-0.5f, 0});
    Press();
    FrameAt({0.5f, 0});
    Release();
    Calls got = TakeCalls();
    // The button stays down through the move, so A gets a start without an end and B an end
    // without a start. Hooks cannot count on the two coming in pairs.
    EXPECT_EQ(got, (Calls{"A:enter", "A:stay", "A:stay", "A:start", "A:exit", "B:enter", "B:stay", "B:stay", "B:end"}));

    // Released over nothing: nobody is selected.
    Press();
    FrameAt({0, 0.8f});
    Release();
    EXPECT_EQ(TakeCalls(), (Calls{"B:stay", "B:start", "B:exit"}));
}

// A quick tap (a touchpad, a synthetic click) brings the press and its release in one frame.
TEST_F(InteractionCursorTest, DownAndUpInOneFrameSelectAndReleaseThePressedOne) {
    ProbeInteractable* back = AddProbe("Back", {0, 0}, 1);
    ProbeInteractable* front = AddProbe("Front", {0, 0}, 2);
    FrameAt({0, 0});
    TakeCalls();
    const auto tap = [&] {
        // Both edges arrive before the engine runs, so the button is up again when the cursor
        // looks; it has to go by the edges, not by the held state.
        Frame([] {
            engine::Input::FeedPointerButton(true);
            engine::Input::FeedPointerButton(false);
        });
    };
    tap();
    ASSERT_FALSE(engine::Input::PointerHeld());
    EXPECT_TRUE(engine::Input::PointerDownClaimed());
    EXPECT_EQ(TakeCalls(), (Calls{"Front:stay", "Front:start", "Front:end"}));

    // A press that destroys its target (a caught ball) releases nothing, not what lay behind it.
    front->SetCursorSelectStarted([](Interactable* i) { engine::Object::Destroy(&i->gameObject()); });
    // The event destroys Front before its hook runs, and Front:start is still logged, so the
    // object lives on until the call is over. Back gets no end in this frame.
    tap();
    EXPECT_EQ(TakeCalls(), (Calls{"Front:stay", "Front:start"}));
    Step();
    EXPECT_EQ(TakeCalls(), (Calls{"Back:enter", "Back:stay"}));
    (void)back;
}

TEST_F(InteractionCursorTest, PullStrengthIsHeldBetweenZeroAndOne) {
    // The cursor stands at pointer + strength * (pull point - pointer), with strength held to
    // 0..1. For 0.5, x is 0.3 - 0.25 = 0.05 and y is 0.3 - 0.05 = 0.25.
    const struct {
        float strength;
        Vec2 expected;
    } cases[] = {{0, {0.3f, 0.3f}}, {-2, {0.3f, 0.3f}}, {0.5f, {0.05f, 0.25f}}, {1, {-0.2f, 0.2f}}, {7, {-0.2f, 0.2f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strength);
        cursor->SetCursorPullPoint({-0.2f, 0.2f}, c.strength);
        FrameAt({0.3f, 0.3f});
        Vec2 p = cursor->transform().Position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-4);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4);
    }
    cursor->ResetPullPoint();
    FrameAt({0.3f, 0.3f});
    EXPECT_NEAR(cursor->transform().Position().x, 0.3f, 1e-4);
}

// A picture drawn into a small texture and shown in part of the window: the pointer goes through
// the rectangle where it is shown, so the cursor finds what is drawn under the pointer.
TEST_F(InteractionCursorTest, ThePointerGoesThroughWhereThePictureIsShown) {
    camera->SetTargetTexture(engine::RenderTexture::Create(320, 180));
    // 180 rows show 1.8 units, so 100 pixels make a unit. World x 1.5 is 0.5 right of the camera:
    // 160 + 50 = 210; world y -0.2 gives 90 - 20 = 70.
    camera->transform().SetPosition({1, 0});
    // Shown three times its size, 60 pixels in from the left and 10 up.
    engine::Picking::SetPointerMapping({1.0f / 3, 1.0f / 3}, {-20, -10.0f / 3});
    // The mapping scales a screen point and then shifts it into the target: 690 / 3 - 20 = 210 and
    // 220 / 3 - 10 / 3 = 70.
    AddProbe("A", {1.5f, -0.2f}, 0, {0.1f, 0.1f});

    // Target pixel (210, 70) is world (1.5, -0.2): screen ((210 + 20) * 3, (70 + 10/3) * 3).
    Frame([] { engine::Input::FeedPointerPosition({690, 220}); });
    Vec2 p = cursor->transform().Position();
    EXPECT_NEAR(p.x, 1.5f, 1e-3);
    EXPECT_NEAR(p.y, -0.2f, 1e-3);
    EXPECT_EQ(TakeCalls(), (Calls{"A:enter", "A:stay"}));

    // The same through the engine's own way back, which a script's click uses.
    auto screen = engine::Picking::WorldToScreen(*camera, {1.5f, -0.2f});
    ASSERT_TRUE(screen.has_value());
    EXPECT_NEAR(screen->x, 690, 1e-2);
    EXPECT_NEAR(screen->y, 220, 1e-2);
}

TEST_F(InteractionCursorTest, DisablingInputExitsOnceAndBlocksEverythingUntilLifted) {
    ProbeInteractable* a = AddProbe("A", {0, 0});
    FrameAt({0, 0});
    TakeCalls();
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    cursor->DisableInput.Add(holder);
    // Three frames with the pointer on A that would otherwise bring stays and selections; all they
    // may leave is the single exit.
    Press();
    Release();
    FrameAt({0.01f, 0});
    EXPECT_EQ(TakeCalls(), (Calls{"A:exit"}));
    EXPECT_EQ(cursor->CurrentInteractable(), nullptr);

    // A destroyed holder lets go by itself.
    engine::Object::Destroy(holder);
    // No new input is fed: the pointer still rests at 0.01, inside A, and that is enough to enter
    // it again.
    Step();
    EXPECT_EQ(TakeCalls(), (Calls{"A:enter", "A:stay"}));
    EXPECT_EQ(cursor->CurrentInteractable(), a);
}

// The cursor's sprite on a child of the cursor, as the scene data builds it; gives its object.
engine::GameObject* AddDisplayer(InteractionCursor* cursor) {
    auto* sprite = engine::GameObject::Create("Sprite", &cursor->gameObject());
    auto* displayer = sprite->AddComponent<CursorDisplayer>();
    displayer->spriteRenderer = sprite->AddComponent<engine::SpriteRenderer>();
    cursor->displayer = displayer;
    return sprite;
}

TEST_F(InteractionCursorTest, HidingStopsTheCursorAndShowingBringsItBackAtOnce) {
    engine::GameObject* sprite = AddDisplayer(cursor);
    AddProbe("A", {0.5f, 0});
    FrameAt({0, 0});

    engine::GameObject* holder = engine::GameObject::Create("Holder");
    cursor->HideCursor.Add(holder);
    FrameAt({0.5f, 0});
    EXPECT_FALSE(sprite->ActiveInHierarchy());
    EXPECT_NEAR(cursor->transform().Position().x, 0, 1e-4);
    EXPECT_EQ(TakeCalls(), Calls{});

    cursor->HideCursor.Remove(holder);
    Step();
    EXPECT_TRUE(sprite->ActiveInHierarchy());
    EXPECT_NEAR(cursor->transform().Position().x, 0.5f, 1e-4);
    EXPECT_EQ(TakeCalls(), (Calls{"A:enter", "A:stay"}));
}

TEST_F(InteractionCursorTest, AfterATouchTheSpriteHidesButTheCursorStillPicks) {
    engine::GameObject* sprite = AddDisplayer(cursor);
    AddProbe("A", {0.5f, 0});
    FrameAt({0, 0});

    engine::Input::FeedTouch(true);
    FrameAt({0.5f, 0});
    EXPECT_FALSE(sprite->ActiveInHierarchy());
    EXPECT_EQ(TakeCalls(), (Calls{"A:enter", "A:stay"}));

    engine::Input::FeedTouch(false); // the mouse moves again
    FrameAt({0.5f, 0});
    EXPECT_TRUE(sprite->ActiveInHierarchy());
}

// A finger picks within a margin around each area: the nearer of two wins, and what lies under
// the finger keeps it unless one sorted above it is near; a mouse picks exact areas only.
TEST_F(InteractionCursorTest, ATouchPicksWithLargerAreasAndTheNearestWins) {
    const float m = InteractionCursor::TOUCH_MARGIN;
    auto* left = AddProbe("Left", {-0.3f, 0}, 0, {0.24f, 0.24f});   // right edge at -0.18
    auto* right = AddProbe("Right", {0.06f, 0}, 0, {0.24f, 0.24f}); // left edge at -0.06
    auto* ball = AddProbe("Ball", {0.6f, 0}, 10, {0.24f, 0.24f});   // from 0.48
    AddProbe("Floor", {0.6f, -0.3f}, 0, {2.0f, 0.36f});           // top at -0.12
    const uint32_t mask = cursor->PickMask();
    const struct {
        engine::Vec2 at;
        bool touch;
        Interactable2D* picked;
    } cases[] = {
        {{-0.18f + m * 0.9f, 0}, true, left},
        {{-0.18f + m * 0.9f, 0}, false, nullptr},
        {{-0.16f, 0}, true, left},  // 0.02 from Left, 0.1 from Right
        {{-0.08f, 0}, true, right}, // 0.1 from Left, 0.02 from Right
        {{-0.3f, 0.12f + m * 1.2f}, true, nullptr},
        {{0.6f, -0.12f - m * 0.5f}, true, ball},   // the floor lies under, the ball above it is near
        {{0.2f, -0.12f - m * 0.5f}, true, nullptr}, // Right, sorted no higher than the floor, loses
    };
    for (const auto& c : cases) {
        Interactable2D* found = c.touch ? cursor->TouchPickAt(c.at, mask) : cursor->PickAt(c.at, mask);
        Interactable2D* floor = cursor->PickAt({0.6f, -0.3f}, mask);
        EXPECT_EQ(found, c.picked ? c.picked : (c.at.y < -0.12f ? floor : nullptr)) << c.at.x << "," << c.at.y;
    }
}

TEST_F(InteractionCursorTest, AForcedTypeStaysUntilCleared) {
    EXPECT_EQ(cursor->CursorType(), CursorType::Default);
    cursor->ForceCursorType(CursorType::NUM_CURSOR_TYPES);
    cursor->SetCursorType(CursorType::Default);
    Step();
    EXPECT_TRUE(cursor->CursorTypeIsForced());
    EXPECT_EQ(cursor->CursorType(), CursorType::NUM_CURSOR_TYPES);
    cursor->ClearForcedCursorType();
    // Clearing lifts the force but not yet the type; the next frame brings Default back.
    EXPECT_EQ(cursor->CursorType(), CursorType::NUM_CURSOR_TYPES);
    Step();
    EXPECT_EQ(cursor->CursorType(), CursorType::Default);
}
