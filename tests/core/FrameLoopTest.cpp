/*
 * Drives the frame loop manager with probe behaviours that append entries such as "A:U", "A:F" or
 * "A:L" to one shared list, so the tests read call order from strings. Make builds a probe that is
 * set up before it is switched on, Step runs frames, and the expectations compare what was
 * recorded. The list lives outside the fixture, so SetUp empties it, and tests interested in a
 * later frame clear it between steps. The last tests cover scene loads, application quit and the
 * singleton lookup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FrameLoopManager.h"
#include "core/ManagedBehaviour.h"
#include "core/Singleton.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

std::vector<std::string> calls;

class Probe : public ManagedBehaviour {
public:
    std::string tag;
    int order = 0;
    bool paused = false;
    std::function<void()> onUpdate;
    int initCount = 0, enableCount = 0;
    int32_t ExecutionOrder() const override { return order; }
    bool UpdateWhenPaused() const override { return paused; }
    void ManagedInitialize() override { ++initCount; }
    void ManagedOnEnable() override { ++enableCount; }
    void ManagedUpdate() override {
        calls.push_back(tag + ":U");
        // Runs after the tag is recorded, so a hook that throws or destroys objects still leaves
        // its own probe's entry in the list.
        if (onUpdate) onUpdate();
    }
    void ManagedFixedUpdate() override { calls.push_back(tag + ":F"); }
    void ManagedLateUpdate() override { calls.push_back(tag + ":L"); }
};

class Service : public Singleton<Service> {};
BUDDY_REGISTER_COMPONENT(Service, t) { (void)t; }

class FrameLoopTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Singleton<Service>::ResetForTests();
        calls.clear();
    }
    Probe* Make(const std::string& tag, int order = 0, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(tag, parent);
        // The object stays inactive while the probe is filled in; otherwise the probe could be
        // enabled with an empty tag and order 0 before the lines below set them.
        o->SetActive(false);
        Probe* p = o->AddComponent<Probe>();
        p->tag = tag;
        p->order = order;
        o->SetActive(true);
        return p;
    }
    std::vector<std::string> UpdatesOf(const std::vector<std::string>& entries) {
        std::vector<std::string> out;
        for (auto& e : entries)
            if (e.ends_with(":U")) out.push_back(e);
        return out;
    }
};

} // namespace

TEST_F(FrameLoopTest, NegativeOrdersGoToTheFrontInReverse) {
    // B with -1 lands ahead of A with 0, and C with -5 ahead of B, so the pass reads C, B, A.
    Make("A", 0);
    Make("B", -1);
    Make("C", -5);
    Step();
    EXPECT_EQ(UpdatesOf(calls), (std::vector<std::string>{"C:U", "B:U", "A:U"}));
}

TEST_F(FrameLoopTest, ReenabledBehaviourKeepsItsPlaceAndInitialisesOnce) {
    Probe* a = Make("A");
    Make("B");
    // No frame runs between the two calls, so A must still be ahead of B afterwards. The enable
    // count is 2, one from Make's activation and one from here, while initialisation stays at 1.
    a->SetEnabled(false);
    a->SetEnabled(true);
    Step();
    EXPECT_EQ(UpdatesOf(calls), (std::vector<std::string>{"A:U", "B:U"}));
    EXPECT_EQ(a->initCount, 1);
    EXPECT_EQ(a->enableCount, 2);
}

TEST_F(FrameLoopTest, EnabledDuringAPassJoinsAtTheNextPass) {
    Probe* late = nullptr;
    Probe* a = Make("A");
    a->onUpdate = [&] {
        if (!late) late = Make("Late");
    };
    Step();
    // Late is not in this frame's update pass; its first call is the late pass that follows.
    EXPECT_EQ(UpdatesOf(calls), (std::vector<std::string>{"A:U"}));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Late:L"), calls.end());
}

TEST_F(FrameLoopTest, JoinersFromAPassKeepTheirOrderAndOneDestroyedBeforeTheNextNeverRuns) {
    Probe* a = Make("A");
    Probe* gone = nullptr;
    a->onUpdate = [&] {
        // The hook runs again in the second frame; without this guard it would create three more
        // probes.
        if (gone) return;
        Make("Front", -1);
        Make("Back");
        gone = Make("Gone");
        engine::Object::Destroy(&gone->gameObject());
    };
    Step();
    // Drops the first frame's entries, so the comparison covers just the pass in which Front and
    // Back have joined.
    calls.clear();
    Step();
    EXPECT_EQ(UpdatesOf(calls), (std::vector<std::string>{"Front:U", "A:U", "Back:U"}));
}

TEST_F(FrameLoopTest, DestroyedEarlierInThePassIsNotCalled) {
    Probe* b = nullptr;
    Probe* a = Make("A");
    b = Make("B");
    // The hook captures b by reference and destroys B's object while A updates, before B's turn in
    // the same pass.
    a->onUpdate = [&] { engine::Object::Destroy(&b->gameObject()); };
    Step();
    EXPECT_EQ(UpdatesOf(calls), (std::vector<std::string>{"A:U"}));
}

TEST_F(FrameLoopTest, PausedLoopCallsOnlyThoseThatAskAndInactiveParentsSkip) {
    Make("A");
    Probe* p = Make("P");
    p->paused = true;
    GameObject* parent = GameObject::Create("Parent");
    Make("Child", 0, parent);
    parent->SetActive(false);
    FrameLoopManager::Instance()->SetIterationDisabled(true);
    Step();
    // The whole list is compared here, not just the updates, so a stray call from A or Child in
    // another pass would show up too.
    EXPECT_EQ(calls, (std::vector<std::string>{"P:U", "P:L"}));
    calls.clear();
    FrameLoopManager::Instance()->SetIterationDisabled(false);
    Step();
    // Child is still absent with the loop running again, because its parent is inactive.
    EXPECT_EQ(UpdatesOf(calls), (std::vector<std::string>{"A:U", "P:U"}));
}

TEST_F(FrameLoopTest, FixedPassRunsOncePerPhysicsStep) {
    Make("A");
    Step(1, 0.05); // 0.05 s: two fixed steps of 0.02
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "A:F"), 2);
}

TEST_F(FrameLoopTest, AFailingBehaviourDoesNotSilenceTheOthers) {
    Probe* a = Make("A");
    a->onUpdate = [] { throw std::runtime_error("bad content"); };
    Make("B");
    Step(3);
    // Three frames must give three B entries although A throws in each of them, so the exception
    // has to be contained per behaviour and not end the pass.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "B:U"), 3);
}

TEST_F(FrameLoopTest, ManagerSurvivesLoadsAndQuitStopsEverything) {
    Make("A");
    FrameLoopManager* m = FrameLoopManager::Instance();
    engine::SceneManager::LoadSceneNow("Other");
    EXPECT_EQ(FrameLoopManager::Instance(), m);
    Step();
    EXPECT_EQ(m->RegisteredCount(), 0u) << "behaviours of the unloaded scene leave at the next pass";
    engine::Engine::NotifyApplicationQuit();
    EXPECT_EQ(FrameLoopManager::Instance(), nullptr);
    Probe* after = Make("After");
    EXPECT_EQ(after->enableCount, 0);
}

TEST_F(FrameLoopTest, SingletonFindsThePlacedServiceAndTheNewOneAfterReload) {
    EXPECT_EQ(Service::Instance(), nullptr);
    // The builder fills the scene on each load, so both loads below place a Service of their own.
    engine::SceneManager::SetBuilder([](engine::Scene&, const std::string&) {
        GameObject::Create("Svc")->AddComponent<Service>();
    });
    engine::SceneManager::LoadSceneNow("S");
    // A Ref turns false once its object is destroyed. A raw pointer could not show that, and
    // comparing addresses would prove little, since the new object may reuse the old memory.
    engine::Ref<Service> first(Service::Instance());
    ASSERT_TRUE(first);
    engine::SceneManager::LoadSceneNow("S");
    EXPECT_FALSE(first);
    Service* second = Service::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->IsDestroyed());
    engine::Engine::NotifyApplicationQuit();
    EXPECT_EQ(Service::Instance(), nullptr);
}
