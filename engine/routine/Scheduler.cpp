#include "engine/routine/Scheduler.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <unordered_map>
#include <new>
#include <string>
#include <utility>

#include "engine/diag/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// What a stage reads for each routine, side by side in slot order: deciding whether a plain wait
// is over touches neither the routine's frame nor its wait. The wait's fields are copied here when
// the routine suspends (await_suspend sets them and they do not change while it waits).
struct Due {
    enum class State : uint8_t { Free, Waiting, Executing };
    // How the stage decides: `Now` is due in its stage (no wait of ours, or an end of frame begun
    // outside one); `Custom` asks the wait.
    enum class Kind : uint8_t { Now, NextFrame, GameTime, RealTime, Custom };
    Routine::Handle handle;
    uint64_t beginFrame = 0;
    double target = 0;
    uint32_t generation = 1;
    State state = State::Free;
    WaitStage stage = WaitStage::Update;
    Kind kind = Kind::Now;
    bool fresh = false; // started during the stage that is running: checked from the next one on

    bool Running() const { return state != State::Free; }
};
static_assert(sizeof(Due) == 32);

// What only starting, stopping and waking need.
struct Entry {
    ObjectHandle owner;
    std::vector<RoutineHandle> waiters; // kept across reuse, and so is its capacity
};

// One start: slots are reused, so the order of starts is kept apart from them. The position in
// `started` is the start's sequence number; an entry whose slot has moved on to a later start
// (another generation) or is free is dropped when a stage walks past it.
struct Started {
    uint32_t slot;
    uint32_t generation;
};

struct SchedulerState {
    std::vector<Due> due;      // by slot; moves when a routine starts, so indexed anew after a step
    std::vector<Started> started; // in the order of starts: the order stages resume in
    std::deque<Entry> entries; // by slot
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> freshSlots;
    std::vector<Routine::Handle> toDestroy;
    bool inStage = false;
    size_t running = 0;
    // Running routines per owner: most components own none, and tearing those down must not walk
    // every routine.
    std::unordered_map<uint64_t, uint32_t> perOwner;

    SchedulerState() {
        due.emplace_back(); // slot 0 is never used
        entries.emplace_back();
    }
};

SchedulerState& S() {
    static SchedulerState state;
    return state;
}

uint64_t Key(ObjectHandle h) { return (static_cast<uint64_t>(h.index) << 32) | h.generation; }

// The slot of a running routine, or 0.
uint32_t Live(RoutineHandle h) {
    SchedulerState& s = S();
    if (h.slot == 0 || h.slot >= s.due.size()) return 0;
    const Due& d = s.due[h.slot];
    return (d.Running() && d.generation == h.generation) ? h.slot : 0;
}

void Finish(SchedulerState& s, uint32_t slot);

// Notes what the routine now waits on.
void Park(Due& d, const Wait* w) {
    d.state = Due::State::Waiting;
    if (!w) {
        d.stage = WaitStage::Update;
        d.kind = Due::Kind::Now;
        return;
    }
    d.stage = w->stage;
    d.beginFrame = w->beginFrame;
    d.target = w->target;
    switch (w->kind) {
    case Wait::Kind::NextFrame: d.kind = Due::Kind::NextFrame; break;
    case Wait::Kind::GameTime: d.kind = Due::Kind::GameTime; break;
    case Wait::Kind::RealTime: d.kind = Due::Kind::RealTime; break;
    // Begun at an end of frame it waits for the next frame's; begun before, for this frame's.
    case Wait::Kind::EndOfFrame: d.kind = w->begunAtEndOfFrame ? Due::Kind::NextFrame : Due::Kind::Now; break;
    default: d.kind = Due::Kind::Custom;
    }
}

// After a step that did not simply wait again: it threw or ended.
[[gnu::noinline]] void AfterOtherStep(SchedulerState& s, uint32_t slot, Routine::Handle h) {
    s.due[slot].state = Due::State::Waiting;
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& ex) {
            Log::Error(std::string("routine failed: ") + ex.what());
        } catch (...) {
            Log::Error("routine failed with an unknown exception");
        }
        h.promise().error = nullptr;
    }
    Finish(s, slot);
}

