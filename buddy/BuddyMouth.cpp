#include "buddy/BuddyMouth.h"

#include <string>

#include "engine/diag/Log.h"
#include "engine/scene/GameObject.h"

void BuddyMouth::ToggleOpen() {
    mouthClosed = !mouthClosed;
    UpdateSprite();
}

void BuddyMouth::SetOpen(bool open) {
    mouthClosed = !open;
    UpdateSprite();
}

void BuddyMouth::SetEmotion(Emotion emotion) {
    if (!FaceSprite::Shown(emotion)) {
        engine::Log::Error("BuddyMouth on \"" + (Owner() ? gameObject().Path() : std::string("(no object)")) +
                           "\": emotion " + std::to_string(static_cast<int>(emotion)) +
                           " is out of range; the mouth keeps its face");
        return;
    }
    currentEmotion = emotion;
    UpdateSprite();
}

void BuddyMouth::UpdateSprite() {
    FaceSprite::Show(*this, "BuddyMouth", openSprites, closedSprites, currentEmotion, mouthClosed);
}
