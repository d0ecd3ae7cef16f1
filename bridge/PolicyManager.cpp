#include "bridge/PolicyManager.h"

#include "bridge/BridgeButton.h"
#include "engine/diag/Log.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

void PolicyManager::SetPolicy(const std::string& PolicyManagerName, const std::string& SetMethod, const std::string& testValue) {
    ShowAD(REQUEST_METHOD, PolicyManagerName, SetMethod, testValue);
}

void PolicyManager::setPolicy(const std::string& value) { HideIfAsked(value); }

void PolicyManager::Policy() { ShowAD(PRESS_METHOD); }

void PolicyManager::Reset() { engine::Log::Info(RESET_LINE); }

void PolicyManager::Awake() {
    ListenFor(ANSWER_METHOD, [this](const std::string& value) { setPolicy(value); });
}

void PolicyManager::OnEnable() {
    SetPolicy(gameObject().Name(), ANSWER_METHOD, TestValue);
    if (FirstEnable) return;
    FirstEnable = true;
    BridgeButton::Found found = BridgeButton::FindStandard(gameObject());
    if (!found) {
        engine::Log::Error("PolicyManager on \"" + gameObject().Path() + "\": the object has no button to press");
        return;
    }
    engine::Ref<PolicyManager> self = this;
    found.onPress->AddListener([self] {
        if (self) self->Policy();
    });
}
