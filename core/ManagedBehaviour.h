#pragma once
#include <cstdint>

#include "engine/scene/Component.h"

// Base of the game's components with per-frame work. The engine does not call them each frame:
// they register with the frame loop manager when first enabled and it calls their Managed hooks.
class ManagedBehaviour : public engine::Component {
public:
    virtual int32_t ExecutionOrder() const { return 0; }
    virtual bool UpdateWhenPaused() const { return false; }

    virtual void ManagedUpdate() {}
    virtual void ManagedFixedUpdate() {}
    virtual void ManagedLateUpdate() {}
    virtual void ManagedInitialize() {}
    virtual void ManagedOnEnable() {}

    // Initialises now, for code that needs it before the engine's creation call; runs once.
    void Initialize();
    bool Initialized() const { return initialized; }

    void Awake() final;
    void OnEnable() final;

private:
    friend class FrameLoopManager;
    bool initialized = false;
    engine::ObjectHandle registeredWith; // the manager whose list holds this behaviour
};
