/*
 * Asks ADManager for the placement when the callback that ShowTime selects runs; the other
 * callbacks do nothing.
 */
#include "bridge/ADMaker.h"

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

void ADMaker::Awake() {
    if (ShowTime != ADShowPoint::AtClick) return;
    BridgeButton::Found found = FindButton();
    if (!found) return;
    // The listener holds a Ref, so a press after the maker is gone asks for nothing.
    engine::Ref<ADMaker> self = this;
    found.onPress->AddListener([self] {
        if (self) ADManager::ShowAD(self->AD);
    });
}

void ADMaker::Start() {
    if (ShowTime == ADShowPoint::AtStart) ADManager::ShowAD(AD);
}

void ADMaker::OnEnable() {
    if (ShowTime == ADShowPoint::AtEnable) ADManager::ShowAD(AD);
}
