#include "bridge/BridgeButton.h"

#include <utility>

#include "engine/render/Button.h"
#include "engine/scene/GameObject.h"

namespace {

BridgeButton::Finder& Installed() {
    static BridgeButton::Finder finder;
    return finder;
}

} // namespace

BridgeButton::Found BridgeButton::FindStandard(engine::GameObject& object) {
    engine::Button* button = object.GetComponent<engine::Button>();
    return button ? Found{button, &button->onClick} : Found{};
}

BridgeButton::Found BridgeButton::FindOwn(engine::GameObject& object) {
    const Finder& finder = Installed();
    return finder ? finder(object) : Found{};
}

void BridgeButton::SetOwnFinder(Finder finder) { Installed() = std::move(finder); }
