#pragma once
#include "core/Emotion.h"
#include "core/ManagedBehaviour.h"

// The mouth the dialogue handler speaks through: it flaps once per typed character, shuts at a
// line's end and shows each emotion a line gives.
class DialogueMouth : public ManagedBehaviour {
public:
    virtual void ToggleOpen() = 0;
    virtual void SetOpen(bool open) = 0;
    virtual void SetEmotion(Emotion emotion) = 0;
};
