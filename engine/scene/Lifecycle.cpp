/*
 * Drives components through their hooks, with flags on each component recording which calls it has
 * had. Sync compares those flags with the object's activity and runs Awake, OnEnable or OnDisable
 * as needed; a first enable also puts the component on the pending-start queue. RunPendingStarts
 * drains that queue, and RunTicks passes over components that have not started, so starts must run
 * before a tick pass for new components to take part in it. The lists hold Refs, so a destroyed or
 * renewed component drops out by reading null.
 */
#include "engine/scene/Lifecycle.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/diag/Log.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTable.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Registry.h"

namespace engine {
namespace {

struct LifecycleState {
    // Depth of nested Suspend calls; syncing works again once it is back at zero.
    int suspended = 0;
    std::vector<Ref<Component>> pendingStarts;
    std::vector<Ref<Component>> startScratch;
    // One list each for Update, FixedUpdate and LateUpdate, in that order. A component joins at
    // Awake and stays while disabled; RunTicks skips it then.
    std::vector<Ref<Component>> ticking[3];
    std::vector<Ref<Component>> tickScratch;
};

LifecycleState& L() {
    static LifecycleState state;
    return state;
}

std::string Describe(const Component& c) {
    std::string type = c.Type() ? c.Type()->name : std::string("component");
    return type + " on \"" + (c.Owner() ? c.Owner()->Path() : std::string("?")) + "\"";
}

// A hook that throws is one component's failure, not the frame's.
template <class F>
void Guard(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& ex) {
        Log::Error(std::string(hook) + " of " + Describe(c) + " failed: " + ex.what());
    } catch (...) {
        Log::Error(std::string(hook) + " of " + Describe(c) + " failed");
    }
}

} // namespace

class LifecycleAccess {
public:
    static void SyncOne(Component& c, bool objectActive) {
        if (c.IsDestroyed()) return;
        // The flag goes up before the hook runs, so a Sync made from inside Awake does not call
        // Awake again.
        if (objectActive && !c.awoken_) {
            c.awoken_ = true;
            JoinTicks(c);
            Guard(c, "Awake", [&] { c.Awake(); });
            if (c.IsDestroyed()) return;
        }
        // Read after Awake, so a component that turns itself off there gets no OnEnable in this
        // call.
        bool shouldBeOn = objectActive && c.enabled_;
        if (shouldBeOn && !c.onEnabled_) {
            c.onEnabled_ = true;
            if (!c.started_ && !c.startQueued_) {
                c.startQueued_ = true;
                L().pendingStarts.push_back(Ref<Component>(&c));
            }
            Guard(c, "OnEnable", [&] { c.OnEnable(); });
        } else if (!shouldBeOn && c.onEnabled_) {
            c.onEnabled_ = false;
            Guard(c, "OnDisable", [&] { c.OnDisable(); });
        }
        // Deactivating an object ends its components' routines for good; disabling alone does not.
        if (!objectActive) Scheduler::StopAllOf(c.Handle());
    }
    // Routines are stopped under the old handle, which has to be saved before the table replaces
    // it. The component's flags stay as they are, so Awake and Start are not repeated; a start
    // still waiting is queued again because its old Ref now reads null.
    static void Renew(Component& c) {
        const ObjectHandle old = c.Handle();
        ObjectTable::Renew(c);
        Scheduler::StopAllOf(old);
        // The lists drop the old handle at their next pass.
        if (c.awoken_) JoinTicks(c);
        if (c.startQueued_) L().pendingStarts.push_back(Ref<Component>(&c));
    }
    static void Start(Component& c) {
        // Cleared even when the start is skipped: a component disabled before its turn can then be
        // queued again by its next enable.
        c.startQueued_ = false;
        if (c.started_ || !c.IsActiveAndEnabled()) return;
        c.started_ = true;
        Guard(c, "Start", [&] { c.Start(); });
    }
    // Routines are stopped twice because OnDisable and OnDestroy may start new ones. A component
    // that was never awoken gets no OnDestroy.
    static void TearDown(Component& c) {
        Scheduler::StopAllOf(c.Handle());
        if (c.onEnabled_) {
            c.onEnabled_ = false;
            Guard(c, "OnDisable", [&] { c.OnDisable(); });
        }
        if (c.awoken_) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
        Scheduler::StopAllOf(c.Handle());
    }
    static bool Started(Component& c) { return c.started_; }
    static void Quit(Component& c) { Guard(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); }

private:
    // Puts the component on the list of each tick it has.
    static void JoinTicks(Component& c) {
        // Bit i selects list i: for i = 2 the tick value is 4 and the list is ticking[2], the one
        // RunTicks walks for LateUpdate.
        for (int i = 0; i < 3; ++i)
            if (HasTick(c.ticks_, static_cast<Tick>(1 << i))) L().ticking[i].push_back(Ref<Component>(&c));
    }
};

