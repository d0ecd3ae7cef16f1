#include "bridge/MoreGameManager.h"

#include "bridge/BridgeButton.h"
#include "engine/diag/Log.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

void MoreGameManager::SetMoreGame(const std::string& MoreGameManagerName, const std::string& SetMethod, const std::string& testValue) {
    ShowAD(REQUEST_METHOD, MoreGameManagerName, SetMethod, testValue);
}

void MoreGameManager::setMoreGame(const std::string& value) { HideIfAsked(value); }

void MoreGameManager::MoreGame() { ShowAD(PRESS_METHOD); }

void MoreGameManager::Reset() { engine::Log::Info(RESET_LINE); }

void MoreGameManager::Awake() {
    ListenFor(ANSWER_METHOD, [this](const std::string& value) { setMoreGame(value); });
}

void MoreGameManager::OnEnable() {
    SetMoreGame(gameObject().Name(), ANSWER_METHOD, TestValue);
    if (FirstEnable) return;
    FirstEnable = true;
    BridgeButton::Found found = BridgeButton::FindStandard(gameObject());
    if (!found) {
        engine::Log::Error("MoreGameManager on \"" + gameObject().Path() + "\": the object has no button to press");
        return;
    }
    engine::Ref<MoreGameManager> self = this;
    found.onPress->AddListener([self] {
        if (self) self->MoreGame();
    });
}
