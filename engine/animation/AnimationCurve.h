#pragma once
#include <vector>

namespace engine {

// One animated number over a clip's time: keys in time order, read linearly between two keys or
// held at the earlier key's value (stepped). Before the first key it reads the first value, after
// the last key the last value. Two keys at the same time make a jump: at that time the later wins.
class AnimationCurve {
public:
    enum class Interpolation { Linear, Stepped };
    struct Key {
        float time = 0;
        float value = 0;
    };

    AnimationCurve() = default;
    AnimationCurve(std::vector<Key> keys, Interpolation interpolation)
        : keys_(std::move(keys)), interpolation_(interpolation) {}

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    const std::vector<Key>& Keys() const { return keys_; }
    Interpolation GetInterpolation() const { return interpolation_; }

private:
    std::vector<Key> keys_;
    Interpolation interpolation_ = Interpolation::Linear;
};

} // namespace engine
