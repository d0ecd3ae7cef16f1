/*
 * Exercises the scene system: component hooks, object lifetime, scene loading, lookup by path,
 * transforms and cloning. Most components defined here append to the shared calls vector from
 * their hooks, and tests compare it with the exact order they expect; SetUp empties it before each
 * test. Tests move time on with Step or StepSeconds, so a check before such a call shows what took
 * effect at once, and a check after it shows what waited for the frame. Ref handles are used
 * throughout to tell whether an object is still alive without touching its memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/diag/Trace.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/ObjectTable.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Hook log in call order. Recorder builds its entries from its tag, as in "r.Update", while the
// service components further down use the name of their object.
std::vector<std::string> calls;

class Recorder : public Component {
public:
    // Only Update is overridden below, so the Late and Fixed ticks leave no entry in calls.
    Recorder() { SetTicks(Tick::Update | Tick::Late | Tick::Fixed); }
    // On an active object Awake and OnEnable run inside AddComponent, before a test can change the
    // tag, so those two entries still say "r" for a recorder that is renamed afterwards.
    std::string tag = "r";
    bool throwInUpdate = false;
    // Never reset, so a test must compare it with a value read beforehand and not with a fixed
    // count.
    static inline int destructed = 0;
    ~Recorder() override { ++destructed; }
    void Awake() override { calls.push_back(tag + ".Awake"); }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void Update() override {
        calls.push_back(tag + ".Update");
        // The entry is logged before the throw, so a throwing update still shows in calls.
        if (throwInUpdate) throw std::runtime_error("boom");
    }
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

// Holds a reference into the cloned tree, one out of it and one to a component, so the clone test
// can see which of them are remapped.
class Linker : public Component {
public:
    Ref<GameObject> inside;
    Ref<GameObject> outside;
    Ref<Recorder> recorder;
    int value = 0;
};

// The names and member pointers given here let the clone test create a Linker by name and find its
// field values in the copy.
BUDDY_REGISTER_COMPONENT(Linker, t) {
    t.Field("inside", &Linker::inside).Field("outside", &Linker::outside).Field("recorder", &Linker::recorder).Field("value", &Linker::value);
}
BUDDY_REGISTER_COMPONENT(Recorder, t) { t.Field("tag", &Recorder::tag); }

class SceneTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        calls.clear();
    }
};

} // namespace

TEST_F(SceneTest, LifecycleRunsInOrderAndStartWaitsForTheFrame) {
    GameObject* o = GameObject::Create("A");
    o->AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
    calls.clear();
    o->SetActive(false);
    o->SetActive(true);
    Object::Destroy(o);
    // Being enabled again does not repeat Start, and Destroy without a delay runs OnDisable and
    // OnDestroy within the call.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable", "r.OnEnable", "r.OnDisable", "r.OnDestroy"}));
    Step();
    // Still the same four entries: the next frame gives the destroyed component neither an Update
    // nor a second OnDestroy.
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(SceneTest, InactiveObjectWakesOnlyWhenActivated) {
    GameObject* parent = GameObject::Create("P");
    // The child below stays active itself and is inactive only through its parent, which is enough
    // to hold back even Awake.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent);
    child->AddComponent<Recorder>();
    Step();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(SceneTest, RefReadsNullOnceDestroyedAndMemoryGoesAtFrameEnd) {
    GameObject* o = GameObject::Create("A");
    Recorder* r = o->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    Ref<GameObject> objRef(o);
    int before = Recorder::destructed;
    Object::DestroyImmediate(o);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_FALSE(objRef);
    EXPECT_EQ(Recorder::destructed, before) << "memory must outlive the current call";
    Step();
    EXPECT_EQ(Recorder::destructed, before + 1);
    // A new object reusing the slot is not reachable through the old handle.
    GameObject* again = GameObject::Create("B");
    EXPECT_FALSE(objRef);
    EXPECT_NE(objRef.Get(), again);
}

TEST_F(SceneTest, DelayedDestroyWaitsForGameTime) {
    GameObject* o = GameObject::Create("A");
    Ref<GameObject> ref(o);
    Object::Destroy(o, 0.5f);
    // 0.4 s is short of the 0.5 s delay, and 0.4 + 0.15 = 0.55 s is past it, so neither check
    // depends on hitting the moment exactly.
    StepSeconds(0.4);
    EXPECT_TRUE(ref);
    StepSeconds(0.15);
    EXPECT_FALSE(ref);
}

TEST_F(SceneTest, ThrowingHookIsLoggedAndOthersStillRun) {
    std::vector<std::string> errors;
    int listener = Trace::AddListener([&](std::string_view event, const std::string& line) {
        if (event == "error") errors.push_back(line);
    });
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>()->throwInUpdate = true;
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Recorder>()->tag = "b";
    Step(2);
    // The listener writes to errors by reference, so it must be gone before that vector leaves
    // scope; doing it here also covers an early exit by the ASSERT below.
    Trace::RemoveListener(listener);
    // Two frames give b two updates although a threw in both, and the two errors show that a throw
    // does not switch a component off.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "b.Update"), 2);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST_F(SceneTest, LoadDestroysAllButSurvivorsAndRebuilds) {
    int builds = 0;
    SceneManager::SetBuilder([&](Scene&, const std::string& name) {
        ++builds;
        GameObject::Create("Built in " + name);
    });
    // This load builds the scene within the call, so Find works below without a Step, unlike the
    // reload further down.
    SceneManager::LoadSceneNow("Main");
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->DontDestroyOnLoad();
    Ref<GameObject> built(GameObject::Find("Built in Main"));
    ASSERT_TRUE(built);
    SceneManager::ReloadActiveScene();
    EXPECT_TRUE(built) << "a load happens at the end of the frame";
    Step();
    EXPECT_FALSE(built);
    EXPECT_EQ(builds, 2);
    // Same name but a new object: the Ref to the first one is null while Find returns its
    // replacement.
    EXPECT_NE(GameObject::Find("Built in Main"), nullptr);
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
}

namespace {
// A service that keeps itself across loads as soon as it wakes.
class Survivor : public Component {
public:
    void Awake() override {
        calls.push_back(gameObject().Name() + ".Awake");
        gameObject().DontDestroyOnLoad();
    }
};
class Waker : public Component {
public:
    void Awake() override { calls.push_back(gameObject().Name() + ".Awake"); }
};
} // namespace

TEST_F(SceneTest, AnObjectLeavingTheSceneAsItWakesSkipsNoneOfTheOthers) {
    calls.clear();
    // The survivors stand side by side on purpose. If waking walked a list by index and Kept 1
    // left it at index 1, Kept 2 would slide into index 1 and the walk would go on at 2, skipping
    // it.
    SceneManager::SetBuilder([](Scene&, const std::string&) {
        GameObject::Create("A")->AddComponent<Waker>();
        GameObject::Create("Kept 1")->AddComponent<Survivor>();
        GameObject::Create("Kept 2")->AddComponent<Survivor>();
        GameObject::Create("B")->AddComponent<Waker>();
    });
    SceneManager::LoadSceneNow("Main");
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Awake", "Kept 1.Awake", "Kept 2.Awake", "B.Awake"}));
}

TEST_F(SceneTest, FindWalksPathsAndFindFirstSkipsInactive) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a);
    GameObject* c = GameObject::Create("C", b);
    EXPECT_EQ(GameObject::Find("A/B/C"), c);
    EXPECT_EQ(c->Path(), "A/B/C");
    EXPECT_EQ(GameObject::Find("A/X"), nullptr);
    Recorder* hidden = b->AddComponent<Recorder>();
    b->SetActive(false);
    EXPECT_EQ(FindFirst<Recorder>(), nullptr);
    b->SetActive(true);
    EXPECT_EQ(FindFirst<Recorder>(), hidden);
}

TEST_F(SceneTest, WorldTransformComposesParents) {
    GameObject* a = GameObject::Create("A");
    a->GetTransform().SetLocalPosition({1, 0});
    a->GetTransform().SetLocalRotation(90);
    a->GetTransform().SetLocalScale({2, 2});
    GameObject* b = GameObject::Create("B", a);
    b->GetTransform().SetLocalPosition({1, 0});
    // The parent scales, then rotates, then moves: (1, 0) doubled is (2, 0), turned by 90 degrees
    // is (0, 2), and adding the parent's (1, 0) gives (1, 2).
    Vec2 p = b->GetTransform().Position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    // A world position has to be taken back through the parent: (0, 0) less (1, 0) is (-1, 0),
    // turned back is (0, 1), halved is the local position (0, 0.5).
    b->GetTransform().SetPosition({0, 0});
    EXPECT_NEAR(b->GetTransform().Position().x, 0, 1e-5);
    EXPECT_NEAR(b->GetTransform().Position().y, 0, 1e-5);
}

TEST_F(SceneTest, CloneRemapsReferencesInsideTheCopy) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* tmpl = GameObject::Create("Ball");
    GameObject* inner = GameObject::Create("Inner", tmpl);
    Recorder* rec = inner->AddComponent<Recorder>();
    auto made = ComponentRegistry::Create("Linker");
    ASSERT_NE(made, nullptr);
    // The cast holds because the registry was asked for a Linker by name. Ownership moves to the
    // object, and link is only a borrowed pointer.
    auto* link = static_cast<Linker*>(tmpl->AddComponent(std::move(made)));
    link->inside = inner;
    link->outside = outside;
    link->recorder = rec;
    link->value = 7;
    auto madeRec = ComponentRegistry::Create("Recorder");
    (void)madeRec;
    rec->tag = "orig";

    GameObject* copy = GameObject::Instantiate(*tmpl);
    auto* copiedLink = copy->GetComponent<Linker>();
    ASSERT_NE(copiedLink, nullptr);
    EXPECT_EQ(copiedLink->value, 7);
    // The template's reference to its own child becomes a reference to the copy's child, while the
    // object outside the template is shared by both.
    EXPECT_EQ(copiedLink->inside.Get(), copy->FindChild("Inner"));
    EXPECT_EQ(copiedLink->outside.Get(), outside);
    // Recorder was not made by the registry, so it is not copied: the reference stays on the original.
    EXPECT_EQ(copiedLink->recorder.Get(), rec);
}

TEST_F(SceneTest, RenewedObjectsAreNewToOldRefsAndKeepTheirFrameCalls) {
    GameObject* object = GameObject::Create("Reused");
    Recorder* recorder = object->AddComponent<Recorder>();
    Ref<GameObject> oldObject(object);
    Ref<Recorder> oldRecorder(recorder);
    int resumed = 0;
    // The counter is passed as a parameter because a coroutine keeps its parameters in its own
    // frame. A capture would live in the temporary lambda, which is gone before the first resume.
    recorder->StartRoutine([](int& count) -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++count;
        }
    }(resumed));
    Step();
    EXPECT_EQ(resumed, 1);
    const size_t live = ObjectTable::LiveCount();

    Lifecycle::Renew(*object);
    EXPECT_FALSE(oldObject);
    EXPECT_FALSE(oldRecorder);
    // Renew keeps both addresses and changes only the identity, so a Ref made now from the same
    // pointer works while the older ones read null.
    EXPECT_EQ(Ref<Recorder>(recorder).Get(), recorder);
    EXPECT_EQ(GameObject::Find("Reused"), object);
    EXPECT_EQ(ObjectTable::LiveCount(), live);

    calls.clear();
    Step();
    EXPECT_EQ(resumed, 1); // its routines ended with its old identity
    EXPECT_NE(std::find(calls.begin(), calls.end(), "r.Update"), calls.end());
    // Exactly one: the renewed component neither lost its place in the frame calls nor got a
    // second one.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.Update"), 1);
}
