#pragma once
#include "engine/scene/Component.h"

namespace engine {

class Component;
class GameObject;

// Brings components' lifecycle state in line with their enabled flag and their object's activity:
// Awake once an object is active, OnEnable / OnDisable on every change, Start queued after the
// first enable, routines stopped when an object goes inactive. While suspended (a scene or a copy
// being built) nothing runs; resuming syncs what was built.
class Lifecycle {
public:
    static void Sync(GameObject& object);
    static void Sync(Component& component);
    static void Suspend();
    static void Resume();
    static bool Suspended();

    // Runs Start for components whose first frame is coming (the engine, at the frame's start
    // and before the update pass).
    static void RunPendingStarts();
    // Tear-down of a component that is being destroyed: OnDisable if enabled, OnDestroy.
    static void TearDown(Component& component);
    // Per-frame calls to ticking components.
    static void RunTicks(Tick tick);
    static void ApplicationQuit();
    // Gives an object and its components new handles, as though they had been destroyed and made
    // anew: every Ref taken so far reads null, routines and tweens of theirs end, and their
    // per-frame calls carry on under the new handles. For objects that are reused, not remade.
    static void Renew(GameObject& object);

    static void Reset();
};

} // namespace engine
