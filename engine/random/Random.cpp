#include "engine/random/Random.h"

namespace engine {
namespace {

// xoshiro256** : small, fast, and the same sequence on every platform for a given seed.
struct Xoshiro {
    uint64_t s[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull};

    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    uint64_t Next() {
        uint64_t result = Rotl(s[1] * 5, 7) * 9;
        uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }

    void Seed(uint64_t seed) {
        // splitmix64 expands the seed into the state.
        for (uint64_t& word : s) {
            seed += 0x9E3779B97F4A7C15ull;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }
};

Xoshiro& Gen() {
    static Xoshiro gen;
    return gen;
}

} // namespace

void Random::Seed(uint64_t seed) { Gen().Seed(seed); }

uint64_t Random::NextU64() { return Gen().Next(); }

float Random::Value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    uint32_t bits = static_cast<uint32_t>(Gen().Next() >> 40);
    return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Gen().Next() % span));
}

} // namespace engine
