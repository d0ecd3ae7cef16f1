#include "core/FrameLoopManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/diag/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTable.h"

FrameLoopManager::FrameLoopManager() { SetTicks(engine::Tick::Update | engine::Tick::Fixed | engine::Tick::Late); }

FrameLoopManager* FrameLoopManager::Instance() {
    if (shuttingDown) return nullptr;
    if (!instance) {
        engine::GameObject* object = engine::GameObject::Create("Frame Loop Manager");
        instance = object->AddComponent<FrameLoopManager>();
        object->DontDestroyOnLoad();
    }
    return instance.Get();
}

void FrameLoopManager::RegisterBehaviour(ManagedBehaviour* behaviour) {
    if (behaviour->registeredWith == Handle()) return; // a re-enabled behaviour keeps its place
    behaviour->registeredWith = Handle();
    Registered entry{behaviour, behaviour};
    if (behaviour->ExecutionOrder() < 0) activeBehaviours.insert(activeBehaviours.begin(), entry);
    else activeBehaviours.push_back(entry);
}

void FrameLoopManager::ExecuteIteration(IterationType type) {
    // Drop destroyed behaviours; nothing can have been destroyed if no object was.
    if (destroyCountSeen != engine::ObjectTable::DestroyCount()) {
        std::erase_if(activeBehaviours, [](const Registered& r) { return r.ref.Get() == nullptr; });
        destroyCountSeen = engine::ObjectTable::DestroyCount();
    }
    behavioursForLoop.clear();
    for (const Registered& r : activeBehaviours) behavioursForLoop.push_back(r.behaviour);
    for (ManagedBehaviour* b : behavioursForLoop) {
        if (iterationDisabled && !b->IsDestroyed() && !b->UpdateWhenPaused()) continue;
        if (b->IsDestroyed()) continue; // destroyed earlier in this pass
        if (!b->ReceivesCalls()) continue; // disabled, or its object is not active in the hierarchy
        // One failing behaviour must not silence the ones after it, frame after frame.
        try {
            switch (type) {
            case IterationType::LateUpdate: b->ManagedLateUpdate(); break;
            case IterationType::FixedUpdate: b->ManagedFixedUpdate(); break;
            case IterationType::Update: b->ManagedUpdate(); break;
            }
        } catch (const std::exception& ex) {
            engine::Log::Error("\"" + b->gameObject().Path() + "\" failed in its frame hook: " + ex.what());
        } catch (...) {
            engine::Log::Error("\"" + b->gameObject().Path() + "\" failed in its frame hook");
        }
    }
}

void FrameLoopManager::ResetForTests() {
    shuttingDown = false;
    instance = nullptr;
}
