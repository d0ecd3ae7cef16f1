#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/math/Vec2.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class GameObject;

// What a tween drives. A target has at most one running tween of each kind.
enum class TweenKind : uint8_t { Position, LocalPosition, Volume };

// Identifies a started tween; reads as not running once it completed, was replaced or cancelled,
// or its target was destroyed.
struct TweenHandle {
    uint32_t slot = 0; // 0 names no tween
    uint32_t generation = 0;
    bool IsRunning() const;
    // Stops the tween where it is; its completion does not run.
    void Cancel() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const TweenHandle&) const = default;
};

// Tweens from a value's current value to a target over a duration, shaped by an ease curve, on
// scaled game time or on real (unscaled) time.
//
// Timing: every running tween advances once per frame, after the update pass and the routines,
// by that frame's delta. A tween does not advance in the frame it was started in, so it ends in
// the first frame in which `duration` seconds have passed since that frame, the same frame a
// seconds wait of the same length begun there resumes. The last step sets the value exactly to
// the target and then runs the completion action (which may start or cancel tweens). A duration
// of 0 or less lands on the target at the first step.
//
// A new tween of the same kind on the same target stops the running one where it is, without its
// completion. Tweens of a destroyed target end silently. Game-time tweens stand still at time
// scale 0.
class Tween {
public:
    using Action = std::function<void()>;

    // World position of `target` (nullptr: no tween, an empty handle).
    static TweenHandle Move(GameObject* target, Vec2 to, float duration, Ease ease = Ease::None,
                            bool useRealTime = false, Action onComplete = {});
    // Local position of `target`.
    static TweenHandle MoveLocal(GameObject* target, Vec2 to, float duration, Ease ease = Ease::None,
                                 bool useRealTime = false, Action onComplete = {});
    // Any float that belongs to `target` (an audio source's volume, say): read once through
    // `getter` for the start value (without one the start is the target), written through
    // `setter` at every step. `kind` is Volume (or a later non-position kind).
    static TweenHandle Float(Object* target, TweenKind kind, const std::function<float()>& getter,
                             std::function<void(float)> setter, float to, float duration, Ease ease = Ease::None,
                             bool useRealTime = false, Action onComplete = {});

    static bool IsRunning(TweenHandle handle);
    static void Cancel(TweenHandle handle);
    // Stops every tween of `target` and puts each value back to where its tween began; no
    // completion runs. Where several kinds ran, the earliest started is restored last.
    static void CancelAll(Object* target);
    static bool IsTweening(const Object* target);
    static size_t RunningCount();
    // Whether a tween on real time runs: it moves at every frame, game time standing still or not.
    static bool RealTimeRunning();

    // Adds the frame hook that advances tweens (once; the first tween does it too).
    static void Install();
    // Advances every running tween by this frame's deltas (the frame hook).
    static void StepAll();
    // Drops every tween without restoring or completing anything (tests, application end).
    static void Reset();
};

} // namespace engine
