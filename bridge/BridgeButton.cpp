/*
 * Looks up one kind of button on an object and pairs it with the event its press raises; without
 * that component the Found is empty and tests false.
 */
#include "bridge/BridgeButton.h"

#include "engine/render/Button.h"
#include "engine/scene/GameObject.h"
#include "interaction/UIButton.h"

BridgeButton::Found BridgeButton::FindStandard(engine::GameObject& object) {
    engine::Button* button = object.GetComponent<engine::Button>();
    return button ? Found{button, &button->onClick} : Found{};
}

BridgeButton::Found BridgeButton::FindOwn(engine::GameObject& object) {
    UIButton* button = object.GetComponent<UIButton>();
    return button ? Found{button, &button->onSelectEndEvent} : Found{};
}
