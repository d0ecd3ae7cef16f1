#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class ManagedBehaviour;

// The one component the engine calls each frame on behalf of every managed behaviour: an update
// and a late pass every frame, a fixed pass every physics step, over one list in registration order.
class FrameLoopManager : public engine::Component {
public:
    enum class IterationType { Update = 0, FixedUpdate = 1, LateUpdate = 2 };

    FrameLoopManager();

    // Created on first use on "Frame Loop Manager", which survives scene loads; nothing once the
    // application is quitting.
    static FrameLoopManager* Instance();

    void RegisterBehaviour(ManagedBehaviour* behaviour);
    void SetIterationDisabled(bool disabled) { iterationDisabled = disabled; }
    bool IterationDisabled() const { return iterationDisabled; }
    void ExecuteIteration(IterationType type);

    size_t RegisteredCount() const { return activeBehaviours.size() + joining.size(); }

    void Update() override { ExecuteIteration(IterationType::Update); }
    void FixedUpdate() override { ExecuteIteration(IterationType::FixedUpdate); }
    void LateUpdate() override { ExecuteIteration(IterationType::LateUpdate); }
    void OnApplicationQuit() override { shuttingDown = true; }
    void OnDestroy() override { shuttingDown = true; }

    static bool ShuttingDown() { return shuttingDown; }
    // A new process's state (tests only).
    static void ResetForTests();

private:
    static inline engine::Ref<FrameLoopManager> instance;
    static inline bool shuttingDown = false;

    struct Registered {
        engine::Ref<ManagedBehaviour> ref;
        ManagedBehaviour* behaviour; // valid while ref is: the list is compacted before each pass
    };
    void Insert(const Registered& entry);
    template <class Hook>
    void RunPass(Hook hook);

    std::vector<Registered> activeBehaviours;
    std::vector<Registered> joining; // registered during a pass, in order: they join at the next
    int passDepth = 0;
    bool iterationDisabled = false;
    uint64_t destroyCountSeen = ~0ull;
};
