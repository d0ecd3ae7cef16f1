/*
 * Shared path between a host-controlled item and the host: ShowAD sends the question or the press,
 * ListenFor registers the handler for the answer, and HideIfAsked acts on it. ListenForPressOnce
 * ties the object's button to an action chosen by the derived class.
 */
#include "bridge/HostServiceItem.h"

#include <utility>

#include "bridge/BridgeButton.h"
#include "engine/diag/Log.h"
#include "engine/host/HostCalls.h"
#include "engine/host/HostMessages.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

void HostServiceItem::ShowAD(const std::string& ADName) { engine::HostCalls::Call(ADName); }

void HostServiceItem::ShowAD(const std::string& ADName, const std::string& targetName, const std::string& Method,
                             const std::string& Value) {
    engine::HostCalls::Call(ADName, {targetName, Method, Value});
}

void HostServiceItem::ListenFor(const std::string& answerMethod, std::function<void(const std::string&)> answer) {
    engine::HostMessages::Register(this, answerMethod, std::move(answer));
}

bool HostServiceItem::HideIfAsked(const std::string& value) {
    if (value != HIDE_ANSWER) return false;
    engine::Log::Info("隐藏" + gameObject().Name());
    gameObject().SetActive(false);
    return true;
}

void HostServiceItem::ListenForPressOnce(bool& firstEnable, const char* typeName, std::function<void()> press) {
    if (firstEnable) return;
    // Set before the button is looked up, so a missing button is reported once and not at every
    // enable.
    firstEnable = true;
    BridgeButton::Found found = BridgeButton::FindStandard(gameObject());
    if (!found) {
        engine::Log::Error(std::string(typeName) + " on \"" + gameObject().Path() + "\": the object has no button to press");
        return;
    }
    engine::Ref<HostServiceItem> self = this;
    found.onPress->AddListener([self, press = std::move(press)] {
        // The press actions passed in capture a plain this, so the Ref has to be tested before
        // they run.
        if (self) press();
    });
}
