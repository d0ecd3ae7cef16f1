#pragma once
#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/JsonDocument.h"

namespace engine {

// Reads animation content (files under content/Animations/). Any fault is a ContentError at
// FILE:LINE:COL and nothing of the file is kept.
//
// A controller file holds one layer, {"defaultState": NAME, "states": [STATE...]}, or several,
// {"layers": [{"name": NAME, "defaultState": NAME, "states": [STATE...]}...]}; layer 0 is the first.
// A STATE is {"name": NAME, "speed": 1, "clip": "Animations/x.json"} with the clip in a file of
// its own, or {"name": NAME, "speed": 1, CLIP FIELDS...} with the clip written in place.
//
// A CLIP is {"length": SECONDS, "loop": false, "tracks": [TRACK...], "events": [EVENT...]}.
// A TRACK is {"path": "Child/Path" ("" or absent: the animated object itself), "property": P,
// "interpolation": "linear" | "stepped", "keys": [[TIME, VALUE]...]} with times in 0..length in
// order. P is one of "localPosition.x", "localPosition.y", "localRotation" (degrees),
// "localScale.x", "localScale.y", "color.r", "color.g", "color.b", "color.a" (numbers),
// "active" (true/false, always stepped) and "sprite" (sprite paths or null, always stepped).
// An EVENT is {"time": SECONDS, "component": TYPE, "call": OPERATION, "arg": VALUE}: the
// operation must be registered for that component type and the argument must suit it.
class AnimationReader {
public:
    static std::shared_ptr<AnimatorController> ReadController(const JsonDocument& document);
    static std::shared_ptr<AnimationClip> ReadClip(const JsonDocument& document);

    // The loaders behind Assets::Load<AnimatorController> and Assets::Load<AnimationClip>.
    static std::shared_ptr<AnimatorController> LoadController(const std::string& contentPath);
    static std::shared_ptr<AnimationClip> LoadClip(const std::string& contentPath);
};

} // namespace engine
