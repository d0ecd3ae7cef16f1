#pragma once
#include "bridge/ADManager.h"
#include "bridge/BridgeButton.h"
#include "engine/scene/Component.h"

// Requests one fixed placement, without a completion action, when its object starts, every time
// it is enabled, or when the standard button on its object is clicked. A maker whose AD is None
// never reaches the host; one set to AtClick on an object without its button never asks at all.
class ADMaker : public engine::Component {
public:
    enum class ADShowPoint { AtStart = 0, AtEnable = 1, AtClick = 2 };

    ADShowPoint ShowTime = ADShowPoint::AtEnable;
    ADManager::ADName AD = ADManager::ADName::None;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

protected:
    // The button whose press asks for the placement at AtClick.
    virtual BridgeButton::Found FindButton() { return BridgeButton::FindStandard(gameObject()); }
};
