#pragma once
#include "story/Sequencer.h"

// Chapter one: the buddy says one thing, then the story moves on.
class Part1Sequencer : public Sequencer {
public:
    engine::Routine Sequence() override;
    size_t DialogueEventsNeeded() const override { return 1; }
};
