#pragma once
#include <functional>

namespace engine {
class Component;
class Event;
class GameObject;
} // namespace engine

// The button on a bridge component's object: the engine's standard button with its click, or the
// game's own button with the event it raises when a press is released over it. The game's button
// is reached through a finder installed where both are known, so the bridge need not know its
// type; until one is installed no object has one.
class BridgeButton {
public:
    struct Found {
        engine::Component* button = nullptr; // what is disabled when the item must not react
        engine::Event* onPress = nullptr;
        explicit operator bool() const { return button != nullptr && onPress != nullptr; }
    };
    using Finder = std::function<Found(engine::GameObject&)>;

    static Found FindStandard(engine::GameObject& object);
    static Found FindOwn(engine::GameObject& object);
    // The finder of the game's own button; nullptr puts back "none anywhere".
    static void SetOwnFinder(Finder finder);
};
