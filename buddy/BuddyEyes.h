#pragma once
#include "buddy/FaceSprite.h"
#include "core/Emotion.h"
#include "dialogue/DialogueEyes.h"
#include "engine/routine/Routine.h"

// The buddy's eyes: the sprite of the current emotion, open or closed. Its timer makes them blink
// now and then, sometimes twice in a row.
class BuddyEyes : public DialogueEyes {
public:
    static constexpr float BLINK_STEP = 0.1f; // seconds shut, then seconds open again

    float doubleBlinkChance = 0.2f;
    FaceSprite::SpriteList openSprites;
    FaceSprite::SpriteList closedSprites;
    Emotion currentEmotion = Emotion::Neutral;
    bool eyesClosed = false;

    // Shows `emotion`. One the face cannot show (None, NUM_EMOTIONS, anything else) is logged as
    // a content error and changes nothing, so the eyes keep a face they can blink with.
    void SetEmotion(Emotion emotion) override;
    // Shuts the eyes. Nothing opens them again but the next blink.
    void Close();

    void OnTimerReached() override;

    engine::Routine Blink();
    engine::Routine BlinkSequence();

private:
    void UpdateSprite();
};
