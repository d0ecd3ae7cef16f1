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

void BridgeButton::SetFinder(Finder finder) { Installed() = std::move(finder); }

BridgeButton::Found BridgeButton::Find(engine::GameObject& object) {
    if (engine::Button* button = object.GetComponent<engine::Button>()) return {button, &button->onClick};
    const Finder& finder = Installed();
    return finder ? finder(object) : Found{};
}
