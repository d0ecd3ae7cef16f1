/*
 * Moves a stored due time on by one period per call, so fps must be above 0.
 */
#include "engine/time/FramePacer.h"

namespace engine {

FramePacer::Clock::time_point FramePacer::Next(Clock::time_point now, int fps) {
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    // At 50 fps, 80 ms late keeps the count and 81 ms restarts it.
    if (!due_ || fps != fps_ || now - *due_ > kCatchUpPeriods * period) due_ = now;
    fps_ = fps;
    *due_ += period;
    return *due_;
}

} // namespace engine
