/*
 * Clamps the fraction and evaluates the chosen cubic; None, or a value outside the enum, gives the
 * clamped fraction itself.
 */
#include "engine/tween/Ease.h"

#include <algorithm>

namespace engine {

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float t2 = t * t;
    const float t3 = t2 * t;
    switch (ease) {
    case Ease::In: return 2 * t2 - t3;
    case Ease::Out: return t + t2 - t3;
    case Ease::InOut: return 3 * t2 - 2 * t3;
    case Ease::None: break;
    }
    return t;
}

} // namespace engine