// Resumes one routine and deals with what it did: waited again, ended, threw, or was stopped.
inline void ResumeSlot(SchedulerState& s, uint32_t slot) {
    Routine::Handle h = s.due[slot].handle;
    uint32_t generation = s.due[slot].generation;
    h.promise().wait = nullptr;
    s.due[slot].state = Due::State::Executing;
    h.resume();
    Due& d = s.due[slot]; // the step may have started routines and moved the table
    if (d.generation != generation) return; // stopped inside its own step; its frame is queued
    if (h.promise().error || h.done()) [[unlikely]] AfterOtherStep(s, slot, h);
    else Park(d, h.promise().wait);
}

void Finish(SchedulerState& s, uint32_t slot) {
    Due& d = s.due[slot];
    Entry& e = s.entries[slot];
    Routine::Handle h = d.handle;
    RoutineHandle finished{slot, d.generation};
    bool executing = d.state == Due::State::Executing;
    d.state = Due::State::Free;
    d.handle = {};
    ++d.generation;
    --s.running;
    if (auto it = s.perOwner.find(Key(e.owner)); it != s.perOwner.end() && --it->second == 0) s.perOwner.erase(it);
    s.freeSlots.push_back(slot);
    if (executing) s.toDestroy.push_back(h); // freed once it has left its step
    else h.destroy();
    if (e.waiters.empty()) return;
    // Wake whoever waited for this routine, in the same step.
    std::vector<RoutineHandle> waiters;
    waiters.swap(e.waiters);
    for (RoutineHandle w : waiters) {
        uint32_t ws = Live(w);
        if (!ws || s.due[ws].state == Due::State::Executing) continue;
        Wait* wait = s.due[ws].handle.promise().wait;
        if (wait && wait->stage == WaitStage::Completion &&
            static_cast<RoutineHandleAwaiter*>(wait)->target == finished)
            ResumeSlot(s, ws);
    }
    waiters.clear();
    if (e.waiters.empty()) e.waiters.swap(waiters); // a deque: e still holds
}

void FlushDestroyQueue() {
    SchedulerState& s = S();
    while (!s.toDestroy.empty()) {
        Routine::Handle h = s.toDestroy.back();
        s.toDestroy.pop_back();
        h.destroy();
    }
}

void ResumeStage(WaitStage stage) {
    SchedulerState& s = S();
    const uint64_t frame = Time::FrameCount();
    const double gameNow = Time::GameTime(), realNow = Time::UnscaledTime();
    // Routines started during the stage are appended after `count` and not visited.
    const size_t count = s.started.size();
    size_t kept = 0;
    s.inStage = true;
    for (size_t i = 0; i < count; ++i) {
        const Started e = s.started[i];
        const Due& d = s.due[e.slot];
        if (!d.Running() || d.generation != e.generation) continue; // ended: left out from now on
        s.started[kept++] = e;
        if (d.state != Due::State::Waiting || d.stage != stage || d.fresh) continue;
        bool ready;
        switch (d.kind) {
        case Due::Kind::Now: ready = true; break;
        case Due::Kind::NextFrame: ready = frame > d.beginFrame; break;
        case Due::Kind::GameTime: ready = frame > d.beginFrame && gameNow >= d.target - Time::kSpanTolerance; break;
        case Due::Kind::RealTime: ready = frame > d.beginFrame && realNow >= d.target - Time::kSpanTolerance; break;
        default: ready = d.handle.promise().wait->Ready();
        }
        if (ready) ResumeSlot(s, e.slot);
    }
    s.started.erase(s.started.begin() + static_cast<std::ptrdiff_t>(kept),
                    s.started.begin() + static_cast<std::ptrdiff_t>(count));
    s.inStage = false;
    for (uint32_t slot : s.freshSlots) s.due[slot].fresh = false;
    s.freshSlots.clear();
    FlushDestroyQueue();
}

// Pool for routine frames: one free list per 16-byte size class up to 4 KiB, new frames cut one
// after another from 64 KiB blocks. Frames sit close together in the order routines started, so a
// stage walking many of them reads memory in order.
struct FramePool {
    static constexpr size_t kClass = 16, kClasses = 256, kBlock = 64 * 1024;
    void* free[kClasses] = {};
    char* next = nullptr;
    size_t left = 0;
    static size_t ClassOf(size_t size) { return (size + kClass - 1) / kClass; }
    void* Allocate(size_t size) {
        size_t c = ClassOf(size);
        if (c >= kClasses) return ::operator new(size);
        if (void* p = free[c]) {
            free[c] = *static_cast<void**>(p);
            return p;
        }
        size_t bytes = c * kClass;
        if (left < bytes) {
            next = static_cast<char*>(::operator new(kBlock)); // kept for the process's life
            left = kBlock;
        }
        void* p = next;
        next += bytes;
        left -= bytes;
        return p;
    }
    void Release(void* p, size_t size) {
        size_t c = ClassOf(size);
        if (c >= kClasses) {
            ::operator delete(p);
            return;
        }
        *static_cast<void**>(p) = free[c];
        free[c] = p;
    }
};

