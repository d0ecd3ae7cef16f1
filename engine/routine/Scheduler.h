#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

// Steps every running routine. Routines are resumed in the order they were started; one that is
// started while the scheduler is resuming others gets its first step at once and is checked again
// only from the next frame on.
class Scheduler {
public:
    static RoutineHandle Start(ObjectHandle owner, Routine routine);
    static void Stop(RoutineHandle handle);
    static void StopAllOf(ObjectHandle owner);
    static bool IsRunning(RoutineHandle handle);

    // The routine slot after the update pass, and the end-of-frame slot after drawing.
    static void ResumeUpdateStage();
    static void ResumeEndOfFrameStage();

    static size_t RunningCount();
    // The unscaled time at which the earliest real-seconds wait ends, if one is waiting: while
    // game time stands still, the only routine wait that a frame can end without input.
    static std::optional<double> NextRealTimeDue();
    // Ends every routine (scene shutdown, tests).
    static void Reset();
};

} // namespace engine
