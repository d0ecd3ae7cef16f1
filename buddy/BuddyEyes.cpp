#include "buddy/BuddyEyes.h"

#include <string>

#include "engine/diag/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"

void BuddyEyes::SetEmotion(Emotion emotion) {
    if (!FaceSprite::Shown(emotion)) {
        engine::Log::Error("BuddyEyes on \"" + (Owner() ? gameObject().Path() : std::string("(no object)")) +
                           "\": emotion " + std::to_string(static_cast<int>(emotion)) +
                           " is out of range; the eyes keep their face");
        return;
    }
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
    co_await engine::WaitSeconds{BLINK_STEP};
}

engine::Routine BuddyEyes::BlinkSequence() {
    co_await Blink();
    if (engine::Random::Value() < doubleBlinkChance) co_await Blink();
}

void BuddyEyes::UpdateSprite() {
    FaceSprite::Show(*this, "BuddyEyes", openSprites, closedSprites, currentEmotion, eyesClosed);
}
