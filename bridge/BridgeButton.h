#pragma once
#include <functional>

namespace engine {
class Component;
class Event;
class GameObject;
} // namespace engine

// The button on a bridge component's object: the engine's standard button (its click), or else a
// button of the game's own, reached through an installed finder so that the bridge need not know
// its type (nothing is installed until the game's button exists).
class BridgeButton {
public:
    struct Found {
        engine::Component* button = nullptr; // what is disabled when the item must not react
        engine::Event* onPress = nullptr;    // raised when a press is released over the button
        explicit operator bool() const { return button != nullptr && onPress != nullptr; }
    };
    using Finder = std::function<Found(engine::GameObject&)>;

    // nullptr puts back "only the standard button".
    static void SetFinder(Finder finder);
    static Found Find(engine::GameObject& object);
};
