#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/scene/Component.h"

// The game's side of the advertising bridge: a named placement becomes a call of the host method
// of the same name, and the host's "Video_CallBack" message on the object "ADManager" runs the
// completion action of the rewarded request that is still waiting for it.
//
// The state is static, one bridge per process. The bridge object survives scene loads and takes
// host messages from the moment it is created, so a completion that arrives after the scene was
// reloaded (the rebirth reloads at once) still finds it.
class ADManager : public engine::Component {
public:
    // The member name is the host method called.
    enum class ADName {
        None = 0,
        LaunchAD = 1,
        StartAD = 2,
        QuitAD = 3,
        BallAD = 4,
        DeadAD = 5,
        RebornVideo = 6,
        CleanAD = 7,
        DiscoveryAD = 8,
        BeatenAD = 9,
        CodeAD = 10,
    };
    using Action = std::function<void()>;
    using CallBackMap = std::map<ADName, Action>;

    static constexpr const char* OBJECT_NAME = "ADManager";
    static constexpr const char* CALLBACK_MESSAGE = "Video_CallBack";

    // The placement requested most recently.
    static ADName CurrentAD();
    // The placement whose action waits for the host's completion; None when nothing waits.
    static ADName PendingAD();
    // Created with every placement mapped to none when first read.
    static CallBackMap& CallBackDictionary();
    static void SetCallBackDictionary(CallBackMap map);

    // Requests a placement. An action makes the request the pending one: it runs at the next
    // completion and is used up by it. A request without one never displaces a pending action,
    // not even one of its own placement; for another placement it clears that placement's entry.
    // None does nothing at all.
    static void ShowAD(ADName adName, Action callBack = {});
    // The raw host call by method name; failures are the host's and are dropped.
    static void ShowAD(const std::string& adName);
    // The completion signal: runs the pending action once. With nothing pending, or a second
    // signal for the same request, it does nothing.
    static void Video_CallBack();
    static void SetCallBack(ADName adName, Action callBack);

    // Creates the bridge object ("ADManager", kept across scene loads) unless a live one exists.
    static void Init();
    static void InitCallBacks();

    // The live bridge component, or nullptr.
    static ADManager* Instance();
    // The host method name of a placement ("RebornVideo"); "None" for None.
    static const char* NameOf(ADName adName);

    // Forgets the whole bridge state (tests).
    static void ResetForTests();

    void Awake() override;

private:
    // Records this component as the live bridge, keeps its object across loads and takes the
    // host's message. A second bridge, say one placed in a scene that was loaded again, removes
    // its object: the message is addressed by name and must reach the live one.
    void Attach();
};
