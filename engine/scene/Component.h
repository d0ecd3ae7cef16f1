#pragma once
#include <cstdint>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;
struct TypeInfo;

// Which of the engine's per-frame calls a component wants. Components ask in their constructor;
// most game components want none (the game's own frame loop calls them).
enum class Tick : uint8_t { None = 0, Update = 1, Fixed = 2, Late = 4 };
constexpr Tick operator|(Tick a, Tick b) { return static_cast<Tick>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b)); }
constexpr bool HasTick(Tick set, Tick t) { return (static_cast<uint8_t>(set) & static_cast<uint8_t>(t)) != 0; }

// Base of every component. Lifecycle, in order: Awake (once, when its object is first active in
// the hierarchy), OnEnable (each time it becomes enabled and active), Start (once, before its
// first frame), the per-frame calls it asked for, OnDisable, OnDestroy. A hook that throws is
// logged as an error for that one component; the engine goes on.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    GameObject* Owner() const { return owner_; }
    Transform& transform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // OnEnable has run and OnDisable has not: the same as IsActiveAndEnabled outside the lifecycle
    // calls themselves, and cheap enough for per-frame loops over many components.
    bool ReceivesCalls() const { return onEnabled_ && !IsDestroyed(); }
    bool Started() const { return started_; }
    Tick Ticks() const { return ticks_; }

    // The registered type of this component, when it has one (set by the registry's factory).
    const TypeInfo* Type() const { return type_; }

    // Starts a routine owned by this component: its first step runs now, up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Engine calls (the engine and the lifecycle code only).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

protected:
    Component();
    void SetTicks(Tick ticks) { ticks_ = ticks; }

private:
    friend class GameObject;
    friend class LifecycleAccess;
    friend class ComponentRegistry;
    void OnMarkDestroyed() override;

    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnabled_ = false; // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    Tick ticks_ = Tick::None;
};

} // namespace engine
