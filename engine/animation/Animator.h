#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Graphic;
class Image;
class SpriteRenderer;

// Plays the named states of an AnimatorController on its object and the objects below it. Each
// layer plays one state at a time; the engine advances every active, enabled animator once a frame
// by the scaled frame time, right after the update pass and its routines, and writes the animated
// values then (so they override what the update pass set). Events fire exactly once each time the
// played time passes them, in order, also when one frame passes several or wraps a loop. A state
// that does not loop holds its last frame. Nothing advances while the animator is disabled or
// its object inactive; the played state is kept.
class Animator : public Component {
public:
    Animator();

    std::shared_ptr<AnimatorController> controller;
    float speed = 1;          // below 0 counts as 0
    std::string playOnStart;  // played at start; when empty each layer's default state is

    // Starts `stateName` on `layer` (-1: the first layer that has such a state) at
    // `normalizedTime` of its length (0 the beginning, 1 the end; a looping state may be given
    // more). Playing the state that is playing starts it again. Unknown states and layers are
    // logged as content errors and change nothing. Safe to call from an animation event.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0);
    // Play(stateName) from its beginning, for scene events and animation events.
    void PlayFromStart(const std::string& stateName);

    // "" when the layer plays nothing.
    const std::string& CurrentState(int layer = 0) const;
    // Time since the state began over its length; it goes on past 1 (a looping state counts its
    // loops; a state that does not loop holds its last frame meanwhile).
    float NormalizedTime(int layer = 0) const;
    // A state is playing on the layer and has not reached the end (a looping state never does).
    bool IsPlaying(int layer = 0) const;
    bool HasState(const std::string& stateName, int layer = -1) const;
    int LayerCount() const;

    // Looks the animated objects up again (after the hierarchy below changed).
    void Rebind();

    // Moves every layer on by `deltaTime` seconds (times `speed`), fires the events passed and
    // writes the pose. The engine calls it; tests may too.
    void Advance(float deltaTime);

    void Start() override;

    // The engine's per-frame step of every animator (installed on first use).
    static void StepAll();

private:
    struct Target {
        Ref<GameObject> object;
        Ref<SpriteRenderer> renderer;
        Ref<Graphic> graphic;
        Ref<Image> image;
    };
    struct LayerState {
        const AnimatorState* state = nullptr;
        double time = 0;     // seconds since the state began, as played
        bool fresh = false;  // the next step starts at `time` and counts an event right there
        uint32_t generation = 0;
        std::vector<Target> targets;  // one per track of the state's clip
    };

    // Matches the layer list to the controller (a new controller starts from nothing).
    bool SyncController();
    void Bind(LayerState& layer);
    void Apply(const LayerState& layer);
    const LayerState* Layer(int layer) const;

    std::shared_ptr<AnimatorController> bound_;
    std::vector<LayerState> layers_;
    bool played_ = false;
};

} // namespace engine
