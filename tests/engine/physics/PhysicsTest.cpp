/*
 * Drives the physics components through whole engine frames and checks what a game would see:
 * contact events, velocities, poses and query results. The fixture builds floors and balls and
 * advances one fixed step of 0.02 s per frame, so expected values can be worked out by hand from
 * step counts. ContactLog components collect the events as strings, which the tests compare in
 * order. Transform changes are expected to reach queries at once without a step, while bodies and
 * contact events need steps, and objects passed to Destroy are gone after a step.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Registry.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Turns each contact callback into a string naming the other object, so a test can compare the
// whole history at once. The flags beside it catch callbacks that come at the wrong time or on a
// destroyed component.
class ContactLog : public Component, public ContactListener2D {
public:
    std::vector<std::string> events; // "enter Floor", "exit Floor", "trigger Floor", "untrigger Floor"
    Vec2 lastNormal;
    bool calledInsideStep = false;
    static inline int ghostCalls = 0; // calls on a destroyed listener (it outlives no frame)
    bool destroyOther = false;

    void Note(const std::string& what) {
        // Box2D locks its world while stepping, and bodies cannot be created or destroyed then, so
        // callbacks have to come after the step. The flag stays set once one came too early.
        if (PhysicsWorld::Instance().World().IsLocked()) calledInsideStep = true;
        if (IsDestroyed()) ++ghostCalls;
        events.push_back(what);
    }
    void OnCollisionEnter2D(const Collision2D& c) override {
        Note("enter " + c.gameObject->Name());
        lastNormal = c.normal;
        if (destroyOther) Object::Destroy(c.gameObject);
    }
    void OnCollisionExit2D(const Collision2D& c) override { Note("exit " + c.gameObject->Name()); }
    // BodyObject is the object of the body the collider belongs to, so a collider on a child is
    // reported under the name of the parent that has the body.
    void OnTriggerEnter2D(Collider2D* other) override { Note("trigger " + other->BodyObject().Name()); }
    void OnTriggerExit2D(Collider2D* other) override { Note("untrigger " + other->BodyObject().Name()); }
};

class PhysicsTest : public EngineFixture {
protected:
    static constexpr double kStep = Time::kFixedDeltaTime; // one fixed step per frame

    void SetUp() override {
        EngineFixture::SetUp();
        // Gravity is static state, so each test sets it to the value the hand-worked falls rely
        // on, 9.81 downwards.
        Physics2D::SetGravity(PhysicsWorld::kDefaultGravity);
    }

    // Without a Rigidbody2D the box is static. The default is 10 wide and 1 high around the
    // origin, so its top is at y 0.5.
    GameObject* Floor(Vec2 at = {0, 0}, Vec2 size = {10, 1}) {
        GameObject* o = GameObject::Create("Floor");
        o->GetTransform().SetPosition(at);
        o->AddComponent<BoxCollider2D>()->SetSize(size);
        return o;
    }
    GameObject* Ball(const std::string& name, Vec2 at, float radius = 0.25f) {
        GameObject* o = GameObject::Create(name);
        o->GetTransform().SetPosition(at);
        o->AddComponent<Rigidbody2D>();
        o->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return o;
    }
    void Steps(int n) { Step(n, kStep); }
};

TEST_F(PhysicsTest, FallingBodyLandsOnFloorAndTheContactBeginsOnceAfterTheStep) {
    GameObject* floor = Floor();
    auto* floorLog = floor->AddComponent<ContactLog>();
    GameObject* ball = Ball("Ball", {0, 2});
    auto* ballLog = ball->AddComponent<ContactLog>();

    // The ball falls 1.25 until its centre is at 0.75, which takes about 0.5 s or 26 steps; the
    // remaining steps would show repeated or lost contacts while it rests.
    Steps(150); // 3 s: lands and comes to rest
    EXPECT_EQ(ballLog->events, std::vector<std::string>{"enter Floor"});
    EXPECT_EQ(floorLog->events, std::vector<std::string>{"enter Ball"});
    EXPECT_FALSE(ballLog->calledInsideStep);
    EXPECT_NEAR(ballLog->lastNormal.y, 1.0f, 1e-3f); // away from the floor, towards the ball
    EXPECT_NEAR(floorLog->lastNormal.y, -1.0f, 1e-3f);
    // Resting on top: the floor's top is at 0.5, the ball's radius 0.25.
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.75f, 0.02f);
    EXPECT_NEAR(ball->GetTransform().Position().x, 0.0f, 1e-4f);
}

TEST_F(PhysicsTest, ATriggerReportsEnterAndExitAndDoesNotStopTheBody) {
    GameObject* floor = Floor();
    floor->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* floorLog = floor->AddComponent<ContactLog>();
    GameObject* ball = Ball("Ball", {0, 2});
    auto* ballLog = ball->AddComponent<ContactLog>();

    // 2 s of free fall is almost 20 units, enough to enter the box and leave it again.
    Steps(100);
    EXPECT_EQ(ballLog->events, (std::vector<std::string>{"trigger Floor", "untrigger Floor"}));
    EXPECT_EQ(floorLog->events, (std::vector<std::string>{"trigger Ball", "untrigger Ball"}));
    EXPECT_LT(ball->GetTransform().Position().y, -1.0f);
}

TEST_F(PhysicsTest, ForceActsForOneStepAndImpulseAtOnce) {
    struct Case {
        ForceMode2D mode;
        bool withCollider;
        float atOnce;    // velocity before any step
        float afterStep; // and after two steps
    };
    // Mass 2: a force of 10 for one step of 0.02 s gives 0.1; an impulse of 10 gives 5.
    const Case cases[] = {
        {ForceMode2D::Force, false, 0.0f, 0.1f},
        {ForceMode2D::Force, true, 0.0f, 0.1f},
        {ForceMode2D::Impulse, false, 5.0f, 5.0f},
        {ForceMode2D::Impulse, true, 5.0f, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode == ForceMode2D::Force ? "force" : "impulse") + (c.withCollider ? " with collider" : ""));
        GameObject* o = GameObject::Create("Body");
        auto* rb = o->AddComponent<Rigidbody2D>();
        if (c.withCollider) o->AddComponent<BoxCollider2D>()->SetSize({0.3f, 0.7f});
        // Set after the collider was added: the results must be the same with and without a shape,
        // so the mass given here counts rather than one derived from the shape's area.
        rb->SetMass(2);
        rb->SetGravityScale(0);
        rb->AddForce({10, 0}, c.mode);
        EXPECT_NEAR(rb->Velocity().x, c.atOnce, 1e-5f);
        // Two steps, not one: a force that lasted beyond its step would give 0.2 after the second
        // instead of 0.1.
        Steps(2);
        EXPECT_NEAR(rb->Velocity().x, c.afterStep, 1e-5f);
        EXPECT_NEAR(rb->Velocity().y, 0.0f, 1e-6f);
        Object::Destroy(o);
        Steps(1);
    }
}

TEST_F(PhysicsTest, GravityScaleZeroStaysWhereItIsAndOneFalls) {
    GameObject* still = Ball("Still", {-3, 5});
    still->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    GameObject* falling = Ball("Falling", {3, 5});
    Steps(50); // 1 s
    EXPECT_EQ(still->GetTransform().Position(), Vec2(-3, 5));
    EXPECT_EQ(still->GetComponent<Rigidbody2D>()->Velocity(), Vec2());
    // 50 steps of 0.02 s at 9.81 add up to 9.81; the fall is about 5 units, from y 5 to around 0.
    EXPECT_NEAR(falling->GetComponent<Rigidbody2D>()->Velocity().y, -9.81f, 1e-3f);
    EXPECT_LT(falling->GetTransform().Position().y, 0.5f);
}

TEST_F(PhysicsTest, DisabledColliderIsNeitherFoundNorHit) {
    GameObject* floor = Floor();
    auto* box = floor->GetComponent<BoxCollider2D>();
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), box);
    box->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), nullptr);
    EXPECT_FALSE(box->HasShapes());

    GameObject* ball = Ball("Ball", {0, 2});
    auto* log = ball->AddComponent<ContactLog>();
    Steps(50);
    EXPECT_TRUE(log->events.empty());
    EXPECT_LT(ball->GetTransform().Position().y, -1.0f);

    box->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), box);
    // Inactive objects are out of the world as well.
    floor->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), nullptr);
}

TEST_F(PhysicsTest, PointQueriesKeepToTheirLayers) {
    GameObject* button = Floor({0, 0}, {2, 2});
    button->SetName("Button");
    button->SetLayer(Layers::NameToLayer("UI"));
    GameObject* blocker = Floor({0, 0}, {4, 4});
    blocker->SetName("Blocker");
    blocker->SetLayer(Layers::NameToLayer("NonInteractable"));
    auto* buttonBox = button->GetComponent<BoxCollider2D>();
    auto* blockerBox = blocker->GetComponent<BoxCollider2D>();

    // The button covers -1 to 1 and the blocker -2 to 2, so (0.5, 0.5) lies in both and (1.5, 1.5)
    // in the blocker alone.
    EXPECT_EQ(Physics2D::OverlapPointAll({0.5f, 0.5f}), (std::vector<Collider2D*>{buttonBox, blockerBox}));
    EXPECT_EQ(Physics2D::OverlapPointAll({0.5f, 0.5f}, Layers::Mask({"UI"})), std::vector<Collider2D*>{buttonBox});
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}, Layers::Mask({"NonInteractable"})), blockerBox);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f}, Layers::Mask({"UI"})), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}, Layers::Mask({"Default"})), nullptr);
    // The cursor's zero-length cast finds the same colliders.
    auto hits = Physics2D::RaycastAll({0.5f, 0.5f}, {0, 0}, 1000, ~Layers::Mask({"NonInteractable"}));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, buttonBox);

    // A layer changed by code counts at once.
    button->SetLayer(0);
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}, Layers::Mask({"UI"})), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}, Layers::Mask({"Default"})), buttonBox);
}

TEST_F(PhysicsTest, DestroyedObjectsGetNoDeliveries) {
    GameObject* floor = Floor();
    auto* floorLog = floor->AddComponent<ContactLog>();
    floorLog->destroyOther = true;
    GameObject* a = Ball("A", {-1, 1});
    GameObject* b = Ball("B", {1, 1});
    a->AddComponent<ContactLog>();
    b->AddComponent<ContactLog>();
    // A Ref compares equal to null once its object is destroyed, where a raw pointer would dangle.
    Ref<GameObject> aRef(a), bRef(b);
    ContactLog::ghostCalls = 0;

    Steps(60);
    EXPECT_EQ(aRef, nullptr);
    EXPECT_EQ(bRef, nullptr);
    ASSERT_EQ(floorLog->events.size(), 2u);
    EXPECT_EQ(ContactLog::ghostCalls, 0);

    // Destroyed while resting on the floor: the contact's end is dropped, not delivered to a ghost.
    floorLog->destroyOther = false;
    GameObject* c = Ball("C", {0, 1});
    c->AddComponent<ContactLog>();
    Steps(60);
    ASSERT_EQ(floorLog->events.back(), "enter C");
    Object::Destroy(c);
    Steps(5);
    EXPECT_EQ(floorLog->events.back(), "enter C");
    // The dropped end must also leave the queue, not wait there for a later frame.
    EXPECT_EQ(PhysicsWorld::Instance().PendingEventCount(), 0u);

    // And the floor going away under a resting ball.
    GameObject* d = Ball("D", {0, 1});
    auto* dLog = d->AddComponent<ContactLog>();
    Steps(60);
    Object::Destroy(floor);
    Steps(30);
    EXPECT_EQ(dLog->events, std::vector<std::string>{"enter Floor"});
    EXPECT_EQ(ContactLog::ghostCalls, 0);
    // Box2D can put a resting body to sleep, so falling shows that losing the floor left the ball
    // awake.
    EXPECT_LT(d->GetTransform().Position().y, 0.0f);
}

TEST_F(PhysicsTest, TransformsSyncBothWays) {
    // Out: a dynamic body writes its pose to its object, also below a moved parent.
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform().SetPosition({5, 0});
    GameObject* ball = Ball("Ball", {5, 3});
    // Passing true keeps the world position, so the local one becomes (0, 3) below the parent at x
    // 5.
    ball->SetParent(parent, true);
    Steps(10);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    EXPECT_EQ(ball->GetTransform().Position(), rb->Position());
    EXPECT_LT(rb->Position().y, 3.0f);
    EXPECT_NEAR(ball->GetTransform().LocalPosition().x, 0.0f, 1e-5f);

    // In: code moving a body's object teleports the body.
    ball->GetTransform().SetPosition({-2, 10});
    Steps(1);
    EXPECT_NEAR(rb->Position().x, -2.0f, 1e-5f);
    // One step lets the ball fall again, but by less than 0.1: even with the speed of the ten
    // earlier steps kept it is about 11 x 0.196 x 0.02, or 0.043.
    EXPECT_GT(rb->Position().y, 9.9f);

    // In: a static collider moved and turned by code is found where it is now.
    GameObject* wall = Floor({0, 0}, {1, 4});
    wall->GetTransform().SetPosition({20, 0});
    // The wall is 1 by 4, reaching 0.5 sideways and 2 up and down from its centre. No step runs
    // between the changes and the queries, so the queries themselves must pick up the transform.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 1.5f}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({20, 1.5f}), nullptr);
    wall->GetTransform().SetRotation(90);
    // Turned by 90 degrees it reaches 2 along x and 0.5 along y: (20, 1.5) is now outside and
    // (21.5, 0) inside.
    EXPECT_EQ(Physics2D::OverlapPoint({20, 1.5f}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({21.5f, 0}), nullptr);
    // Scale is shape: doubling the object doubles its box.
    wall->GetTransform().SetLocalScale({2, 2});
    // The reach along x grows from 2 to 4, so the wall now ends at 24.
    EXPECT_NE(Physics2D::OverlapPoint({23.5f, 0}), nullptr);

    // A kinematic body moved to a target arrives there after the step, at rest.
    GameObject* paddle = GameObject::Create("Paddle");
    auto* kin = paddle->AddComponent<Rigidbody2D>();
    kin->SetBodyType(RigidbodyType2D::Kinematic);
    paddle->AddComponent<BoxCollider2D>();
    kin->MovePosition({1, 2});
    Steps(1);
    EXPECT_NEAR(paddle->GetTransform().Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(paddle->GetTransform().Position().y, 2.0f, 1e-4f);
    // Zero velocity matters: a kinematic body left with any would drift on past the target in
    // later steps.
    EXPECT_EQ(kin->Velocity(), Vec2());
}

TEST_F(PhysicsTest, ColliderBelowABodyBelongsToItUntilDetached) {
    Floor();
    GameObject* ball = GameObject::Create("Ball");
    ball->GetTransform().SetPosition({0, 2});
    ball->AddComponent<Rigidbody2D>();
    auto* ballLog = ball->AddComponent<ContactLog>();
    // The body is on the parent and the only collider on the child, so the child's shape becomes
    // part of the parent's body.
    GameObject* target = GameObject::Create("Catch Target", ball);
    auto* shape = target->AddComponent<CircleCollider2D>();
    auto* targetLog = target->AddComponent<ContactLog>();
    GameObject* other = GameObject::Create("Watcher");
    other->GetTransform().SetPosition({0, -0.4f}); // inside the floor: only the floor matters
    EXPECT_EQ(shape->AttachedRigidbody(), ball->GetComponent<Rigidbody2D>());
    EXPECT_EQ(&shape->BodyObject(), ball);

    Steps(100);
    // Both the collider's object and the body's object hear of it.
    EXPECT_EQ(ballLog->events, std::vector<std::string>{"enter Floor"});
    EXPECT_EQ(targetLog->events, std::vector<std::string>{"enter Floor"});
    Vec2 rest = target->GetTransform().Position();
    // Floor top 0.5 plus the circle's default radius of 0.5.
    EXPECT_NEAR(rest.y, 1.0f, 0.02f);

    // Detached, it stands on its own: the query names it, not the ball.
    target->SetParent(nullptr, true);
    Collider2D* hit = Physics2D::OverlapPoint(rest);
    ASSERT_EQ(hit, shape);
    EXPECT_EQ(shape->AttachedRigidbody(), nullptr);
    EXPECT_EQ(&hit->BodyObject(), target);
}

TEST_F(PhysicsTest, TemplateCopyKeepsItsMassForTheThrow) {
    GameObject* templ = GameObject::Create("Ball");
    templ->SetActive(false);
    for (const char* type : {"Rigidbody2D", "CircleCollider2D"}) {
        auto made = ComponentRegistry::Create(type);
        ASSERT_NE(made, nullptr) << type;
        templ->AddComponent(std::move(made));
    }
    templ->GetComponent<Rigidbody2D>()->SetMass(0.2f);
    templ->GetComponent<CircleCollider2D>()->SetRadius(0.1f);

    GameObject* copy = GameObject::Instantiate(*templ);
    copy->SetActive(true);
    copy->GetTransform().SetPosition({0, 1});
    auto* rb = copy->GetComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_FLOAT_EQ(rb->Mass(), 0.2f);
    // No mode is given, so this relies on Force being the default: as an impulse, 200 on 0.2 kg
    // would give 1000 instead of 20.
    rb->AddForce({0, 200});
    Steps(1);
    // 200 N for 0.02 s on 0.2 kg, less one step of gravity.
    EXPECT_NEAR(rb->Velocity().y, 20.0f - 9.81f * 0.02f, 1e-3f);
    // The step updates the velocity first and moves the body with the new one, so the height
    // gained is about 19.8 x 0.02, or 0.396.
    EXPECT_NEAR(copy->GetTransform().Position().y, 1.0f + rb->Velocity().y * 0.02f, 1e-3f);
}

TEST_F(PhysicsTest, ShapesOfEveryKind) {
    // An L: the notch at the top right is outside.
    GameObject* l = GameObject::Create("L");
    auto* poly = l->AddComponent<PolygonCollider2D>();
    // The outline is concave while a single Box2D polygon is always convex, so it takes more than
    // one of them to cover the L.
    poly->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 1.5f}), poly);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.5f}), poly);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f}), nullptr);
    // Clockwise outlines work the same.
    poly->SetPoints({{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}});
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.5f}), poly);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f}), nullptr);

    GameObject* circle = GameObject::Create("Circle");
    circle->GetTransform().SetPosition({10, 0});
    auto* c = circle->AddComponent<CircleCollider2D>();
    c->SetOffset({1, 0});
    // The offset puts the centre at x 11, and the default radius of 0.5 makes the circle span 10.5
    // to 11.5.
    EXPECT_EQ(Physics2D::OverlapPoint({11.4f, 0}), c);
    EXPECT_EQ(Physics2D::OverlapPoint({10.4f, 0}), nullptr);
    // From x 10 a radius of 0.6 reaches 10.6 and touches the circle, while 0.4 stops at 10.4, just
    // short of it.
    EXPECT_EQ(Physics2D::OverlapCircle({10.0f, 0}, 0.6f), c);
    EXPECT_EQ(Physics2D::OverlapCircle({10.0f, 0}, 0.4f), nullptr);

    // An edge has no inside but stops a ball.
    GameObject* ground = GameObject::Create("Floor");
    ground->GetTransform().SetPosition({-20, 0});
    ground->AddComponent<EdgeCollider2D>()->SetPoints({{-3, 0}, {3, 0}});
    EXPECT_EQ(Physics2D::OverlapPoint({-20, 0}), nullptr);
    GameObject* ball = Ball("Ball", {-20, 2});
    auto* log = ball->AddComponent<ContactLog>();
    Steps(100);
    EXPECT_EQ(log->events, std::vector<std::string>{"enter Floor"});
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.25f, 0.02f);
    RaycastHit2D down = Physics2D::Raycast({-20, 5}, {0, -1});
    ASSERT_TRUE(down);
    // The ball rests on the edge with its top at 0.5, so the ray meets it first, after 4.5.
    EXPECT_EQ(down.collider, ball->GetComponent<CircleCollider2D>());
    EXPECT_NEAR(down.distance, 5.0f - 0.5f, 0.03f);
}

TEST_F(PhysicsTest, MalformedShapesAreReportedAndLeftOut) {
    LogCapture log;
    GameObject* o = GameObject::Create("Flat");
    auto* box = o->AddComponent<BoxCollider2D>();
    // Zero width leaves no area to build a shape from. The collider stays on the object but empty,
    // and the error names the object so the content can be found.
    box->SetSize({0, 1});
    EXPECT_FALSE(box->HasShapes());
    EXPECT_TRUE(log.AnyErrorContains("Flat"));
    EXPECT_TRUE(log.AnyErrorContains("malformed"));
    auto* line = o->AddComponent<PolygonCollider2D>();
    line->SetPoints({{0, 0}, {1, 1}, {2, 2}});
    EXPECT_FALSE(line->HasShapes());
    auto* dot = o->AddComponent<CircleCollider2D>();
    dot->SetRadius(0);
    EXPECT_FALSE(dot->HasShapes());
    // A body made only of them still falls.
    auto* rb = o->AddComponent<Rigidbody2D>();
    Steps(5);
    EXPECT_LT(rb->Velocity().y, 0.0f);
}

// Scene data reaches the components through their registered fields.
TEST_F(PhysicsTest, RegisteredFieldsReadSceneValues) {
    // A minimal loader: deferred work runs at once because no later pass follows, references
    // resolve to null, and a rejected value is thrown so the test can read the message.
    struct Context : LoadContext {
        void Defer(std::function<void()> fn) override { fn(); }
        GameObject* ResolveObject(const nlohmann::json&, const std::string&) override { return nullptr; }
        std::shared_ptr<void> LoadAsset(std::type_index, const nlohmann::json&, const std::string&) override { return nullptr; }
        void Raise(const nlohmann::json&, const std::string& message) override { throw std::runtime_error(message); }
    } ctx;
    GameObject* o = GameObject::Create("Ball");
    // Fields are loaded while the object is inactive, and activation further down brings the
    // finished values into the world.
    o->SetActive(false);
    auto* rb = static_cast<Rigidbody2D*>(o->AddComponent(ComponentRegistry::Create("Rigidbody2D")));
    auto* box = static_cast<BoxCollider2D*>(o->AddComponent(ComponentRegistry::Create("BoxCollider2D")));
    const TypeInfo* rbType = ComponentRegistry::Find("Rigidbody2D");
    const TypeInfo* boxType = ComponentRegistry::Find("BoxCollider2D");
    ASSERT_TRUE(rbType && boxType);
    auto load = [&](const TypeInfo* t, Component* c, const char* field, const nlohmann::json& v) {
        const FieldInfo* f = t->FindField(field);
        // The assertion returns from the lambda only: a missing field fails the test and skips
        // this load, and the lines after the call still run.
        ASSERT_NE(f, nullptr) << field;
        f->load(c, v, ctx);
    };
    load(rbType, rb, "bodyType", "Kinematic");
    load(rbType, rb, "mass", 0.2);
    load(rbType, rb, "gravityScale", 0);
    load(boxType, box, "size", nlohmann::json::array({2, 3}));
    load(boxType, box, "isTrigger", true);
    EXPECT_EQ(rb->BodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(rb->Mass(), 0.2f);
    EXPECT_EQ(box->Size(), Vec2(2, 3));
    EXPECT_TRUE(box->IsTrigger());
    try {
        load(rbType, rb, "bodyType", "Floating");
        FAIL() << "an unknown body type was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Dynamic, Kinematic, Static"), std::string::npos) << e.what();
    }
    o->SetActive(true);
    // Size 2 by 3 reaches 1 and 1.5 from the centre, so this point lies just inside the corner.
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 1.4f}), box);
}

} // namespace
