#pragma once
#include <cstdint>

namespace engine {

// Frame timing. The frame loop advances it once per frame; everything else reads it.
// Game code reads game time only, never the wall clock.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
    // How far short of a span of seconds the summed deltas may fall and still count as having
    // covered it: waits and tweens of one length end in the same frame despite rounding.
    static constexpr double kSpanTolerance = 1e-6;

    // Scaled frame delta (kFixedDeltaTime inside the fixed-step pass).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime() { return kFixedDeltaTime; }
    // Scaled game seconds since start-up, summed in double precision.
    static double GameTime();
    static double UnscaledTime();
    static double RealTimeSinceStartup();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static uint64_t FrameCount() { return frame_; }
    static bool InFixedStep();

    // 60 unless a scene sets another; 0 or below: no limit. A real window is paced to it.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Called by the frame loop only.
    static void BeginFrame(double realDelta);
    static void SetInFixedStep(bool inFixed);
    static void Reset();

private:
    static inline uint64_t frame_ = 0; // read on every routine wait: kept inline
};

} // namespace engine
