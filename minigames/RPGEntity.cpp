/*
 * Ties a combatant's stats to its health bar and animations; code that changes health or maxHealth
 * has to call UpdateHealthBar itself afterwards.
 */
#include "minigames/RPGEntity.h"

#include "minigames/BattleEffects.h"

float RPGEntity::HealthFraction() const {
    if (maxHealth <= 0) return 0;
    // The casts avoid integer division: 30 of 40 gives 0.75, not 0. Health below 0 gives a
    // negative fraction.
    return static_cast<float>(health) / static_cast<float>(maxHealth);
}

void RPGEntity::UpdateHealthBar(bool immediate) {
    if (healthBar) healthBar->ShowAmount(HealthFraction(), immediate);
}

engine::Routine RPGEntity::PlayAttackAnim() {
    if (anim) anim->Play("attack", 0, 0);
    co_await engine::WaitSeconds{0.25};
}

void RPGEntity::TakeHitAnim() {
    if (anim) anim->Play("hit", 0, 0);
    BattleEffects::Shake();
    BattleEffects::HitSound();
}

void RPGEntity::Start() { UpdateHealthBar(true); }
