#include "engine/animation/AnimationCurve.h"

#include <algorithm>

namespace engine {

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time < keys_.front().time) return keys_.front().value;
    // The first key later than `time`: the one before it holds or starts the segment.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    if (next == keys_.end()) return keys_.back().value;
    const Key& a = *(next - 1);
    if (interpolation_ == Interpolation::Stepped) return a.value;
    const Key& b = *next;
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    return a.value + (b.value - a.value) * ((time - a.time) / span);
}

} // namespace engine
