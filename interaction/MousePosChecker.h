#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "dialogue/DialogueEvent.h"

// Tells whether the pointer is over the game window, and lets the buddy remark on a pointer that
// stays away: one remark per absence, in list order, each needing a longer absence than the last.
class MousePosChecker : public ManagedBehaviour {
public:
    // Seconds away before the first remark, and how much longer each later one needs.
    static constexpr float FIRST_REMARK_SECONDS = 3;
    static constexpr float REMARK_SECONDS_STEP = 2;

    std::vector<std::shared_ptr<DialogueEvent>> dialogueEvents;
    int32_t dialogueEventIndex = 0;
    float secondsMouseOutOfWindow = 0;
    // Starts true: nothing is said before the pointer has been over the window once.
    bool playedDialogueOutOfWindow = true;

    // The pointer is in the window and its position lies within the window's size, both edges
    // included. A desktop stops reporting positions once the pointer has left, so leaving the
    // window counts as well as a position outside it.
    static bool MouseOverGameWindow();

    void ManagedUpdate() override;

private:
    static void PlayRemark(const std::shared_ptr<DialogueEvent>& remark);
};
