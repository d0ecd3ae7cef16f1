/*
 * Checks switching and selection on an interactable without running any cursor frames: the tests
 * call it directly and read the hooks back from the probe's log. Whether it counts as enabled is
 * read from its BoxCollider2D, which others may switch too, and CanEnable can block switching on
 * but not switching off.
 */
#include <gtest/gtest.h>

#include "tests/interaction/InteractionFixture.h"

using Calls = std::vector<std::string>;

namespace {
class InteractableTest : public InteractionFixture {};
} // namespace

TEST_F(InteractableTest, AVetoKeepsTheColliderAndRunsNoHookWhileSwitchingOffIsNeverVetoed) {
    ProbeInteractable* a = AddProbe("A", {0, 0});
    a->canEnable = false;
    auto* collider = a->gameObject().GetComponent<engine::BoxCollider2D>();
    collider->SetEnabled(false);
    a->SetCollisionEnabled(true);
    EXPECT_FALSE(collider->Enabled());
    EXPECT_EQ(TakeCalls(), Calls{});

    // Switched on through the collider, so no hook runs; canEnable is still false when the
    // interactable is then switched off.
    collider->SetEnabled(true);
    a->SetCollisionEnabled(false);
    EXPECT_FALSE(collider->Enabled());
    EXPECT_EQ(TakeCalls(), (Calls{"A:disabled"}));
}

TEST_F(InteractableTest, WithoutAColliderTheHooksStillRun) {
    engine::GameObject* o = engine::GameObject::Create("Bare");
    auto* probe = o->AddComponent<ProbeInteractable>();
    // AddProbe would add a collider, so the probe is made by hand and has to be given the log.
    probe->log = &calls;
    probe->SetCollisionEnabled(false);
    probe->SetCollisionEnabled(true);
    EXPECT_EQ(TakeCalls(), (Calls{"Bare:disabled", "Bare:enabled"}));
    // Enabled means an enabled collider, so without one the answer stays false even after the
    // enabled hook ran.
    EXPECT_FALSE(probe->CollisionEnabled());

    // A collider added later is found by the next switch.
    auto* collider = o->AddComponent<engine::BoxCollider2D>();
    probe->SetCollisionEnabled(false);
    EXPECT_FALSE(collider->Enabled());
}

TEST_F(InteractableTest, CollisionEnabledFollowsTheColliderWhoeverSwitchesIt) {
    ProbeInteractable* a = AddProbe("A", {0, 0});
    auto* collider = a->gameObject().GetComponent<engine::BoxCollider2D>();
    EXPECT_TRUE(a->CollisionEnabled());
    collider->SetEnabled(false);
    EXPECT_FALSE(a->CollisionEnabled());
    a->SetCollisionEnabled(true);
    EXPECT_TRUE(a->CollisionEnabled());
}

TEST_F(InteractableTest, SelectionEventsAreRaisedBeforeTheHooks) {
    ProbeInteractable* a = AddProbe("A", {0, 0});
    Interactable* seen = nullptr;
    a->SetCursorSelectStarted([&](Interactable* i) {
        seen = i;
        calls.push_back("event:started");
    });
    a->SetCursorSelectEnded([&](Interactable*) { calls.push_back("event:ended"); });
    a->CursorSelectStart();
    a->CursorSelectEnd();
    EXPECT_EQ(seen, a);
    EXPECT_EQ(TakeCalls(), (Calls{"event:started", "A:start", "event:ended", "A:end"}));
}

TEST_F(InteractableTest, SortOrderAddsTheAdjustment) {
    ProbeInteractable* a = AddProbe("A", {0, 0}, 3);
    a->SetSortOrderAdjustment(-1);
    EXPECT_EQ(a->SortOrder(), 2);
    EXPECT_TRUE(a->CollisionIs2D());
}
