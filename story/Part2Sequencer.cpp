/*
 * Steps one coroutine through the catch-ball chapter, from the offer to the cleared pile. Its
 * waits poll state changed elsewhere: buttonPressed by the button's event, the catches by
 * BallThrower, the pile by FoodSpawner.
 */
#include "story/Part2Sequencer.h"

#include "buddy/BuddyHandsController.h"
#include "minigames/BallThrower.h"
#include "minigames/FoodSpawner.h"

engine::Routine Part2Sequencer::Sequence() {
    AddDialogueEvent(0);
    co_await engine::WaitUntil{[] { return NoDialoguePlaying(); }};
    co_await engine::WaitSeconds{1};

    if (playGameButton) playGameButton->Show();
    if (clearButton) clearButton->Show();
    co_await engine::WaitUntil{[this] { return buttonPressed; }};

    if (playGameButton) playGameButton->gameObject().SetActive(false);
    if (ballThrower) ballThrower->SetActive(true);
    co_await engine::WaitSeconds{1};

    AddDialogueEvent(1);
    // Looks at the catches alone, not at the dialogue: 9 keeps the throwing going, 10 ends it.
    co_await engine::WaitUntil{[this] { return BallsCaught() >= BALLS_TO_CATCH; }};

    if (ballThrower) ballThrower->SetActive(false);
    if (BuddyHandsController* hands = BuddyHandsController::Instance()) hands->ClearHandTargets();
    co_await engine::WaitSeconds{1};

    AddDialogueEvent(2);
    co_await engine::WaitUntil{[] { return NoDialoguePlaying(); }};
    co_await engine::WaitUntil{[] { // Without a feeding game there is no pile to wait for.
        const FoodSpawner* food = FoodSpawner::Instance();
        return !food || food->NoFood(); }};
}

int32_t Part2Sequencer::BallsCaught() const {
    // A missing object or component both give 0, so the wait for ten catches holds.
    const BallThrower* thrower = ballThrower ? ballThrower->GetComponent<BallThrower>() : nullptr;
    return thrower ? thrower->BallsCaught() : 0;
}
