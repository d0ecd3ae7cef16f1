#include "bridge/BridgeButton.h"

#include <utility>

namespace {

BridgeButton::Finder& Installed() {
    static BridgeButton::Finder finder;
    return finder;
}

} // namespace

void BridgeButton::SetFinder(Finder finder) { Installed() = std::move(finder); }

BridgeButton::Found BridgeButton::Find(engine::GameObject& object) {
    const Finder& finder = Installed();
    return finder ? finder(object) : Found{};
}
