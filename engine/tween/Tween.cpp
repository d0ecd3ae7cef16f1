/*
 * Keeps running tweens in a pool of reusable slots and advances them once per frame from a hook
 * that the first started tween installs. Move, MoveLocal and Float all go through Start(), which
 * fills a slot and hands back its number and generation; StepAll() then eases each slot's value
 * and writes it through Apply(), and finishes or releases the slot. Setters and completions may
 * start or cancel tweens while a pass is running, so a released slot keeps its callbacks and is
 * not reused until the shared busy count is back to zero.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <exception>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/diag/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

struct Slot {
    // Raised at each release, so handles to an earlier tween in this slot stop matching. It starts
    // at 1, which a default handle's 0 does not match.
    uint32_t generation = 1;
    bool running = false;
    TweenKind kind = TweenKind::Position;
    Ease ease = Ease::None;
    bool realTime = false;
    ObjectHandle target;
    uint64_t startFrame = 0;
    // Rank by start, used by CancelAll(); slot numbers cannot give it because slots are reused.
    uint64_t order = 0;
    double duration = 0;
    double elapsed = 0; // summed in double precision, like the game clock
    Vec2 from, to; // float tweens use x
    std::function<void(float)> setter;
    Tween::Action onComplete;
};

struct TweenState {
    // A deque keeps slots in place while a callback starts new tweens mid-step.
    std::deque<Slot> slots;
    std::vector<uint32_t> freeSlots;
    // Slots released while a callback may still be running from them: reused only once no
    // callback is in flight.
    std::vector<uint32_t> pendingFree;
    uint64_t nextOrder = 1;
    // A depth, not a flag: StepAll() and CancelAll() hold it for their whole pass and Apply()
    // raises it again around a setter.
    int busy = 0;
    int hook = 0;
};

TweenState& S() {
    static TweenState state;
    return state;
}

void ClearSlot(Slot& s) {
    s.setter = nullptr;
    s.onComplete = nullptr;
}

void FlushPending() {
    TweenState& st = S();
    if (st.busy > 0) return;
    for (uint32_t i : st.pendingFree) {
        ClearSlot(st.slots[i]);
        st.freeSlots.push_back(i);
    }
    st.pendingFree.clear();
}

void Release(uint32_t i) {
    TweenState& st = S();
    Slot& s = st.slots[i];
    // A second release of the same slot does nothing, which keeps its index from entering the free
    // lists twice.
    if (!s.running) return;
    s.running = false;
    ++s.generation;
    // The setter being released may be the one executing, and clearing it now would destroy it
    // during its own call.
    if (st.busy > 0) {
        st.pendingFree.push_back(i);
    } else {
        ClearSlot(s);
        st.freeSlots.push_back(i);
    }
}

Slot* Find(TweenHandle h) {
    TweenState& st = S();
    if (h.slot == 0 || h.slot > st.slots.size()) return nullptr;
    Slot& s = st.slots[h.slot - 1];
    return s.running && s.generation == h.generation ? &s : nullptr;
}

// Runs a callback that may throw: the error is logged and the tweens go on.
template <class F>
void Guarded(F&& f) {
    // Nothing thrown gets past here, so callers can lower the busy count on the next line without
    // a scope guard.
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("Tween action failed: ") + e.what());
    } catch (...) {
        Log::Error("Tween action failed");
    }
}

// Writes the value at eased fraction `e`; `exact` writes the end value itself.
void Apply(Slot& s, Object* target, Vec2 from, Vec2 to, float e, bool exact) {
    // The end value is taken as it is because interpolating at 1 could leave a rounding error.
    Vec2 value = exact ? to : Vec2::Lerp(from, to, e);
    switch (s.kind) {
    // The cast holds because Move() and MoveLocal() take only game objects and Float() turns the
    // position kinds away.
    case TweenKind::Position: static_cast<GameObject*>(target)->GetTransform().SetPosition(value); break;
    case TweenKind::LocalPosition: static_cast<GameObject*>(target)->GetTransform().SetLocalPosition(value); break;
    default:
        if (s.setter) {
            S().busy++;
            Guarded([&] { s.setter(value.x); });
            S().busy--;
        }
        break;
    }
}

TweenHandle Start(Object* target, TweenKind kind, Vec2 from, Vec2 to, float duration, Ease ease, bool realTime,
                  std::function<void(float)> setter, Tween::Action onComplete) {
    if (!target || target->IsDestroyed()) return {};
    Tween::Install();
    TweenState& st = S();
    const ObjectHandle handle = target->Handle();
    // Runs before a slot is picked, so outside callbacks the replacement can take the slot just
    // freed. A tween with handle {1, 1} is then followed by {1, 2}, and the old handle reads as
    // not running.
    for (uint32_t i = 0; i < st.slots.size(); ++i) {
        const Slot& s = st.slots[i];
        if (s.running && s.kind == kind && s.target == handle) Release(i);
    }
    uint32_t index;
    if (!st.freeSlots.empty()) {
        index = st.freeSlots.back();
        st.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(st.slots.size());
        st.slots.emplace_back();
    }
    Slot& s = st.slots[index];
    s.running = true;
    s.kind = kind;
    s.ease = ease;
    s.realTime = realTime;
    s.target = handle;
    s.startFrame = Time::FrameCount();
    s.order = st.nextOrder++;
    // Negative, infinite and NaN durations count as 0, which ends the tween at its first step.
    s.duration = std::isfinite(duration) && duration > 0 ? duration : 0.0f;
    s.elapsed = 0;
    s.from = from;
    s.to = to;
    s.setter = std::move(setter);
    s.onComplete = std::move(onComplete);
    return {index + 1, s.generation};
}

} // namespace

bool TweenHandle::IsRunning() const { return Tween::IsRunning(*this); }
void TweenHandle::Cancel() const { Tween::Cancel(*this); }

TweenHandle Tween::Move(GameObject* target, Vec2 to, float duration, Ease ease, bool useRealTime, Action onComplete) {
    if (!target) return {};
    return Start(target, TweenKind::Position, target->GetTransform().Position(), to, duration, ease, useRealTime,
                 nullptr, std::move(onComplete));
}

TweenHandle Tween::MoveLocal(GameObject* target, Vec2 to, float duration, Ease ease, bool useRealTime,
                             Action onComplete) {
    if (!target) return {};
    return Start(target, TweenKind::LocalPosition, target->GetTransform().LocalPosition(), to, duration, ease,
                 useRealTime, nullptr, std::move(onComplete));
}

TweenHandle Tween::Float(Object* target, TweenKind kind, const std::function<float()>& getter,
                         std::function<void(float)> setter, float to, float duration, Ease ease, bool useRealTime,
                         Action onComplete) {
    if (!target || !setter) return {};
    // Position kinds belong to game objects and their own calls; a float tween of one would write
    // nothing.
    if (kind == TweenKind::Position || kind == TweenKind::LocalPosition) return {};
    float from = getter ? getter() : to;
    return Start(target, kind, {from, 0}, {to, 0}, duration, ease, useRealTime, std::move(setter),
                 std::move(onComplete));
}

bool Tween::IsRunning(TweenHandle handle) { return Find(handle) != nullptr; }

void Tween::Cancel(TweenHandle handle) {
    // Find() rejects slot 0, so the subtraction cannot wrap; a stale handle cancels nothing.
    if (Find(handle)) Release(handle.slot - 1);
}

void Tween::CancelAll(Object* target) {
    if (!target) return;
    TweenState& st = S();
    const ObjectHandle handle = target->Handle();
    std::vector<uint32_t> local;
    for (uint32_t i = 0; i < st.slots.size(); ++i)
        if (st.slots[i].running && st.slots[i].target == handle) local.push_back(i);
    // Latest start first, so the earliest start value is written last and stands where two kinds
    // move the same thing.
    std::sort(local.begin(), local.end(),
              [&](uint32_t a, uint32_t b) { return st.slots[a].order > st.slots[b].order; });
    st.busy++;
    for (uint32_t i : local) {
        Slot& s = st.slots[i];
        if (!s.running || s.target != handle) continue; // a restore's setter cancelled it
        const uint32_t generation = s.generation;
        // Resolved anew for each slot, since a setter called for the one before may have destroyed
        // the target.
        Object* live = Object::Resolve(handle);
        // The start value is passed as both ends and written exactly, with no easing.
        if (live) Apply(s, live, s.from, s.from, 0, true);
        if (s.running && s.generation == generation) Release(i);
    }
    st.busy--;
    FlushPending();
}

bool Tween::IsTweening(const Object* target) {
    if (!target) return false;
    for (const Slot& s : S().slots)
        if (s.running && s.target == target->Handle()) return true;
    return false;
}

size_t Tween::RunningCount() {
    size_t n = 0;
    for (const Slot& s : S().slots)
        if (s.running) ++n;
    return n;
}

bool Tween::RealTimeRunning() {
    for (const Slot& s : S().slots)
        if (s.running && s.realTime) return true;
    return false;
}

void Tween::Install() {
    TweenState& st = S();
    if (st.hook == 0) st.hook = Engine::AddHook(Engine::Stage::AfterUpdate, [] { Tween::StepAll(); });
}

void Tween::StepAll() {
    TweenState& st = S();
    const double gameDelta = Time::DeltaTime();
    const double realDelta = Time::UnscaledDeltaTime();
    const uint64_t frame = Time::FrameCount();
    // Tweens started during this pass sit beyond `count` or carry this frame's number.
    const size_t count = st.slots.size();
    st.busy++;
    for (uint32_t i = 0; i < count; ++i) {
        Slot& s = st.slots[i];
        if (!s.running || s.startFrame == frame) continue;
        Object* target = Object::Resolve(s.target);
        if (!target) {
            Release(i);
            continue;
        }
        s.elapsed += s.realTime ? realDelta : gameDelta;
        // Five deltas of 0.02f sum to about 0.099999998, just short of a 0.1f duration; the
        // tolerance still ends the tween on the fifth. With duration 0 this is true even at a
        // delta of 0, so the division below is not reached.
        const bool done = s.elapsed >= s.duration - Time::kSpanTolerance;
        const float e = done ? 1.0f : EaseValue(s.ease, static_cast<float>(s.elapsed / s.duration));
        const uint32_t generation = s.generation;
        Apply(s, target, s.from, s.to, e, done);
        // The setter may have cancelled or replaced its own tween, and then the completion must
        // not run.
        if (!done || !s.running || s.generation != generation) continue;
        // Taken out and the slot released before the call, so the completion already sees this
        // tween as ended and can start another of the same kind.
        Action complete = std::move(s.onComplete);
        s.onComplete = nullptr;
        Release(i);
        if (complete) Guarded(complete);
    }
    st.busy--;
    FlushPending();
}

void Tween::Reset() {
    TweenState& st = S();
    // Callbacks are dropped without being called. The hook stays installed, and when called from
    // inside a callback the slots become reusable only after the outer pass ends.
    for (uint32_t i = 0; i < st.slots.size(); ++i) Release(i);
    FlushPending();
}

} // namespace engine
