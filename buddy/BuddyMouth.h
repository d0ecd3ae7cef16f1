#pragma once
#include "buddy/Emotion.h"
#include "buddy/FaceSprite.h"
#include "core/ManagedBehaviour.h"

// The buddy's mouth: the sprite of the current emotion, open or shut. The dialogue flaps it once
// per typed character and shuts it when a line is done.
class BuddyMouth : public ManagedBehaviour {
public:
    FaceSprite::SpriteList openSprites;
    FaceSprite::SpriteList closedSprites;
    Emotion currentEmotion = Emotion::Neutral;
    bool mouthClosed = false;

    void ToggleOpen();
    void SetOpen(bool open);
    // Shows `emotion`. One the face cannot show is logged as a content error and changes nothing.
    void SetEmotion(Emotion emotion);

private:
    void UpdateSprite();
};
