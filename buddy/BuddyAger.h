#pragma once
#include <vector>

#include "core/Singleton.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class BuddyEyes;
class SineWaveMovement;

// The buddy's 48 hours: its colour fades from its own to grey and then to white, and its idle
// motion calms, both following the game clock. Die() lays it down when the story says so.
class BuddyAger : public Singleton<BuddyAger> {
public:
    static constexpr float LIFETIME = 172800.0f; // seconds of clock time, 48 hours
    static constexpr float FINAL_MOTION = 0.25f; // share of the idle swing left at 48 hours

    // Dying pose targets (local y) and their durations.
    static constexpr float DEAD_HEAD_Y = 0.06f;
    static constexpr float DEAD_BODY_Y = -0.16f;
    static constexpr float DEAD_HAND_Y = -0.3f;
    static constexpr float HEAD_DROP_TIME = 1.0f;
    static constexpr float BODY_DROP_TIME = 0.5f;
    static constexpr float HAND_DROP_TIME = 0.5f;

    // Scene settings.
    std::vector<engine::Ref<engine::SpriteRenderer>> coloredRenderers;
    std::vector<engine::Ref<engine::Component>> componentsToDisable;
    engine::Ref<BuddyEyes> eyes;
    std::vector<engine::Ref<engine::GameObject>> hands;
    engine::Ref<engine::GameObject> body;
    engine::Ref<engine::GameObject> head;
    std::vector<engine::Ref<SineWaveMovement>> movers;

    // Tints every coloured renderer with the age colour and scales every mover's swing.
    void ManagedUpdate() override;

    // The age colour for the clock's current time (time 0 without a clock).
    engine::Color GetColor() const;

    // The dying pose: eyes neutral and shut, the listed components off, head, body and hands
    // sink to the floor. Called right after the buddy has been set dead; a second call restarts
    // the sinking from where the parts are.
    void Die();

    // The colour a buddy of `bodyColor` has after `timer` clock seconds: `bodyColor` at 0, grey at
    // 24 hours, white from 48 hours on.
    static engine::Color AgeColor(engine::Color bodyColor, float timer);
    // The movers' modifier after `timer` clock seconds: 1 at 0, 0.25 at 48 hours, and on falling
    // past that (a buddy left alive longer keeps calming down).
    static float MotionModifier(float timer);

private:
    static float ClockTimer();
};
