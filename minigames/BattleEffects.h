#pragma once

// The screen shake and the hit sound that the battle and its windows share.
class BattleEffects {
public:
    BattleEffects() = delete;

    static constexpr float SHAKE_INTENSITY = 0.05f;

    // A render-canvas shake pulse: in 0.05 s, held 0.05 s, out 0.1 s. Nothing without a screen
    // effects controller in the scene.
    static void Shake(float intensity = SHAKE_INTENSITY);
    // "button_press_chunk" at `volume`, pitch varied a little.
    static void HitSound(float volume = 1);
};
