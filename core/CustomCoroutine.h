/*
 * Offers each operation in three forms: a static call for code without a runner at hand, a Start
 * method that runs it on a given runner, and a Do routine holding the actual steps. The first
 * leads to the second and the second to the third, so a change of behaviour belongs in the Do
 * routine and a change of parameters in all three.
 */
#pragma once
#include <functional>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

// Delayed and conditional actions, waits and flickers for code without routines of its own. They
// run on a runner object made on demand in the active scene, and end with it.
class CustomCoroutine : public engine::Component {
public:
    using Action = std::function<void()>;
    using Condition = std::function<bool()>;

    static CustomCoroutine* Instance();
    static void TryCreateInstance();

    // The handle refers to the started routine; the completion callback runs last, after the end
    // state is set.
    static engine::RoutineHandle FlickerSequence(Action flickerOn, Action flickerOff, bool startOn, bool endOn,
                                                 float interval, int iterations, Action completeCallback);
    static void WaitOnConditionThenExecute(Condition condition, Action action);
    // With unscaledTime the delay counts real seconds instead of scaled game time.
    static void WaitThenExecute(float wait, Action action, bool unscaledTime = false);
    static engine::RoutineHandle WaitOnCondition(Condition condition);

    engine::RoutineHandle StartFlickerSequence(Action flickerOn, Action flickerOff, bool startOn, bool endOn,
                                               float interval, int iterations, Action completeCallback);
    void StartWaitOnConditionThenExecute(Condition condition, Action action);
    void StartWaitThenExecute(float wait, Action action, bool unscaledTime = false);
    engine::RoutineHandle StartWaitOnCondition(Condition condition);

    // Calling a Do function directly only makes the routine; it still has to be handed to
    // StartRoutine, as the Start methods do.
    static engine::Routine DoFlickerSequence(Action flickerOn, Action flickerOff, bool startOn, bool endOn,
                                             float interval, int iterations, Action completeCallback);
    static engine::Routine DoWaitOnConditionThenExecute(Condition condition, Action action);
    static engine::Routine DoWaitThenExecute(float wait, Action action, bool unscaledTime);
    static engine::Routine DoWaitOnCondition(Condition condition);

private:
    // Shared by the static calls and filled by TryCreateInstance.
    static inline engine::Ref<CustomCoroutine> instance;
};
