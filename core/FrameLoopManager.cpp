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
    // The list a pass walks stays as it is until the pass is over: joiners wait for the next one.
    if (passDepth > 0) joining.push_back(entry);
    else Insert(entry);
}

void FrameLoopManager::Insert(const Registered& entry) {
    if (entry.behaviour->ExecutionOrder() < 0) activeBehaviours.insert(activeBehaviours.begin(), entry);
    else activeBehaviours.push_back(entry);
}

void FrameLoopManager::ExecuteIteration(IterationType type) {
    if (passDepth == 0) {
        for (const Registered& r : joining) Insert(r);
        joining.clear();
        // Drop destroyed behaviours; nothing can have been destroyed if no object was.
        if (destroyCountSeen != engine::ObjectTable::DestroyCount()) {
            std::erase_if(activeBehaviours, [](const Registered& r) { return r.ref.Get() == nullptr; });
            destroyCountSeen = engine::ObjectTable::DestroyCount();
        }
    }
    ++passDepth;
    switch (type) {
    case IterationType::LateUpdate: RunPass([](ManagedBehaviour* b) { b->ManagedLateUpdate(); }); break;
    case IterationType::FixedUpdate: RunPass([](ManagedBehaviour* b) { b->ManagedFixedUpdate(); }); break;
    case IterationType::Update: RunPass([](ManagedBehaviour* b) { b->ManagedUpdate(); }); break;
    }
    --passDepth;
}

template <class Hook>
void FrameLoopManager::RunPass(Hook hook) {
    // Nothing joins or leaves the list during the pass, and nothing is freed during it, so the raw
    // pointers are safe; one destroyed or disabled earlier in the pass reads so through its flags.
    const Registered* list = activeBehaviours.data();
    const size_t count = activeBehaviours.size();
    size_t i = 0;
    while (i < count) {
        // One failing behaviour must not silence the ones after it, frame after frame.
        ManagedBehaviour* b = nullptr;
        try {
            for (; i < count; ++i) {
                b = list[i].behaviour;
                if (!b->ReceivesCalls()) continue; // destroyed, disabled, or its object is inactive
                if (iterationDisabled && !b->UpdateWhenPaused()) continue;
                hook(b);
            }
        } catch (const std::exception& ex) {
            engine::Log::Error("\"" + b->gameObject().Path() + "\" failed in its frame hook: " + ex.what());
            ++i;
        } catch (...) {
            engine::Log::Error("\"" + b->gameObject().Path() + "\" failed in its frame hook");
            ++i;
        }
    }
}

void FrameLoopManager::ResetForTests() {
    shuttingDown = false;
    instance = nullptr;
}
