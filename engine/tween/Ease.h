#pragma once
#include <cstdint>

namespace engine {

// The game's ease curves: cubic Hermite curves from (0, 0) to (1, 1) at fraction t of a tween.
//   None   t             (linear)
//   In     2t^2 - t^3    slope 0 at the start, 1 at the end
//   Out    t + t^2 - t^3 slope 1 at the start, 0 at the end
//   InOut  3t^2 - 2t^3   slope 0 at both ends
enum class Ease : uint8_t { None, In, Out, InOut };

// t is held to [0, 1]; the ends map exactly to 0 and 1.
float EaseValue(Ease ease, float t);

} // namespace engine