namespace {

// An object's own components are synced before its children, so a parent's Awake comes before
// those below it.
void SyncTree(GameObject& o) {
    if (o.IsDestroyed()) return;
    bool active = o.ActiveInHierarchy();
    // Index loops: hooks may add components or children.
    for (size_t i = 0; i < o.ComponentCount(); ++i) LifecycleAccess::SyncOne(*o.ComponentAt(i), active);
    for (size_t i = 0; i < o.ChildCount(); ++i) SyncTree(*o.Child(i));
}

} // namespace

// A call made while suspended is dropped, not remembered, so whoever suspends has to sync the
// result after resuming, as ComponentRegistry::Clone does.
void Lifecycle::Sync(GameObject& object) {
    if (L().suspended > 0) return;
    SyncTree(object);
}

void Lifecycle::Sync(Component& component) {
    if (L().suspended > 0 || !component.Owner()) return;
    LifecycleAccess::SyncOne(component, component.Owner()->ActiveInHierarchy());
}

void Lifecycle::Suspend() { ++L().suspended; }
void Lifecycle::Resume() {
    if (L().suspended > 0) --L().suspended;
}
bool Lifecycle::Suspended() { return L().suspended > 0; }

void Lifecycle::RunPendingStarts() {
    LifecycleState& s = L();
    // Starts may enable more components; those start in this call too.
    while (!s.pendingStarts.empty()) {
        s.startScratch.clear();
        // The swap leaves pendingStarts empty for hooks to push to while this batch is walked. If
        // A's Start enables B, B lands in pendingStarts and the outer loop runs a second round for
        // it.
        s.startScratch.swap(s.pendingStarts);
        for (Ref<Component>& r : s.startScratch)
            if (Component* c = r.Get()) LifecycleAccess::Start(*c);
    }
}

void Lifecycle::TearDown(Component& component) { LifecycleAccess::TearDown(component); }

void Lifecycle::RunTicks(Tick tick) {
    LifecycleState& s = L();
    int i = tick == Tick::Update ? 0 : tick == Tick::Fixed ? 1 : 2;
    std::vector<Ref<Component>>& list = s.ticking[i];
    std::erase_if(list, [](const Ref<Component>& r) { return r.Get() == nullptr; });
    // Walk a copy: a tick may add ticking components, which join from the next pass.
    s.tickScratch.assign(list.begin(), list.end());
    for (Ref<Component>& r : s.tickScratch) {
        Component* c = r.Get();
        // Checked per component at its turn, since an earlier tick in the same pass may have
        // destroyed or disabled it.
        if (!c || !c->IsActiveAndEnabled() || !LifecycleAccess::Started(*c)) continue;
        switch (i) {
        case 0: Guard(*c, "Update", [&] { c->Update(); }); break;
        case 1: Guard(*c, "FixedUpdate", [&] { c->FixedUpdate(); }); break;
        default: Guard(*c, "LateUpdate", [&] { c->LateUpdate(); }); break;
        }
    }
}

// Collects the components before calling any hook, so hooks that change the hierarchy do not
// disturb the walk.
void Lifecycle::ApplicationQuit() {
    std::vector<Component*> all;
    SceneManager::ForEachRoot([&](GameObject& root) {
        root.GetComponentsInChildren<Component>(all, true);
        return true;
    });
    for (Component* c : all) LifecycleAccess::Quit(*c);
}

// Covers the object and its own components; children keep their handles.
void Lifecycle::Renew(GameObject& object) {
    if (object.IsDestroyed()) return;
    ObjectTable::Renew(object);
    for (size_t i = 0; i < object.ComponentCount(); ++i)
        if (Component* c = object.ComponentAt(i); !c->IsDestroyed()) LifecycleAccess::Renew(*c);
}

void Lifecycle::Reset() {
    LifecycleState& s = L();
    s.suspended = 0;
    s.pendingStarts.clear();
    for (auto& l : s.ticking) l.clear();
}

} // namespace engine
