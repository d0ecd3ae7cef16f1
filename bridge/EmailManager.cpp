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
    if (HideIfAsked(value)) return;
    if (!EmailNum) return;
    const std::string prefix = TextTranslatorManager::Get(LINE_PREFIX);
    std::string address = value + mailDomain;
    EmailNum->SetText(prefix + address);
    // A long address would run under the buttons beside the line: it ends in "…" where it fits.
    const float width = EmailNum->Size().x;
    while (!address.empty() && EmailNum->Layout().PreferredSize().x > width) {
        // One whole UTF-8 character off the end: its continuation bytes, then its lead byte.
        while (!address.empty() && (static_cast<unsigned char>(address.back()) & 0xC0) == 0x80) address.pop_back();
        if (!address.empty()) address.pop_back();
        EmailNum->SetText(prefix + address + "…");
    }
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
