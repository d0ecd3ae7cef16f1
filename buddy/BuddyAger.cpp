/*
 * Shows ageing and death on the buddy's parts. ManagedUpdate derives both the tint and the motion
 * modifier from the game clock and stores no age of its own; Die shuts the eyes, disables the
 * listed components and lets the parts sink.
 */
#include "buddy/BuddyAger.h"

#include <algorithm>

#include "buddy/BuddyArtRandomizer.h"
#include "buddy/BuddyEyes.h"
#include "core/GameClock.h"
#include "engine/tween/Tween.h"
#include "presentation/SineWaveMovement.h"

using engine::Color;

namespace {

void SinkTo(engine::GameObject* part, float y, float duration) {
    if (part == nullptr) return;
    // Keeps the part's own x, so it drops straight down.
    const float x = part->GetTransform().LocalPosition().x;
    engine::Tween::MoveLocal(part, {x, y}, duration, engine::Ease::Out);
}

} // namespace

Color BuddyAger::AgeColor(Color bodyColor, float timer) {
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    // Two blends meet at grey: t = 0.25 is halfway from body color to grey, 0.5 is grey, 0.75 is
    // halfway to white. The clamp holds white past LIFETIME.
    const float t = timer / LIFETIME;
    if (t < 0.5f) return Color::Lerp(bodyColor, grey, std::clamp(2 * t, 0.0f, 1.0f));
    return Color::Lerp(grey, Color::White(), std::clamp(2 * (t - 0.5f), 0.0f, 1.0f));
}

// Falls in a straight line from 1 at timer 0 to FINAL_MOTION at LIFETIME.
float BuddyAger::MotionModifier(float timer) { return 1 - (1 - FINAL_MOTION) * (timer / LIFETIME); }

float BuddyAger::ClockTimer() {
    const GameClock* clock = GameClock::Instance();
    // Without a clock the age is 0: body color and full motion.
    return clock ? clock->Timer() : 0.0f;
}

Color BuddyAger::GetColor() const { return AgeColor(BuddyArtRandomizer::bodyColor, ClockTimer()); }

void BuddyAger::ManagedUpdate() {
    const Color color = GetColor();
    for (auto& renderer : coloredRenderers)
        if (renderer) renderer->SetColor(color);
    const float modifier = MotionModifier(ClockTimer());
    for (auto& mover : movers)
        if (mover) mover->SetModifier(modifier);
}

void BuddyAger::Die() {
    if (eyes) {
        eyes->SetEmotion(Emotion::Neutral);
        eyes->Close();
    }
    for (auto& component : componentsToDisable)
        if (component) component->SetEnabled(false);
    SinkTo(head.Get(), DEAD_HEAD_Y, HEAD_DROP_TIME);
    SinkTo(body.Get(), DEAD_BODY_Y, BODY_DROP_TIME);
    for (auto& hand : hands) SinkTo(hand.Get(), DEAD_HAND_Y, HAND_DROP_TIME);
}
