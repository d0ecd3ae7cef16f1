#include "engine/routine/Scheduler.h"

#include <deque>
#include <unordered_map>
#include <new>
#include <string>

#include "engine/diag/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

struct Entry {
    Routine::Handle handle;
    ObjectHandle owner;
    uint32_t slot = 0;
    uint32_t generation = 1;
    bool running = false;
    bool executing = false;
    uint64_t startSerial = 0;
    std::vector<RoutineHandle> waiters; // kept across reuse, and so is its capacity
};

struct SchedulerState {
    std::deque<Entry> entries; // a deque: starting a routine never moves the others
    std::vector<Entry*> order; // the same entries by slot, for walking without deque indexing
    std::vector<uint32_t> freeSlots;
    std::vector<Routine::Handle> toDestroy;
    std::vector<RoutineHandle> wakeScratch;
    uint64_t serial = 0;
    size_t running = 0;
    // Running routines per owner: most components own none, and tearing those down must not walk
    // every routine.
    std::unordered_map<uint64_t, uint32_t> perOwner;

    SchedulerState() {
        entries.emplace_back(); // slot 0 is never used
        order.push_back(&entries.back());
    }
};

SchedulerState& S() {
    static SchedulerState state;
    return state;
}

uint64_t Key(ObjectHandle h) { return (static_cast<uint64_t>(h.index) << 32) | h.generation; }

Entry* Live(RoutineHandle h) {
    SchedulerState& s = S();
    if (h.slot == 0 || h.slot >= s.entries.size()) return nullptr;
    Entry& e = s.entries[h.slot];
    return (e.running && e.generation == h.generation) ? &e : nullptr;
}

void Finish(Entry& e);

// Resumes one routine and deals with what it did: waited again, ended, threw, or was stopped.
void ResumeEntry(Entry& e) {
    Routine::Handle h = e.handle;
    uint32_t generation = e.generation;
    h.promise().wait = nullptr;
    e.executing = true;
    h.resume();
    if (e.generation != generation) return; // stopped inside its own step; its frame is queued
    e.executing = false;
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& ex) {
            Log::Error(std::string("routine failed: ") + ex.what());
        } catch (...) {
            Log::Error("routine failed with an unknown exception");
        }
        h.promise().error = nullptr;
        Finish(e);
        return;
    }
    if (h.done()) Finish(e);
}

void Finish(Entry& e) {
    SchedulerState& s = S();
    Routine::Handle h = e.handle;
    RoutineHandle finished{e.slot, e.generation};
    e.running = false;
    e.handle = {};
    ++e.generation;
    --s.running;
    if (auto it = s.perOwner.find(Key(e.owner)); it != s.perOwner.end() && --it->second == 0) s.perOwner.erase(it);
    s.freeSlots.push_back(e.slot);
    if (e.executing) {
        e.executing = false;
        s.toDestroy.push_back(h); // freed once it has left its step
    } else {
        h.destroy();
    }
    if (e.waiters.empty()) return;
    // Wake whoever waited for this routine, in the same step.
    std::vector<RoutineHandle> waiters;
    waiters.swap(e.waiters);
    for (RoutineHandle w : waiters) {
        Entry* we = Live(w);
        if (!we || we->executing) continue;
        Wait* wait = we->handle.promise().wait;
        if (wait && wait->stage == WaitStage::Completion &&
            static_cast<RoutineHandleAwaiter*>(wait)->target == finished)
            ResumeEntry(*we);
    }
    waiters.clear();
    if (e.waiters.empty()) e.waiters.swap(waiters);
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
    uint64_t serialAtStart = s.serial;
    const uint64_t frame = Time::FrameCount();
    const double gameNow = Time::GameTime(), realNow = Time::UnscaledTime();
    size_t count = s.order.size();
    for (size_t i = 1; i < count; ++i) {
        Entry& e = *s.order[i];
        if (!e.running || e.executing || e.startSerial > serialAtStart) continue;
        Wait* w = e.handle.promise().wait;
        bool ready;
        if (!w) ready = stage == WaitStage::Update;
        else if (w->stage != stage) ready = false;
        else switch (w->kind) {
            case Wait::Kind::NextFrame: ready = frame > w->beginFrame; break;
            case Wait::Kind::GameTime: ready = frame > w->beginFrame && gameNow >= w->target - 1e-6; break;
            case Wait::Kind::RealTime: ready = frame > w->beginFrame && realNow >= w->target - 1e-6; break;
            default: ready = w->Ready();
            }
        if (ready) ResumeEntry(e);
    }
    FlushDestroyQueue();
}

// Pool for routine frames, one free list per 64-byte size class up to 4 KiB.
struct FramePool {
    static constexpr size_t kClass = 64, kClasses = 64;
    void* free[kClasses] = {};
    static size_t ClassOf(size_t size) { return (size + kClass - 1) / kClass; }
    void* Allocate(size_t size) {
        size_t c = ClassOf(size);
        if (c >= kClasses) return ::operator new(size);
        if (void* p = free[c]) {
            free[c] = *static_cast<void**>(p);
            return p;
        }
        return ::operator new(c * kClass);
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
    Entry* t = Live(target);
    if (!t) return;
    uint32_t slot = waiter.promise().slot;
    t->waiters.push_back(RoutineHandle{slot, S().entries[slot].generation});
}
RoutineHandle StartOn(ObjectHandle owner, Routine routine) { return Scheduler::Start(owner, std::move(routine)); }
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
        slot = static_cast<uint32_t>(s.entries.size());
        s.entries.emplace_back();
        s.entries.back().slot = slot;
        s.order.push_back(&s.entries.back());
    }
    Entry& e = s.entries[slot];
    e.handle = h;
    e.owner = owner;
    e.running = true;
    e.executing = false;
    e.startSerial = ++s.serial;
    h.promise().owner = owner;
    h.promise().slot = slot;
    ++s.running;
    ++s.perOwner[Key(owner)];
    RoutineHandle handle{slot, e.generation};
    // The first step runs now, inside the call that starts it.
    ResumeEntry(e);
    return handle;
}

bool Scheduler::IsRunning(RoutineHandle handle) { return Live(handle) != nullptr; }

void Scheduler::Stop(RoutineHandle handle) {
    if (Entry* e = Live(handle)) Finish(*e);
}

void Scheduler::StopAllOf(ObjectHandle owner) {
    SchedulerState& s = S();
    if (s.perOwner.find(Key(owner)) == s.perOwner.end()) return;
    for (size_t i = 1; i < s.entries.size(); ++i)
        if (s.entries[i].running && s.entries[i].owner == owner) Finish(s.entries[i]);
}

void Scheduler::ResumeUpdateStage() { ResumeStage(WaitStage::Update); }

void Scheduler::ResumeEndOfFrameStage() {
    detail::inEndOfFrameStage = true;
    ResumeStage(WaitStage::EndOfFrame);
    detail::inEndOfFrameStage = false;
}

size_t Scheduler::RunningCount() { return S().running; }

void Scheduler::Reset() {
    SchedulerState& s = S();
    for (size_t i = 1; i < s.entries.size(); ++i)
        if (s.entries[i].running) Finish(s.entries[i]);
    FlushDestroyQueue();
}

} // namespace engine
