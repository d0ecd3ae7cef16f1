/*
 * Turns placement requests into host calls and hands the host's completion back to the waiting
 * action. The state sits in one static BridgeState: ShowAD records the placement, files its action
 * and calls the host by name, and Video_CallBack later takes that action out and runs it. The
 * component adds no data of its own; it gives the host's message a receiver, and ShowAD creates it
 * when there is none.
 */
#include "bridge/ADManager.h"

#include <iterator>
#include <optional>
#include <utility>

#include "engine/host/HostCalls.h"
#include "engine/host/HostMessages.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

using engine::GameObject;
using engine::HostMessages;
using engine::Ref;

namespace {

struct BridgeState {
    Ref<ADManager> instance;
    ADManager::ADName currentAD = ADManager::ADName::None;
    ADManager::ADName pendingAD = ADManager::ADName::None;
    std::optional<ADManager::CallBackMap> callBacks;
};

// A function-local static is built on first use, so callers don't depend on the order in which
// statics are initialized.
BridgeState& S() {
    static BridgeState state;
    return state;
}

// Every placement with its host method name, in value order.
constexpr std::pair<ADManager::ADName, const char*> kNames[] = {
    {ADManager::ADName::None, "None"},
    {ADManager::ADName::LaunchAD, "LaunchAD"},
    {ADManager::ADName::StartAD, "StartAD"},
    {ADManager::ADName::QuitAD, "QuitAD"},
    {ADManager::ADName::BallAD, "BallAD"},
    {ADManager::ADName::DeadAD, "DeadAD"},
    {ADManager::ADName::RebornVideo, "RebornVideo"},
    {ADManager::ADName::CleanAD, "CleanAD"},
    {ADManager::ADName::DiscoveryAD, "DiscoveryAD"},
    {ADManager::ADName::BeatenAD, "BeatenAD"},
    {ADManager::ADName::CodeAD, "CodeAD"},
};
// CodeAD is 10, so the table needs 11 rows. Only the count is checked, not the order or the names.
static_assert(std::size(kNames) == static_cast<size_t>(ADManager::ADName::CodeAD) + 1, "a placement without its name");

} // namespace

ADManager::ADName ADManager::CurrentAD() { return S().currentAD; }
ADManager::ADName ADManager::PendingAD() { return S().pendingAD; }

ADManager::CallBackMap& ADManager::CallBackDictionary() {
    // An unset optional means the map was never built; a map handed to SetCallBackDictionary is
    // kept even when it is empty.
    if (!S().callBacks) InitCallBacks();
    return *S().callBacks;
}

void ADManager::SetCallBackDictionary(CallBackMap map) { S().callBacks = std::move(map); }

void ADManager::InitCallBacks() {
    CallBackMap map;
    for (const auto& [name, method] : kNames) map.emplace(name, Action{});
    S().callBacks = std::move(map);
}

void ADManager::SetCallBack(ADName adName, Action callBack) { CallBackDictionary()[adName] = std::move(callBack); }

void ADManager::ShowAD(ADName adName, Action callBack) {
    if (adName == ADName::None) return;
    if (!Instance()) Init();
    BridgeState& s = S();
    s.currentAD = adName;
    if (callBack) {
        SetCallBack(adName, std::move(callBack));
        s.pendingAD = adName;
    } else if (adName != s.pendingAD) {
        // With RebornVideo pending, a plain BallAD request empties BallAD's entry and leaves
        // pendingAD at RebornVideo; a plain RebornVideo request skips this branch and keeps its
        // action.
        SetCallBack(adName, {});
    }
    // Called last, so a completion that arrives during the host call already finds its action and
    // pendingAD in place.
    ShowAD(std::string(NameOf(adName)));
}

void ADManager::ShowAD(const std::string& adName) { engine::HostCalls::Call(adName); }

void ADManager::Video_CallBack() {
    BridgeState& s = S();
    if (s.pendingAD == ADName::None) return;
    const ADName done = s.pendingAD;
    // Used up before it runs: the action may request again, and a stray second signal must not
    // run it twice (the rebirth erases the whole store).
    Action action = std::exchange(CallBackDictionary()[done], Action{});
    // Cleared before the action runs; clearing it afterwards would wipe the mark of a new request
    // made by the action.
    s.pendingAD = ADName::None;
    if (action) action();
}

void ADManager::Init() {
    if (Instance()) return;
    GameObject* object = GameObject::Create(OBJECT_NAME);
    ADManager* bridge = object->AddComponent<ADManager>();
    // Awake has run already when the object is active; this covers the case where it is not.
    bridge->Attach();
    if (!S().callBacks) InitCallBacks();
}

ADManager* ADManager::Instance() { return S().instance.Get(); }

const char* ADManager::NameOf(ADName adName) {
    for (const auto& [name, method] : kNames)
        if (name == adName) return method;
    return "None";
}

void ADManager::ResetForTests() { S() = BridgeState{}; }

void ADManager::Awake() { Attach(); }

void ADManager::Attach() {
    BridgeState& s = S();
    // Init calls Attach again after Awake; returning here keeps the message from being registered
    // twice.
    if (s.instance == this) return;
    if (s.instance) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    s.instance = this;
    gameObject().DontDestroyOnLoad();
    HostMessages::Register(this, CALLBACK_MESSAGE, [](const std::string&) { ADManager::Video_CallBack(); });
}
