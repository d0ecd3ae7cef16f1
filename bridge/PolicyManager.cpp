/*
 * Sends the host a question at each enable, hides the object on the hiding answer, and turns a
 * press into the PRESS_METHOD call.
 */
#include "bridge/PolicyManager.h"

#include "engine/diag/Log.h"
#include "engine/scene/GameObject.h"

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
    // The flag is passed by reference and stays set, so later enables add no second listener.
    ListenForPressOnce(FirstEnable, "PolicyManager", [this] { Policy(); });
}
