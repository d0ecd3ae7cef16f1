#include "bridge/HostServiceItem.h"

#include <utility>

#include "engine/diag/Log.h"
#include "engine/host/HostCalls.h"
#include "engine/host/HostMessages.h"
#include "engine/scene/GameObject.h"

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
