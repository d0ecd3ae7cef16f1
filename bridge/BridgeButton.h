#pragma once
#include <functional>

namespace engine {
class Component;
class Event;
class GameObject;
} // namespace engine

// The button on a bridge component's object, reached without the bridge knowing the button's
// type: the button's folder installs the finder when it registers its types. Until one is
// installed no object has a button, so press listeners are never added.
class BridgeButton {
public:
    struct Found {
        engine::Component* button = nullptr; // what is disabled when the item must not react
        engine::Event* onPress = nullptr;    // raised when a press is released over the button
        explicit operator bool() const { return button != nullptr && onPress != nullptr; }
    };
    using Finder = std::function<Found(engine::GameObject&)>;

    // nullptr puts back "no button anywhere".
    static void SetFinder(Finder finder);
    static Found Find(engine::GameObject& object);
};
