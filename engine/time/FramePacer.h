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

    // A frame that starts at most this many periods after its due time keeps the count: the next
    // frames are due at once until the loop has caught up, so a short hitch (a busy machine, the
    // first frame's uploads) costs no frame. A frame later than that (a stall, a dragged window)
    // starts the count again from its start instead of rushing through a backlog.
    static constexpr int kCatchUpPeriods = 4;

    // The due time of the frame after the one starting at `now`.
    Clock::time_point Next(Clock::time_point now, int fps);

private:
    std::optional<Clock::time_point> due_;
    int fps_ = 0;
};

} // namespace engine
