/*
 * Asks the host for a mailbox name whenever the object is enabled and writes the answer into the
 * label. The request carries the object's name and the answer method's name, the same method name
 * Awake registers, so the two must stay equal.
 */
#include "bridge/EmailManager.h"

#include "bridge/BridgeButton.h"
#include "dialogue/TextTranslatorManager.h"
#include "engine/diag/Log.h"
#include "engine/scene/GameObject.h"

void EmailManager::SetEmail(const std::string& EmailManagerName, const std::string& SetMethod,
                            const std::string& testValue) {
    ShowAD(REQUEST_METHOD, EmailManagerName, SetMethod, testValue);
}

void EmailManager::setEmail(const std::string& value) {
    // The hiding answer stops here, so "-1" is never written as an address.
    if (HideIfAsked(value)) return;
    if (EmailNum) EmailNum->SetText(TextTranslatorManager::Get(LINE_PREFIX) + value + mailDomain);
}

void EmailManager::Reset() {
    engine::Log::Info(RESET_LINE);
    if (!EmailNum) EmailNum = gameObject().GetComponentInChildren<engine::TextLabel>(true);
}

void EmailManager::Awake() {
    ListenFor(ANSWER_METHOD, [this](const std::string& value) { setEmail(value); });
}

void EmailManager::OnEnable() {
    SetEmail(gameObject().Name(), ANSWER_METHOD, TestValue);
    // The line only shows the address; it must not react to presses.
    if (BridgeButton::Found found = BridgeButton::FindStandard(gameObject())) found.button->SetEnabled(false);
}
