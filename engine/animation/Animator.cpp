/*
 * Plays controller states and runs their events. Each animator enters a shared list when
 * constructed, and one engine hook advances those that are active and enabled. Play picks a state
 * and binds the clip's tracks to objects; Advance moves each layer's time, has Apply write the
 * pose, then invokes the events passed. Play, Start and Advance first call SyncController, which
 * resets the layers when `controller` was replaced. Layers point into the controller held by
 * `bound_`, and events can change any of this, so Advance checks again after each one.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/Engine.h"
#include "engine/diag/Log.h"
#include "engine/render/Graphic.h"
#include "engine/render/Image.h"
#include "engine/render/LiveList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

LiveList<Animator>& All() {
    static LiveList<Animator> list;
    return list;
}

// The static's initializer runs once, however many animators are built; a second hook would
// advance each of them twice a frame.
void InstallStep() {
    static const bool installed = [] {
        Engine::AddHook(Engine::Stage::AfterUpdate, [] { Animator::StepAll(); });
        return true;
    }();
    (void)installed;
}

bool DrivesRenderer(AnimatedProperty p) {
    return p == AnimatedProperty::ColorR || p == AnimatedProperty::ColorG || p == AnimatedProperty::ColorB ||
           p == AnimatedProperty::ColorA || p == AnimatedProperty::Sprite;
}

void SetChannel(Color& color, AnimatedProperty p, float v) {
    switch (p) {
    case AnimatedProperty::ColorR: color.r = v; break;
    case AnimatedProperty::ColorG: color.g = v; break;
    case AnimatedProperty::ColorB: color.b = v; break;
    default: color.a = v; break;
    }
}

// How errors name an animator; built only when one is logged.
std::string Who(const Animator& animator) { return "Animator on \"" + animator.gameObject().Path() + "\""; }

} // namespace

Animator::Animator() {
    All().Add(this);
    InstallStep();
}

void Animator::StepAll() {
    const float dt = Time::DeltaTime();
    All().ForEach([dt](Animator& a) {
        if (a.IsActiveAndEnabled()) a.Advance(dt);
    });
}

// Compares pointers: assigning the same controller keeps what is playing, while another one clears
// every layer. After Start has run, a new controller plays nothing until Play is called.
bool Animator::SyncController() {
    if (controller != bound_) {
        // This may free the old controller, leaving the states in layers_ dangling until the next
        // line replaces them.
        bound_ = controller;
        layers_.assign(bound_ ? bound_->layers.size() : 0, LayerState{});
    }
    return bound_ != nullptr;
}

// A successful Play before Start wins over both playOnStart and the defaults. A playOnStart leaves
// the other layers idle, even when its name is unknown.
void Animator::Start() {
    if (played_ || !SyncController()) return;
    if (!playOnStart.empty()) {
        Play(playOnStart);
        return;
    }
    for (size_t i = 0; i < bound_->layers.size(); ++i)
        if (!bound_->layers[i].defaultState.empty()) Play(bound_->layers[i].defaultState, static_cast<int>(i));
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    if (!SyncController()) {
        Log::Error(Who(*this) + " has no controller to play \"" + stateName + "\"");
        return;
    }
    int index = layer;
    if (layer < 0) {
        index = bound_->LayerOf(stateName);
    } else if (layer >= static_cast<int>(layers_.size())) {
        Log::Error(Who(*this) + ": " + bound_->source + " has no layer " + std::to_string(layer));
        return;
    }
    const AnimatorState* state = index < 0 ? nullptr : bound_->layers[index].FindState(stateName);
    // A state without a clip counts as missing, since Bind, Apply and the queries use the clip
    // unchecked.
    if (!state || !state->clip) {
        Log::Error(Who(*this) + ": " + bound_->source + " has no state \"" + stateName + "\"" +
                   (layer < 0 ? std::string() : " on layer " + std::to_string(layer)));
        return;
    }
    const AnimationClip& clip = *state->clip;
    // For a clip of length 2, 1.25 starts a looping state at 2.5 seconds and is cut to 2 for one
    // that does not loop. Negative, infinite and NaN values start at 0.
    double start = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) * static_cast<double>(clip.length) : 0.0;
    if (!clip.loop) start = std::min<double>(start, clip.length);

    LayerState& l = layers_[index];
    l.state = state;
    l.time = start;
    l.fresh = true;
    // Tells a running Advance that this layer was played again, even with the same state.
    ++l.generation;
    Bind(l);
    played_ = true;
}

void Animator::PlayFromStart(const std::string& stateName) { Play(stateName, -1, 0); }

void Animator::Rebind() {
    for (LayerState& l : layers_)
        if (l.state) Bind(l);
}

// Targets match tracks by index, so a track whose object is missing keeps an empty slot that Apply
// skips. Faults are logged here, once per bind, not each frame.
void Animator::Bind(LayerState& layer) {
    const AnimationClip& clip = *layer.state->clip;
    layer.targets.assign(clip.tracks.size(), Target{});
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        const AnimationTrack& track = clip.tracks[i];
        GameObject* object = track.path.empty() ? &gameObject() : gameObject().FindChild(track.path);
        if (!object) {
            Log::Error(Who(*this) + ": state \"" + layer.state->name + "\" of " +
                       clip.source + " animates \"" + track.path + "\", which is not there");
            continue;
        }
        Target& t = layer.targets[i];
        t.object = object;
        if (!DrivesRenderer(track.property)) continue;
        t.renderer = object->GetComponent<SpriteRenderer>();
        if (track.property == AnimatedProperty::Sprite) t.image = object->GetComponent<Image>();
        else t.graphic = object->GetComponent<Graphic>();
        if (!t.renderer && !t.image && !t.graphic)
            Log::Error(Who(*this) + ": state \"" + layer.state->name + "\" of " +
                       clip.source + " animates a renderer of \"" + object->Path() + "\", which has none");
    }
}

void Animator::Apply(const LayerState& layer) {
    const AnimationClip& clip = *layer.state->clip;
    const float at = static_cast<float>(clip.LocalTime(layer.time));
    for (size_t i = 0; i < clip.tracks.size() && i < layer.targets.size(); ++i) {
        const AnimationTrack& track = clip.tracks[i];
        const Target& target = layer.targets[i];
        GameObject* object = target.object.Get();
        if (!object) continue;
        if (track.property == AnimatedProperty::Sprite) {
            const auto& sprite = AnimationClip::SpriteAt(track, at);
            if (SpriteRenderer* r = target.renderer.Get()) r->sprite = sprite;
            else if (Image* img = target.image.Get()) img->sprite = sprite;
            continue;
        }
        const float v = track.curve.Evaluate(at);
        Transform& t = object->GetTransform();
        // Each position or scale track sets one component and reads the other back, so x and y
        // tracks add up: from (3, 4), x = 5 gives (5, 4), then y = 6 gives (5, 6).
        switch (track.property) {
        case AnimatedProperty::LocalPositionX: t.SetLocalPosition({v, t.LocalPosition().y}); break;
        case AnimatedProperty::LocalPositionY: t.SetLocalPosition({t.LocalPosition().x, v}); break;
        case AnimatedProperty::LocalRotation: t.SetLocalRotation(v); break;
        case AnimatedProperty::LocalScaleX: t.SetLocalScale({v, t.LocalScale().y}); break;
        case AnimatedProperty::LocalScaleY: t.SetLocalScale({t.LocalScale().x, v}); break;
        case AnimatedProperty::Active:
            // Calls SetActive only on a change. Turning off the animator's own object also stops
            // StepAll from advancing it.
            if (object->ActiveSelf() != (v >= 0.5f)) object->SetActive(v >= 0.5f);
            break;
        default:
            if (SpriteRenderer* r = target.renderer.Get()) SetChannel(r->color, track.property, v);
            else if (Graphic* g = target.graphic.Get()) SetChannel(g->color, track.property, v);
            break;
        }
    }
}

void Animator::Advance(float deltaTime) {
    if (!SyncController()) return;
    // Held for the whole step: an event may replace the controller or destroy this animator.
    const std::shared_ptr<AnimatorController> keep = bound_;
    const double step = std::max(0.0, static_cast<double>(deltaTime)) * std::max(0.0f, speed);
    std::vector<uint32_t> generations;
    for (const LayerState& l : layers_) generations.push_back(l.generation);
    std::vector<const AnimationEvent*> events;
    Ref<Animator> self(this);

    for (size_t i = 0; i < generations.size(); ++i) {
        if (bound_ != keep || i >= layers_.size()) return;
        LayerState& l = layers_[i];
        // A state played by an event of an earlier layer starts with the next frame.
        if (!l.state || l.generation != generations[i]) continue;
        // `events` points into this clip, so it must outlive whatever the handlers do to the
        // state.
        const std::shared_ptr<AnimationClip> clip = l.state->clip;
        const double from = l.time;
        // With 0.5 seconds passed, animator speed 2 and state speed 0.5, the layer moves 0.5
        // seconds.
        const double to = from + step * std::max(0.0f, l.state->speed);
        const bool includeFrom = l.fresh;
        // Cleared, and the time stored, before events run: an event's Play on this layer sets both
        // anew and must not be overwritten.
        l.fresh = false;
        l.time = to;
        Apply(l);

        events.clear();
        clip->EventsBetween(from, to, includeFrom, events);
        for (const AnimationEvent* e : events) {
            GameObject& object = gameObject();
            Component* target = ComponentRegistry::FindOn(object, e->type);
            if (!target) {
                Log::Error(Who(*this) + ": event " + e->op->name + " of " + clip->source +
                           " needs a " + e->type->name + " on the object");
                continue;
            }
            try {
                e->op->invoke(target, e->arg);
            } catch (const std::exception& ex) {
                Log::Error(Who(*this) + ": event " + e->op->name + " failed: " + ex.what());
            }
            // Order matters: once `self` is gone no member may be read, and layers_ may have
            // shrunk when bound_ differs. A replayed layer drops the old state's remaining events,
            // but later layers still advance.
            if (!self || IsDestroyed() || bound_ != keep || layers_[i].generation != generations[i]) break;
        }
        if (!self || IsDestroyed()) return;
    }
}

// Cannot sync, being const: a newly assigned controller reads as playing nothing until the next
// Play or Advance, not as the old one's state.
const Animator::LayerState* Animator::Layer(int layer) const {
    if (controller != bound_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return nullptr;
    return &layers_[layer];
}

const std::string& Animator::CurrentState(int layer) const {
    static const std::string none;
    const LayerState* l = Layer(layer);
    return l && l->state ? l->state->name : none;
}

float Animator::NormalizedTime(int layer) const {
    const LayerState* l = Layer(layer);
    if (!l || !l->state) return 0;
    return static_cast<float>(l->time / l->state->clip->length);
}

// Time equal to the length counts as ended, so a non-looping state played at 1 reports false at
// once.
bool Animator::IsPlaying(int layer) const {
    const LayerState* l = Layer(layer);
    if (!l || !l->state) return false;
    return l->state->clip->loop || l->time < l->state->clip->length;
}

// Asks `controller`, not `bound_`, so it answers for a new controller before the first sync.
bool Animator::HasState(const std::string& stateName, int layer) const {
    if (!controller) return false;
    if (layer < 0) return controller->LayerOf(stateName) >= 0;
    return layer < static_cast<int>(controller->layers.size()) && controller->layers[layer].FindState(stateName);
}

int Animator::LayerCount() const { return controller ? static_cast<int>(controller->layers.size()) : 0; }

} // namespace engine
