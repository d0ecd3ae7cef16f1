#pragma once
#include <cstdint>

// The buddy's expressions. Face sprite lists are indexed by value - 1, so None shows nothing and
// NUM_EMOTIONS only counts.
enum class Emotion : int32_t {
    None = 0,
    Neutral = 1,
    Shocked = 2,
    Sad = 3,
    Sleeping = 4,
    Angry = 5,
    NUM_EMOTIONS = 6,
};
