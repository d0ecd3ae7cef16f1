#pragma once
#include <chrono>
#include <optional>

namespace engine {

// When the next frame is due at a target frame rate. Each due time counts from the previous one,
// not from when a frame started, so the time spent in a frame and a sleep's late wake-up do not
// add up: 60 frames a second give 60.0, not 59.2.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // The due time of the frame after the one starting at `now`. A frame more than one period late
    // (a stall, a dragged window) starts the count again from `now` instead of rushing to catch up.
    Clock::time_point Next(Clock::time_point now, int fps);

private:
    std::optional<Clock::time_point> due_;
    int fps_ = 0;
};

} // namespace engine
