/*
 * Asks the host at each enable whether the button stays, and forwards its press as a second host
 * call. Awake registers the answer handler that the request names.
 */
#include "bridge/MoreGameManager.h"

#include "engine/diag/Log.h"
#include "engine/scene/GameObject.h"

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
    // OnEnable can run many times; FirstEnable keeps one press from calling the host repeatedly.
    ListenForPressOnce(FirstEnable, "MoreGameManager", [this] { MoreGame(); });
}
