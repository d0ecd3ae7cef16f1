/*
 * Finds the button on an object and pairs it with the event its press raises; the result is false
 * when the object has no such button.
 */
#include "bridge/BridgeButton.h"

#include "engine/render/Button.h"
#include "engine/scene/GameObject.h"
#include "core/GameButton.h"

BridgeButton::Found BridgeButton::FindStandard(engine::GameObject& object) {
    engine::Button* button = object.GetComponent<engine::Button>();
    return button ? Found{button, &button->onClick} : Found{};
}

BridgeButton::Found BridgeButton::FindOwn(engine::GameObject& object) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        engine::Component* component = object.ComponentAt(i);
        // A destroyed component can still be listed, and must not be returned.
        if (component->IsDestroyed()) continue;
        if (auto* button = dynamic_cast<GameButton*>(component)) return Found{component, &button->PressedEvent()};
    }
    return {};
}
