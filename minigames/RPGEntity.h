#pragma once
#include <cstdint>

#include "core/ManagedBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "minigames/BarUI.h"

// One combatant of the battle: the buddy or an enemy.
class RPGEntity : public ManagedBehaviour {
public:
    engine::Ref<BarUI> healthBar;
    engine::Ref<engine::Animator> anim; // may be absent; plays "attack" and "hit"
    int32_t maxHealth = 0;
    int32_t health = 0; // may go below 0
    int32_t attackPower = 0;
    float critChance = 0; // 0..1
    int32_t critMultiplier = 2;

    bool Alive() const { return health > 0; }

    // health / maxHealth; a combatant without maximum health shows an empty bar.
    float HealthFraction() const;
    void UpdateHealthBar(bool immediate);

    // The lunge: the "attack" state from its beginning, then 0.25 s for it to land.
    engine::Routine PlayAttackAnim();
    // The "hit" state, a screen shake and the hit sound.
    void TakeHitAnim();

    void Start() override;
};
