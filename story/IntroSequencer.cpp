#include "story/IntroSequencer.h"

#include "buddy/DeathHandler.h"
#include "core/GameStatus.h"
#include "engine/input/Input.h"

bool IntroSequencer::CanProceed() { return NoDialoguePlaying() && !GameStatus::shrunkWindow; }

engine::Routine IntroSequencer::Sequence() {
    UIButton::HideAll(initialButtons);
    co_await engine::WaitSeconds{FIRST_WAIT};

    waitingForFirstKey = true;
    co_await engine::WaitUntil{[] { return engine::Input::AnyKeyDown(); }};
    waitingForFirstKey = false;
    // A first press that made the buddy speak (the quit button's dodge) is heard out first: the
    // greeting on top of it would cut it before it could be read.
    co_await engine::WaitUntil{[] { return NoDialoguePlaying(); }};

    AddDialogueEvent(0);
    co_await engine::WaitUntil{[] { return NoDialoguePlaying(); }};
    // Heard once, the greeting is enough: closing the game from here on leaves the buddy dead.
    DeathHandler::MarkAsDead();

    AddDialogueEvent(1);
    co_await engine::WaitUntil{[] { return CanProceed(); }};

    for (size_t i = 0; i < initialButtons.size(); ++i) {
        if (initialButtons[i]) initialButtons[i]->Show();
        co_await engine::WaitSeconds{SHOW_INTERVAL};
    }

    co_await engine::WaitUntil{[] { return GameStatus::pressedClearFoodButton; }};
}

void IntroSequencer::OnClearFoodPressed() { GameStatus::pressedClearFoodButton = true; }
