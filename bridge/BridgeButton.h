#pragma once

namespace engine {
class Component;
class Event;
class GameObject;
} // namespace engine

// The button on a bridge component's object: the engine's standard button with its click, or the
// game's own button with the event it raises when a press is released over it.
class BridgeButton {
public:
    struct Found {
        engine::Component* button = nullptr; // what is disabled when the item must not react
        engine::Event* onPress = nullptr;
        explicit operator bool() const { return button != nullptr && onPress != nullptr; }
    };

    static Found FindStandard(engine::GameObject& object);
    static Found FindOwn(engine::GameObject& object);
};
