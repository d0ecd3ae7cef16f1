/*
 * Runs callbacks after a delay, on a condition or in an on/off rhythm. A static call fetches or
 * creates the shared runner and forwards to its Start method, which starts the matching Do routine
 * on that component. The callables are moved along and end up as by-value parameters of the
 * routine, so they live in its frame across every wait and the caller need not keep them.
 */
#include "core/CustomCoroutine.h"

#include "engine/scene/GameObject.h"

using engine::Routine;
using engine::RoutineHandle;

CustomCoroutine* CustomCoroutine::Instance() {
    TryCreateInstance();
    return instance.Get();
}

void CustomCoroutine::TryCreateInstance() {
    // An empty reference means no runner exists, either because none was made yet or because the
    // last one ended with its scene; the next call then makes a new one.
    if (instance) return;
    instance = engine::GameObject::Create("CustomCoroutineRunner")->AddComponent<CustomCoroutine>();
}

RoutineHandle CustomCoroutine::FlickerSequence(Action on, Action off, bool startOn, bool endOn, float interval,
                                               int iterations, Action complete) {
    return Instance()->StartFlickerSequence(std::move(on), std::move(off), startOn, endOn, interval, iterations,
                                            std::move(complete));
}

void CustomCoroutine::WaitOnConditionThenExecute(Condition condition, Action action) {
    Instance()->StartWaitOnConditionThenExecute(std::move(condition), std::move(action));
}

void CustomCoroutine::WaitThenExecute(float wait, Action action, bool unscaledTime) {
    Instance()->StartWaitThenExecute(wait, std::move(action), unscaledTime);
}

RoutineHandle CustomCoroutine::WaitOnCondition(Condition condition) {
    return Instance()->StartWaitOnCondition(std::move(condition));
}

RoutineHandle CustomCoroutine::StartFlickerSequence(Action on, Action off, bool startOn, bool endOn, float interval,
                                                    int iterations, Action complete) {
    return StartRoutine(DoFlickerSequence(std::move(on), std::move(off), startOn, endOn, interval, iterations,
                                          std::move(complete)));
}

void CustomCoroutine::StartWaitOnConditionThenExecute(Condition condition, Action action) {
    StartRoutine(DoWaitOnConditionThenExecute(std::move(condition), std::move(action)));
}

void CustomCoroutine::StartWaitThenExecute(float wait, Action action, bool unscaledTime) {
    StartRoutine(DoWaitThenExecute(wait, std::move(action), unscaledTime));
}

RoutineHandle CustomCoroutine::StartWaitOnCondition(Condition condition) {
    return StartRoutine(DoWaitOnCondition(std::move(condition)));
}

Routine CustomCoroutine::DoFlickerSequence(Action on, Action off, bool startOn, bool endOn, float interval,
                                           int iterations, Action complete) {
    // These refer to the routine's own parameters, so they stay valid across the waits below.
    const Action& first = startOn ? on : off;
    const Action& second = startOn ? off : on;
    // Each iteration waits twice: 3 iterations at an interval of 0.1 take about 0.6 scaled
    // seconds. With zero or fewer the loop is skipped and the closing calls follow at once.
    for (int i = 0; i < iterations; ++i) {
        if (first) first();
        co_await engine::WaitSeconds{interval};
        if (second) second();
        co_await engine::WaitSeconds{interval};
    }
    // The end state is applied whatever the loop called last, so with startOn true and endOn
    // false, off runs twice in a row at the end.
    const Action& last = endOn ? on : off;
    if (last) last();
    if (complete) complete();
}

Routine CustomCoroutine::DoWaitOnConditionThenExecute(Condition condition, Action action) {
    // An unset condition or action does nothing rather than being called.
    if (!condition || !action) co_return;
    // Capturing by reference is enough, because the condition sits in this routine's frame and
    // outlives the wait.
    co_await engine::WaitUntil{[&condition] { return condition(); }};
    action();
}

Routine CustomCoroutine::DoWaitThenExecute(float wait, Action action, bool unscaledTime) {
    if (!action) co_return;
    // A zero or negative delay still waits for the end of the frame, so the action does not run
    // inside the caller's own call.
    if (wait <= 0) co_await engine::EndOfFrame{};
    else if (unscaledTime) co_await engine::WaitRealSeconds{wait};
    else co_await engine::WaitSeconds{wait};
    action();
}

// Waits for as long as the condition holds, the opposite sense of DoWaitOnConditionThenExecute,
// which waits for it to become true. A condition that is false at the start ends the routine
// without any wait.
Routine CustomCoroutine::DoWaitOnCondition(Condition condition) {
    if (!condition) co_return;
    while (condition()) co_await engine::EndOfFrame{};
}
