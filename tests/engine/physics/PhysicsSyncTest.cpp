#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class PhysicsSync : public EngineFixture {
protected:
    // Whether a query at `p` finds the box, asked twice (the second from the unchanged mirror).
    bool FoundAt(Vec2 p) {
        bool first = Physics2D::OverlapPoint(p) == box;
        bool again = Physics2D::OverlapPoint(p) == box;
        EXPECT_EQ(first, again);
        return first;
    }
    BoxCollider2D* box = nullptr;
};

} // namespace

// Queries skip the transform sync when nothing physics mirrors moved; every way a collider can
// move must still reach the shapes: its own transform, an ancestor's, a new parent's, a scale.
TEST_F(PhysicsSync, EveryWayAColliderMovesReachesTheQueries) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root);
    box = child->AddComponent<BoxCollider2D>();
    box->SetSize({0.2f, 0.2f});
    GameObject* elsewhere = GameObject::Create("Elsewhere"); // no physics below it yet
    elsewhere->GetTransform().SetPosition({5, 0});
    GameObject* unrelated = GameObject::Create("Unrelated");
    EXPECT_TRUE(FoundAt({0, 0}));

    const struct {
        const char* what;
        std::function<void()> move;
    } steps[] = {
        {"own local position", [&] { child->GetTransform().SetLocalPosition({1, 0}); }},
        {"ancestor position", [&] { root->GetTransform().SetPosition({0, 2}); }},
        {"ancestor rotation", [&] { root->GetTransform().SetRotation(90); }},
        {"an unrelated object moves", [&] { unrelated->GetTransform().SetPosition({9, 9}); }},
        {"reparented, world place kept", [&] { child->SetParent(elsewhere, true); }},
        {"the new parent moves", [&] { elsewhere->GetTransform().SetPosition({6, 0}); }},
        {"the new parent grows", [&] { elsewhere->GetTransform().SetLocalScale({2, 2}); }},
        {"unparented, local place kept", [&] { child->SetParent(nullptr, false); }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        Vec2 before = box->transform().Position();
        s.move();
        Vec2 now = box->transform().Position();
        EXPECT_TRUE(FoundAt(now)) << now.x << ", " << now.y;
        if ((now - before).Length() > 0.5f) {
            EXPECT_FALSE(FoundAt(before));
        }
    }
    // The steps did move it around.
    EXPECT_GT((box->transform().Position() - Vec2(0, 0)).Length(), 0.5f);
}

TEST_F(PhysicsSync, ABodyMovedByItsTransformIsFoundThere) {
    GameObject* o = GameObject::Create("Body");
    o->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    box = o->AddComponent<BoxCollider2D>();
    box->SetSize({0.2f, 0.2f});
    EXPECT_TRUE(FoundAt({0, 0}));
    o->GetTransform().SetPosition({-2, 1});
    EXPECT_TRUE(FoundAt({-2, 1}));
    EXPECT_FALSE(FoundAt({0, 0}));
}
