#pragma once
#include "bridge/ADManager.h"
#include "engine/scene/Component.h"

// Requests one fixed placement, without a completion action, when its object starts, every time
// it is enabled, or when the button on its object is pressed. A maker whose AD is None never
// reaches the host; one set to AtClick on an object without a button never requests anything.
class ADMaker : public engine::Component {
public:
    enum class ADShowPoint { AtStart = 0, AtEnable = 1, AtClick = 2 };

    ADShowPoint ShowTime = ADShowPoint::AtEnable;
    ADManager::ADName AD = ADManager::ADName::None;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
};
