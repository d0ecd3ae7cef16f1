#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Registry.h"

namespace engine {

class Sprite;

// What a track of a clip drives on the object at its path.
enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalRotation,
    LocalScaleX,
    LocalScaleY,
    ColorR,  // the colours and the sprite are those of the object's SpriteRenderer (or UI graphic)
    ColorG,
    ColorB,
    ColorA,
    Active,  // the object's own active flag; read as on when the value is 0.5 or more
    Sprite,
};

struct SpriteKey {
    float time = 0;
    std::shared_ptr<engine::Sprite> sprite;  // may be empty: shows nothing
};

struct AnimationTrack {
    std::string path;  // below the animated object, "A/B"; "" is the object itself
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    AnimationCurve curve;            // every property but the sprite
    std::vector<SpriteKey> sprites;  // the sprite, stepped, in time order
};

// A call at a moment of a clip: an operation registered for a component type, made on the first
// such component of the animated object.
struct AnimationEvent {
    float time = 0;
    const TypeInfo* type = nullptr;
    const OpInfo* op = nullptr;
    OpArg arg;
};

// One animation: a length in seconds, whether it loops, its tracks and its events.
class AnimationClip {
public:
    float length = 1;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // in time order
    std::string source;                  // where it was read, for messages

    // The moment of the clip shown at `time` seconds since it began: wrapped when it loops,
    // held at the end when it does not.
    double LocalTime(double time) const;

    // The events met while the clip runs from `from` to `to` seconds since it began (from <= to),
    // each as often as it is passed, in order. `includeFrom`: whether an event at exactly `from`
    // counts (the first step after a start); otherwise the window is (from, to].
    void EventsBetween(double from, double to, bool includeFrom, std::vector<const AnimationEvent*>& out) const;

    // The sprite of a sprite track at a moment of the clip (the last key at or before it).
    static const std::shared_ptr<engine::Sprite>& SpriteAt(const AnimationTrack& track, float localTime);

    // Loops are capped per step so that a tiny length cannot stall a frame.
    static constexpr int MAX_LOOPS_PER_STEP = 1000;
};

} // namespace engine
