#pragma once
#include "core/ManagedBehaviour.h"

// A managed behaviour with a repeating timer: each interval is drawn anew around a mean.
class TimedBehaviour : public ManagedBehaviour {
public:
    float originalFrequency = 0; // mean interval, seconds
    float volatility = 0;        // full width of the spread around the mean
    bool unscaledTime = false;

    void AddDelay(float delay) { timer -= delay; }
    void Reset() { timer = 0; }
    virtual bool Paused() const { return false; }
    virtual void OnTimerReached() {}

    bool UpdateWhenPaused() const override { return unscaledTime; }
    void ManagedLateUpdate() override;

    float Timer() const { return timer; }
    float Frequency() const { return frequency; }

protected:
    float timer = 0;

private:
    float frequency = 0;
};
