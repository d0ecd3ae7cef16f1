/*
 * Drives the ad bridge from both ends: the tests request placements through the static ShowAD and
 * play the host by delivering Video_CallBack to the object named "ADManager". A request calls the
 * host method for its placement and becomes the current one, and if it brings an action, that
 * action stays pending until a completion runs it. Current and pending placement are therefore
 * separate states, and most checks here compare the two. The bridge has to outlive scene loads,
 * because the completion may come after the requesting scene is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BridgeFixture.h"
#include "bridge/ADMaker.h"
#include "bridge/ADManager.h"
#include "buddy/DeathHandler.h"
#include "engine/host/HostMessages.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

using engine::GameObject;
using engine::HostMessages;
using engine::SceneManager;
using AD = ADManager::ADName;

namespace {

class ADManagerTest : public BridgeFixture {
protected:
    int runs = 0;
    // The returned action captures the fixture by pointer, so it may run only while the test that
    // made it is alive.
    ADManager::Action Count() {
        return [this] { ++runs; };
    }
    // The result tells whether the bridge took the message, not whether an action ran: it is true
    // with nothing pending as well.
    static bool Complete() { return HostMessages::Deliver("ADManager", "Video_CallBack", ""); }
};

// The rebirth as the death handler asks for it: clearing the marks needs no live handler.
void Rebirth() { DeathHandler::ClearDeathMarks(); }

} // namespace

TEST_F(ADManagerTest, RebirthCompletesAfterTheSceneWasReloaded) {
    ASSERT_TRUE(DeathHandler::MarkAsDead());
    GameObject::Create("Death Handler")->AddComponent<DeathHandler>();

    // The Q key's way: request, then reload at once, before the bridge has seen a frame.
    ADManager::ShowAD(AD::RebornVideo, Rebirth);
    SceneManager::ReloadActiveScene();
    // The handler must be gone before the completion arrives, otherwise the test would not show
    // that the pending action works without it.
    Step(3);
    EXPECT_EQ(engine::FindFirst<DeathHandler>(), nullptr) << "the handler went with the scene";
    EXPECT_TRUE(DeathHandler::DeathIsMarked()) << "nothing is cleared before the video completes";

    EXPECT_TRUE(Complete());
    EXPECT_FALSE(DeathHandler::DeathIsMarked());
    EXPECT_EQ(ADManager::PendingAD(), AD::None);

    // A stray second completion finds nothing pending: what was written since stays.
    ASSERT_TRUE(engine::KeyValueStore::Instance().SetInt("Holiday", 1));
    EXPECT_TRUE(Complete());
    EXPECT_EQ(engine::KeyValueStore::Instance().GetInt("Holiday"), 1);
}

TEST_F(ADManagerTest, ActionLessRequestsDoNotDisplaceThePendingAction) {
    ADManager::ShowAD(AD::RebornVideo, Count());
    // A maker enabled meanwhile, and the same placement asked again without an action.
    GameObject* banner = GameObject::Create("Banner");
    banner->AddComponent<ADMaker>()->AD = AD::LaunchAD;
    ADManager::ShowAD(AD::RebornVideo);
    ADManager::ShowAD(AD::CleanAD);
    // The current placement follows the last request, while the pending one follows the last
    // request that brought an action, so the two differ here.
    EXPECT_EQ(ADManager::CurrentAD(), AD::CleanAD);
    EXPECT_EQ(ADManager::PendingAD(), AD::RebornVideo);

    Complete();
    EXPECT_EQ(runs, 1);
    Complete();
    EXPECT_EQ(runs, 1) << "used up by its completion";
}

// A newer action takes the place of the older one instead of running beside it: after one
// completion the first counter is still 0 and the second is 1.
TEST_F(ADManagerTest, ALaterRequestWithAnActionIsTheOneThatCompletes) {
    int first = 0;
    ADManager::ShowAD(AD::RebornVideo, [&] { ++first; });
    ADManager::ShowAD(AD::BeatenAD, Count());
    Complete();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(runs, 1);
}

TEST_F(ADManagerTest, CompletionWithNothingPendingDoesNothing) {
    ADManager::Init();
    ADManager::ShowAD(AD::BeatenAD);
    EXPECT_TRUE(Complete()) << "the bridge takes the message";
    EXPECT_EQ(ADManager::CurrentAD(), AD::BeatenAD);
    // The one call is the request itself, so neither Init nor the completion calls the host.
    EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(ADManagerTest, NoneNeitherCallsTheHostNorChangesAnything) {
    ADManager::ShowAD(AD::None, Count());
    // Not even the bridge object is created, although the request brought an action.
    EXPECT_EQ(ADManager::Instance(), nullptr);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(ADManager::CurrentAD(), AD::None);
    EXPECT_EQ(ADManager::PendingAD(), AD::None);
    // Walks the whole map, so an action stored under a wrong placement would show up too.
    for (const auto& [name, action] : ADManager::CallBackDictionary()) EXPECT_FALSE(action) << ADManager::NameOf(name);
}

TEST_F(ADManagerTest, EveryPlacementCallsTheHostMethodOfItsName) {
    const std::vector<std::pair<AD, const char*>> placements = {
        {AD::LaunchAD, "LaunchAD"}, {AD::StartAD, "StartAD"},         {AD::QuitAD, "QuitAD"},
        {AD::BallAD, "BallAD"},     {AD::DeadAD, "DeadAD"},           {AD::RebornVideo, "RebornVideo"},
        {AD::CleanAD, "CleanAD"},   {AD::DiscoveryAD, "DiscoveryAD"}, {AD::BeatenAD, "BeatenAD"},
        {AD::CodeAD, "CodeAD"},
    };
    std::vector<HostCall> expected;
    for (const auto& [name, method] : placements) {
        ADManager::ShowAD(name);
        EXPECT_EQ(ADManager::CurrentAD(), name);
        expected.push_back({method, "[]"});
    }
    // Comparing the whole list checks the order as well, and that no request makes a second call.
    EXPECT_EQ(Calls(), expected);
}

TEST_F(ADManagerTest, TheMapHoldsEveryPlacementMappedToNothingAtFirst) {
    const ADManager::CallBackMap& map = ADManager::CallBackDictionary();
    // Eleven entries, with each value from 0 to 10 found below, leave no room for a key outside
    // that range.
    EXPECT_EQ(map.size(), 11u);
    for (int value = 0; value <= 10; ++value) {
        auto it = map.find(static_cast<AD>(value));
        ASSERT_NE(it, map.end()) << value;
        EXPECT_FALSE(it->second);
    }
}

TEST_F(ADManagerTest, TheBridgeObjectIsCreatedOnceAndSurvivesLoads) {
    ADManager::ShowAD(AD::StartAD);
    ADManager* bridge = ADManager::Instance();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->gameObject().Name(), "ADManager");
    ADManager::ShowAD(AD::QuitAD);
    SceneManager::LoadSceneNow("Elsewhere");
    EXPECT_EQ(ADManager::Instance(), bridge);
    // Messages are addressed by object name, so the name lookup has to lead to the surviving
    // object.
    EXPECT_EQ(HostMessages::FindTarget("ADManager"), &bridge->gameObject());
}

TEST_F(ADManagerTest, TheBridgeTakesTheCompletionFromItsCreation) {
    // No frame in between: neither the message nor a load waits for the bridge's first frame.
    ADManager::ShowAD(AD::RebornVideo, Count());
    SceneManager::LoadSceneNow("Elsewhere");
    EXPECT_TRUE(Complete());
    EXPECT_EQ(runs, 1);
}

TEST_F(ADManagerTest, ABridgePlacedInAReloadedSceneLeavesTheLiveOneInCharge) {
    // The builder adds a bridge at every build of the scene, so the reload below brings a second
    // object with the same name.
    SceneManager::SetBuilder([](engine::Scene&, const std::string&) {
        GameObject::Create("ADManager")->AddComponent<ADManager>();
    });
    SceneManager::LoadSceneNow("Start");
    ADManager* live = ADManager::Instance();
    ASSERT_NE(live, nullptr);
    ADManager::ShowAD(AD::RebornVideo, Count());

    SceneManager::ReloadActiveScene();
    Step(2);
    EXPECT_EQ(ADManager::Instance(), live);
    // With the name used twice, a lookup that found the newcomer would lose the pending action's
    // completion.
    EXPECT_EQ(HostMessages::FindTarget("ADManager"), &live->gameObject()) << "the message must reach the live one";
    EXPECT_TRUE(Complete());
    EXPECT_EQ(runs, 1);
}

TEST_F(ADManagerTest, OtherHostMessagesAreDroppedAndLogged) {
    // The target has to exist, so that each message below is dropped for its method name and not
    // for a missing object.
    ADManager::Init();
    for (const char* method : {"ShowAD", "video_callback", "setEmail", "Init"}) {
        EXPECT_FALSE(HostMessages::Deliver("ADManager", method, "")) << method;
        // The log is searched as traced JSON, where quotes inside a text are escaped; hence the
        // backslashes in the expected string.
        EXPECT_TRUE(Logged(std::string("\\\"") + method + "\\\" for \\\"ADManager\\\" dropped")) << method;
    }
}

TEST_F(ADManagerTest, HostFailuresAreDropped) {
    struct Failing : engine::HostBackend {
        void Call(const std::string&, const std::vector<std::string>&) override { throw std::runtime_error("none"); }
    };
    // The fixture's TearDown removes this backend again, so later tests do not inherit it.
    engine::HostCalls::SetBackend(std::make_shared<Failing>());
    ADManager::ShowAD(AD::RebornVideo, Count());
    // The exception does not reach the caller, and the action stays pending although the host call
    // failed.
    EXPECT_EQ(ADManager::PendingAD(), AD::RebornVideo);
    Complete();
    EXPECT_EQ(runs, 1);
}
