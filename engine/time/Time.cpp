/*
 * Keeps the game's clocks in one shared state that BeginFrame advances from the measured frame
 * length. Real and unscaled time take the full length, while game time takes it clamped and
 * scaled.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {
namespace {

struct TimeState {
    float delta = 0, unscaledDelta = 0;
    double gameTime = 0, unscaledTime = 0, realTime = 0;
    float timeScale = 1;
    bool inFixed = false;
    int targetFrameRate = 60; // every scene, whether or not it sets one
};

TimeState& S() {
    static TimeState state;
    return state;
}

} // namespace

// Inside the fixed-step pass the time scale does not alter this value.
float Time::DeltaTime() { return S().inFixed ? kFixedDeltaTime : S().delta; }
float Time::UnscaledDeltaTime() { return S().unscaledDelta; }
double Time::GameTime() { return S().gameTime; }
double Time::UnscaledTime() { return S().unscaledTime; }
double Time::RealTimeSinceStartup() { return S().realTime; }
float Time::TimeScale() { return S().timeScale; }
// A negative scale becomes 0, so game time can pause but not run backwards.
void Time::SetTimeScale(float scale) { S().timeScale = std::max(0.0f, scale); }
bool Time::InFixedStep() { return S().inFixed; }
int Time::TargetFrameRate() { return S().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }

void Time::BeginFrame(double realDelta) {
    TimeState& s = S();
    realDelta = std::max(0.0, realDelta);
    s.realTime += realDelta;
    s.unscaledDelta = static_cast<float>(realDelta);
    s.unscaledTime += realDelta;
    // A long frame counts at most a third of a second of game time.
    double clamped = std::min(realDelta, static_cast<double>(kMaximumDeltaTime));
    // A frame of 0.5 s at scale 2 is clamped to 0.333 and gives a delta of 0.667; the unscaled
    // delta stays 0.5.
    s.delta = static_cast<float>(clamped * s.timeScale);
    s.gameTime += clamped * s.timeScale;
    ++frame_;
}

void Time::SetInFixedStep(bool inFixed) { S().inFixed = inFixed; }

void Time::Reset() {
    S() = TimeState{};
    frame_ = 0;
}

} // namespace engine
