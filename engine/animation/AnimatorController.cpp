/*
 * Looks states up by exact name with linear scans; the pointer FindState returns goes into
 * `states`, so changing that vector can invalidate it.
 */
#include "engine/animation/AnimatorController.h"

namespace engine {

const AnimatorState* AnimatorLayer::FindState(std::string_view stateName) const {
    for (const AnimatorState& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

int AnimatorController::LayerOf(std::string_view stateName) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].FindState(stateName)) return static_cast<int>(i);
    return -1;
}

} // namespace engine
