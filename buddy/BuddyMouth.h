#pragma once
#include "buddy/FaceSprite.h"
#include "core/Emotion.h"
#include "dialogue/DialogueMouth.h"

// The buddy's mouth: the sprite of the current emotion, open or shut. The dialogue flaps it once
// per typed character and shuts it when a line is done.
class BuddyMouth : public DialogueMouth {
public:
    FaceSprite::SpriteList openSprites;
    FaceSprite::SpriteList closedSprites;
    Emotion currentEmotion = Emotion::Neutral;
    bool mouthClosed = false;

    void ToggleOpen() override;
    void SetOpen(bool open) override;
    // Shows `emotion`. One the face cannot show is logged as a content error and changes nothing.
    void SetEmotion(Emotion emotion) override;

private:
    void UpdateSprite();
};
