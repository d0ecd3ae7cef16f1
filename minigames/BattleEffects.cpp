/*
 * Fires the shared battle feedback: the shake goes straight to the effects controller, while the
 * hit sound is played through MinigameLinks.
 */
#include "minigames/BattleEffects.h"

#include "minigames/MinigameLinks.h"
#include "presentation/ScreenEffectsController.h"

void BattleEffects::Shake(float intensity) {
    if (ScreenEffectsController* effects = ScreenEffectsController::Instance())
        effects->AddThenSubtractIntensity(ScreenEffect::RenderCanvasShake, intensity, 0.05f, 0.05f, 0.1f);
}

void BattleEffects::HitSound(float volume) { MinigameLinks::PlaySound2D("rpg_hit", volume, true); }
