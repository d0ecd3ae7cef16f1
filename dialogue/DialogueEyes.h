#pragma once
#include "core/Emotion.h"
#include "core/TimedBehaviour.h"

// The eyes the dialogue handler speaks through: it hands them each emotion a line shows.
class DialogueEyes : public TimedBehaviour {
public:
    virtual void SetEmotion(Emotion emotion) = 0;
};
