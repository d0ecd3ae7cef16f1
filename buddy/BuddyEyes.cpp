/*
 * Keeps the emotion and the shut flag as separate state and redraws from both after each change.
 * The timer starts a blink routine, which changes only the flag, so an emotion set in mid-blink
 * survives it.
 */
#include "buddy/BuddyEyes.h"

#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"

void BuddyEyes::SetEmotion(Emotion emotion) {
    if (!FaceSprite::Accepts(*this, "BuddyEyes", "the eyes keep their face", emotion)) return;
    currentEmotion = emotion;
    UpdateSprite();
}

void BuddyEyes::Close() {
    eyesClosed = true;
    UpdateSprite();
}

void BuddyEyes::OnTimerReached() { StartRoutine(BlinkSequence()); }

engine::Routine BuddyEyes::Blink() {
    eyesClosed = true;
    UpdateSprite();
    co_await engine::WaitSeconds{BLINK_STEP};
    eyesClosed = false;
    UpdateSprite();
    // This pause keeps the eyes open between two blinks; a double blink takes four steps, about
    // 0.4 seconds.
    co_await engine::WaitSeconds{BLINK_STEP};
}

engine::Routine BuddyEyes::BlinkSequence() {
    co_await Blink();
    if (engine::Random::Value() < doubleBlinkChance) co_await Blink();
}

void BuddyEyes::UpdateSprite() {
    FaceSprite::Show(*this, "BuddyEyes", openSprites, closedSprites, currentEmotion, eyesClosed);
}
