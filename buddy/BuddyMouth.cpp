/*
 * Holds the mouth's emotion and shut flag and redraws from both after each accepted change.
 */
#include "buddy/BuddyMouth.h"

void BuddyMouth::ToggleOpen() {
    mouthClosed = !mouthClosed;
    UpdateSprite();
}

void BuddyMouth::SetOpen(bool open) {
    // The flag stores the opposite of the argument: SetOpen(true) makes mouthClosed false.
    mouthClosed = !open;
    UpdateSprite();
}

void BuddyMouth::SetEmotion(Emotion emotion) {
    if (!FaceSprite::Accepts(*this, "BuddyMouth", "the mouth keeps its face", emotion)) return;
    currentEmotion = emotion;
    UpdateSprite();
}

void BuddyMouth::UpdateSprite() {
    FaceSprite::Show(*this, "BuddyMouth", openSprites, closedSprites, currentEmotion, mouthClosed);
}
