#pragma once
#include <cstdint>
#include <functional>

#include "core/ManagedBehaviour.h"

// Tells whether the pointer is over the game window, and times a pointer that stays away for the
// buddy's remarks: one remark per absence, in order, each needing a longer absence than the last.
// What is said is the story's (PointerAwayRemarks beside it holds the remarks).
class MousePosChecker : public ManagedBehaviour {
public:
    // Seconds away before the first remark, and how much longer each later one needs.
    static constexpr float FIRST_REMARK_SECONDS = 3;
    static constexpr float REMARK_SECONDS_STEP = 2;

    // Asked once an absence has lasted long enough for the remark numbered dialogueEventIndex:
    // says it and gives true (it counts as played), or gives false when there is no remark of
    // that number. Unanswered, nothing is said.
    std::function<bool(int32_t index)> remarkDue;
    int32_t dialogueEventIndex = 0;
    float secondsMouseOutOfWindow = 0;
    // Starts true: nothing is said before the pointer has been over the window once.
    bool playedDialogueOutOfWindow = true;

    // The pointer is in the window and its position lies within the window's size, both edges
    // included. A desktop stops reporting positions once the pointer has left, so leaving the
    // window counts as well as a position outside it.
    static bool MouseOverGameWindow();

    void ManagedUpdate() override;
};
