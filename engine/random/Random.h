#pragma once
#include <cstdint>

namespace engine {

// The one global random generator. Seeded once at start-up (from --seed or the clock); the game
// never seeds it.
class Random {
public:
    static void Seed(uint64_t seed);
    // Uniform in [0, 1], both ends included.
    static float Value();
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform integer in [min, max); gives min when max <= min.
    static int Range(int min, int max);
    static uint64_t NextU64();
};

} // namespace engine
