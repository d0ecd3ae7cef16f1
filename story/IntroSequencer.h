#pragma once
#include <vector>

#include "engine/scene/Ref.h"
#include "interaction/UIButton.h"
#include "story/Sequencer.h"

// The first link of the story. It waits for the player's first key or press, lets the buddy
// introduce itself, writes the death marks as soon as that first dialogue is over (from then on
// every later start shows the dead buddy), and reveals its buttons. It ends once the player has
// pressed the clear-food button, which must be one of them.
class IntroSequencer : public Sequencer {
public:
    static constexpr float FIRST_WAIT = 1;
    static constexpr float SHOW_INTERVAL = 0.1f;

    // Scene setting: hidden at the start, shown one after another in list order.
    std::vector<engine::Ref<UIButton>> initialButtons;

    // The buddy is quiet and the quit handling does not have the window shrunk.
    static bool CanProceed();
    // The story waits for the player's first key or press (the desktop frame hints at it).
    bool WaitingForFirstKey() const { return waitingForFirstKey; }

    engine::Routine Sequence() override;
    size_t DialogueEventsNeeded() const override { return 2; }

    // For the clear-food button's event: the feeding game's clear does the same.
    void OnClearFoodPressed();

private:
    bool waitingForFirstKey = false;
};