FramePool& Pool() {
    static FramePool pool;
    return pool;
}

} // namespace

void* Routine::promise_type::operator new(size_t size) { return Pool().Allocate(size); }
void Routine::promise_type::operator delete(void* p, size_t size) { Pool().Release(p, size); }

bool RoutineHandle::IsRunning() const { return Scheduler::IsRunning(*this); }

namespace detail {
double GameNow() { return Time::GameTime(); }
double RealNow() { return Time::UnscaledTime(); }
void AddWaiter(RoutineHandle target, Routine::Handle waiter) {
    uint32_t t = Live(target);
    if (!t) return;
    SchedulerState& s = S();
    uint32_t slot = waiter.promise().slot;
    s.entries[t].waiters.push_back(RoutineHandle{slot, s.due[slot].generation});
}
RoutineHandle StartBeside(Routine::Handle parent, Routine routine) {
    return Scheduler::Start(S().entries[parent.promise().slot].owner, std::move(routine));
}
} // namespace detail

RoutineHandle Scheduler::Start(ObjectHandle owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    SchedulerState& s = S();
    uint32_t slot;
    if (!s.freeSlots.empty()) {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(s.due.size());
        s.due.emplace_back();
        s.entries.emplace_back();
    }
    Due& d = s.due[slot];
    d.handle = h;
    d.state = Due::State::Waiting;
    d.stage = WaitStage::Update;
    d.kind = Due::Kind::Now;
    d.fresh = s.inStage;
    if (s.inStage) s.freshSlots.push_back(slot);
    s.entries[slot].owner = owner;
    // Starts and stops with no stage in between (a test, a loading scene) leave ended entries
    // behind; they go here before they could pile up.
    if (!s.inStage && s.started.size() >= 2 * s.running + 1024)
        std::erase_if(s.started, [&](const Started& e) { return !s.due[e.slot].Running() || s.due[e.slot].generation != e.generation; });
    s.started.push_back({slot, d.generation});
    h.promise().slot = slot;
    ++s.running;
    ++s.perOwner[Key(owner)];
    RoutineHandle handle{slot, d.generation};
    // The first step runs now, inside the call that starts it.
    ResumeSlot(s, slot);
    return handle;
}

bool Scheduler::IsRunning(RoutineHandle handle) { return Live(handle) != 0; }

void Scheduler::Stop(RoutineHandle handle) {
    if (uint32_t slot = Live(handle)) Finish(S(), slot);
}

void Scheduler::StopAllOf(ObjectHandle owner) {
    SchedulerState& s = S();
    if (s.perOwner.find(Key(owner)) == s.perOwner.end()) return;
    for (uint32_t i = 1; i < s.due.size(); ++i)
        if (s.due[i].Running() && s.entries[i].owner == owner) Finish(s, i);
}

void Scheduler::ResumeUpdateStage() { ResumeStage(WaitStage::Update); }

void Scheduler::ResumeEndOfFrameStage() {
    detail::inEndOfFrameStage = true;
    ResumeStage(WaitStage::EndOfFrame);
    detail::inEndOfFrameStage = false;
}

std::optional<double> Scheduler::NextRealTimeDue() {
    std::optional<double> next;
    for (const Due& d : S().due)
        if (d.state == Due::State::Waiting && d.kind == Due::Kind::RealTime && (!next || d.target < *next)) next = d.target;
    return next;
}

size_t Scheduler::RunningCount() { return S().running; }

void Scheduler::Reset() {
    SchedulerState& s = S();
    for (uint32_t i = 1; i < s.due.size(); ++i)
        if (s.due[i].Running()) Finish(s, i);
    FlushDestroyQueue();
    s.started.clear();
    // Slots are handed out from the lowest again, as in a fresh process: the routines of a new
    // start are resumed in the order they were started, whatever ran before.
    std::sort(s.freeSlots.begin(), s.freeSlots.end(), std::greater<>());
}

} // namespace engine
