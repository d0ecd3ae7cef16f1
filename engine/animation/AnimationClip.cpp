/*
 * Answers timing questions about a clip without changing it: the moment a running time falls on,
 * the events a step passes and the sprite key in force. The first two take seconds since the clip
 * began, while SpriteAt expects a moment already inside it.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"

namespace engine {

double AnimationClip::LocalTime(double time) const {
    if (time <= 0) return 0;
    if (!loop) return std::min<double>(time, length);
    // With length 2, time 5 gives 1, and exactly 4 gives 0, not 2.
    double t = std::fmod(time, static_cast<double>(length));
    return t < 0 ? 0 : t;
}

void AnimationClip::EventsBetween(double from, double to, bool includeFrom, std::vector<const AnimationEvent*>& out) const {
    if (events.empty() || to < from) return;
    auto inWindow = [&](double at) { return (includeFrom ? at >= from : at > from) && at <= to; };
    if (!loop) {
        for (const AnimationEvent& e : events)
            if (inWindow(e.time)) out.push_back(&e);
        return;
    }
    const double len = length;
    // An event at the very end of a loop lies at the start of the next one: look one loop back.
    double first = std::max(0.0, std::floor(from / len) - 1);
    double last = std::floor(to / len);
    if (last - first > MAX_LOOPS_PER_STEP) first = last - MAX_LOOPS_PER_STEP;
    // With length 2, an event at 0.5 and a window from 1 to 5, loops 0 to 2 give 0.5, 2.5 and 4.5;
    // the last two are inside.
    for (double k = first; k <= last; ++k)
        for (const AnimationEvent& e : events)
            if (inWindow(k * len + e.time)) out.push_back(&e);
}

const std::shared_ptr<Sprite>& AnimationClip::SpriteAt(const AnimationTrack& track, float localTime) {
    static const std::shared_ptr<Sprite> none;
    if (track.sprites.empty()) return none;
    // Finds the first key later than localTime, so a key exactly at it already counts.
    auto next = std::upper_bound(track.sprites.begin(), track.sprites.end(), localTime,
                                 [](float t, const SpriteKey& k) { return t < k.time; });
    if (next == track.sprites.begin()) return track.sprites.front().sprite;
    return (next - 1)->sprite;
}

} // namespace engine
