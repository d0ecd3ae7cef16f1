/*
 * Plays the given animator state from a random or fixed time on each enable; without an animator
 * nothing happens.
 */
#include "presentation/AnimatorOffset.h"

#include "engine/animation/Animator.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"

void AnimatorOffset::ManagedOnEnable() {
    auto* animator = gameObject().GetComponent<engine::Animator>();
    if (!animator) return;
    float t = randomOffset ? engine::Random::Value() : specificOffset;
    animator->Play(initialStateId, 0, t);
}
