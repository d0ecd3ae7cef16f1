#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "story/Sequencer.h"

// Covers the screen until the pointer has left the game window and come back, or until
// MAX_COVER_SECONDS have passed, then lets the buddy speak.
class ScreenBlockerSequencer : public Sequencer {
public:
    static constexpr float MAX_COVER_SECONDS = 10;

    // Scene settings.
    engine::Ref<engine::GameObject> screenBlocker;

    bool mouseExitReentered = false;

    // Sets mouseExitReentered once the pointer has been outside the window and is back over it.
    // A pointer already outside when it starts counts as having left.
    engine::Routine WaitForMouseExitReenter();

    engine::Routine Sequence() override;
    size_t DialogueEventsNeeded() const override { return 1; }
};
