#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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

// The names of the shown emotions, Neutral to Angry: element k names the emotion of value k + 1.
inline constexpr std::array<std::string_view, 5> kShownEmotionNames{"Neutral", "Shocked", "Sad", "Sleeping", "Angry"};
static_assert(kShownEmotionNames.size() + 1 == static_cast<size_t>(Emotion::NUM_EMOTIONS));

// "Neutral, Shocked, Sad, Sleeping, Angry or 1-5", for messages about a code naming none.
inline std::string ShownEmotionList() {
    std::string list;
    for (std::string_view name : kShownEmotionNames) list += std::string(name) + ", ";
    list.resize(list.size() - 2);
    return list + " or 1-" + std::to_string(kShownEmotionNames.size());
}
