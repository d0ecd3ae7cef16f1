#pragma once

// Random values drawn from the engine's one global generator (never seeded here).
class CustomRandom {
public:
    CustomRandom() = delete;

    // Uniform in [-0.5, 0.5].
    static float ZeroCenteredValue();
    // Uniform in [min, max], both ends included.
    static float RandomBetween(float min, float max);
    static bool Bool();
    // 1 or -1, evenly.
    static float Sign();
};
