#pragma once
#include <cstdint>

#include "core/Singleton.h"

// The in-game clock: scaled game seconds since this clock was created (each load of its scene).
class GameClock : public Singleton<GameClock> {
public:
    static constexpr float MAX_TIME = 172800.0f; // 48 hours

    // Seconds are summed in double precision: single-precision sums of 1/60 s lose about 6 % past
    // 2^17 s, which would stretch 48 hours of play.
    float Timer() const { return static_cast<float>(timer); }
    void SetTimer(float seconds) { timer = seconds; }
    double PreciseTimer() const { return timer; }

    float NormalizedTimer() const { return static_cast<float>(timer / MAX_TIME); }
    int32_t Minutes() const;
    int32_t Hours() const;

    void Start() override;
    void ManagedUpdate() override;

private:
    double timer = 0;
};
