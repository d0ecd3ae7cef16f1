#pragma once
#include "engine/routine/Coroutine.h"
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/scene/Object.h"
#include "engine/time/Time.h"

namespace engine {

class Scheduler;

// Where in the frame a wait is checked.
enum class WaitStage : uint8_t { Update, EndOfFrame, Completion };

// A wait the scheduler checks in its stage. Awaitables derive from it; they live in the
// routine's frame for as long as the routine is suspended on them, so checking allocates nothing.
// The scheduler reads the fields below once, when the routine suspends: set them in await_suspend.
struct Wait {
    // The plain waits are checked by the scheduler itself, without a virtual call.
    enum class Kind : uint8_t { Custom, NextFrame, GameTime, RealTime, EndOfFrame };
    WaitStage stage = WaitStage::Update;
    Kind kind = Kind::Custom;
    bool begunAtEndOfFrame = false;
    uint64_t beginFrame = 0;
    double target = 0;
    virtual bool Ready() = 0;

protected:
    ~Wait() = default;
};

// Identifies a started routine; reads as not running once it ended or was stopped.
struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle&) const = default;
};

// A routine: a C++20 coroutine owned by a component and stepped by the scheduler. Write
// `Routine Foo() { ...; co_await WaitSeconds{1}; ... }` and start it with
// `component->StartRoutine(Foo())`. Inside, `co_await Bar()` starts Bar on the same component
// and waits until it ends.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        Wait* wait = nullptr;
        uint32_t slot = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        // Routine frames come from a pool: starting many routines does not hit the heap each time.
        static void* operator new(size_t size);
        static void operator delete(void* p, size_t size);

    };

    // `co_await Sub()` inside a routine: starts Sub on the same component and waits for its end.
    struct SubRoutineAwaiter;
    SubRoutineAwaiter operator co_await() &&;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
inline bool inEndOfFrameStage = false; // set by the scheduler around the end-of-frame slot
inline uint64_t CurrentFrame() { return Time::FrameCount(); }
inline bool InEndOfFrameStage() { return inEndOfFrameStage; }
double GameNow();
double RealNow();
void AddWaiter(RoutineHandle target, Routine::Handle waiter);
// Starts `routine` on the component that owns the routine `parent`.
RoutineHandle StartBeside(Routine::Handle parent, Routine routine);
} // namespace detail

// Base of the awaitables: remembers the frame it began in and hands itself to the routine.
template <class Derived>
struct WaitAwaitable : Wait {
    bool await_ready() { return false; }
    void await_suspend(Routine::Handle h) {
        beginFrame = detail::CurrentFrame();
        begunAtEndOfFrame = detail::InEndOfFrameStage();
        static_cast<Derived*>(this)->Begin();
        h.promise().wait = this;
    }
    void await_resume() {}
    void Begin() {}
};

// Resumes in the next frame's routine slot.
struct NextFrame : WaitAwaitable<NextFrame> {
    NextFrame() { kind = Kind::NextFrame; }
    bool Ready() override { return detail::CurrentFrame() > beginFrame; }
};

// Seconds of scaled game time, counted from the end of the frame the wait began in; resumes in
// the first frame after they have passed. At time scale 0 it never resumes.
struct WaitSeconds : WaitAwaitable<WaitSeconds> {
    explicit WaitSeconds(double s) : seconds(s) { kind = Kind::GameTime; }
    double seconds;
    void Begin() { target = detail::GameNow() + seconds; }
    bool Ready() override { return detail::CurrentFrame() > beginFrame && detail::GameNow() >= target - Time::kSpanTolerance; }
};

// Seconds of unscaled time.
struct WaitRealSeconds : WaitAwaitable<WaitRealSeconds> {
    explicit WaitRealSeconds(double s) : seconds(s) { kind = Kind::RealTime; }
    double seconds;
    void Begin() { target = detail::RealNow() + seconds; }
    bool Ready() override { return detail::CurrentFrame() > beginFrame && detail::RealNow() >= target - Time::kSpanTolerance; }
};

// Resumes after drawing, at the end of the frame (the next frame's end when begun there).
struct EndOfFrame : WaitAwaitable<EndOfFrame> {
    EndOfFrame() {
        stage = WaitStage::EndOfFrame;
        kind = Kind::EndOfFrame;
    }
    bool Ready() override { return !begunAtEndOfFrame || detail::CurrentFrame() > beginFrame; }
};

// Waits until the condition holds; checked at once, then in every frame's routine slot.
template <class F>
struct WaitUntil : WaitAwaitable<WaitUntil<F>> {
    explicit WaitUntil(F f) : condition(std::move(f)) {}
    F condition;
    bool await_ready() { return condition(); }
    bool Ready() override { return condition(); }
};

// Waits while the condition holds; checked at once, then in every frame's routine slot.
template <class F>
struct WaitWhile : WaitAwaitable<WaitWhile<F>> {
    explicit WaitWhile(F f) : condition(std::move(f)) {}
    F condition;
    bool await_ready() { return !condition(); }
    bool Ready() override { return !condition(); }
};

// `co_await handle`: resumes when that routine ends (or at once when it is not running).
struct RoutineHandleAwaiter : Wait {
    RoutineHandle target;
    explicit RoutineHandleAwaiter(RoutineHandle t) : target(t) { stage = WaitStage::Completion; }
    bool await_ready() { return !target.IsRunning(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = this;
        detail::AddWaiter(target, h);
    }
    void await_resume() {}
    bool Ready() override { return !target.IsRunning(); }
};
inline RoutineHandleAwaiter operator co_await(RoutineHandle h) { return RoutineHandleAwaiter(h); }

struct Routine::SubRoutineAwaiter {
    Routine sub;
    RoutineHandleAwaiter inner{RoutineHandle{}};
    bool await_ready() { return false; }
    bool await_suspend(Routine::Handle h) {
        inner.target = detail::StartBeside(h, std::move(sub));
        if (!inner.target.IsRunning()) return false; // ended inside its first step
        inner.await_suspend(h);
        return true;
    }
    void await_resume() {}
};

inline Routine::SubRoutineAwaiter Routine::operator co_await() && { return SubRoutineAwaiter{std::move(*this)}; }

} // namespace engine
