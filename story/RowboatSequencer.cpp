/*
 * Plays the holiday trip as a timed coroutine. SetOut and ComeHome are a pair: the boat scene, its
 * sound and the hand targets that the first sets up are undone by the second, while the hidden
 * buttons return only at the end of Sequence. The stored mark covers less than the trip, and
 * GameStatus::didHoliday is set at departure and not cleared on return.
 */
#include "story/RowboatSequencer.h"

#include "buddy/BuddyHandsController.h"
#include "core/GameStatus.h"
#include "engine/storage/KeyValueStore.h"
#include "presentation/AudioController.h"
#include "minigames/FoodSpawner.h"

engine::Routine RowboatSequencer::Sequence() {
    // Closes the holiday code that chapter three opened.
    GameStatus::canUseHolidayCode = false;
    if (holidayButton) holidayButton->Show();
    co_await engine::WaitUntil{[this] { return buttonPressed; }};

    SetOut();
    co_await engine::WaitSeconds{BEFORE_FIRST_REMARK};
    AddDialogueEvent(0);
    co_await engine::WaitUntil{[] { return NoDialoguePlaying(); }};
    co_await engine::WaitSeconds{BEFORE_SECOND_REMARK};
    AddDialogueEvent(1);
    co_await engine::WaitUntil{[] { return NoDialoguePlaying(); }};
    co_await engine::WaitSeconds{BEFORE_THIRD_REMARK};
    // Written before the remark is added, so closing the game during it already leaves the mark.
    // That is three pauses of 5 s, 15 s in all, plus two dialogues after setting out; closing
    // earlier leaves none.
    WriteHoliday(1);
    AddDialogueEvent(2);
    co_await engine::WaitUntil{[] { return NoDialoguePlaying(); }};
    co_await engine::WaitSeconds{BEFORE_FOURTH_REMARK};
    AddDialogueEvent(3);
    co_await engine::WaitUntil{[] { return NoDialoguePlaying(); }};
    co_await engine::WaitSeconds{BEFORE_RETURN};

    ComeHome();
    co_await engine::WaitSeconds{BEFORE_HOME_REMARK};
    AddDialogueEvent(4);
    co_await engine::WaitUntil{[] { return NoDialoguePlaying(); }};
    co_await engine::WaitSeconds{BEFORE_BUTTONS_BACK};
    UIButton::ShowAll(buttonsToTempHide);
}

void RowboatSequencer::SetOut() {
    if (FoodSpawner* food = FoodSpawner::Instance()) food->ClearFood();
    // The source is kept so that ComeHome can end the sound.
    if (AudioController* audio = AudioController::Instance())
        rowboatSource = audio->PlaySound2D(ROWBOAT_SOUND, {.volume = ROWBOAT_VOLUME});
    // From here on QuitButtonHandler quits at the first press, even in mid-trip.
    GameStatus::didHoliday = true;
    if (rowboatScene) rowboatScene->SetActive(true);
    UIButton::HideAll(buttonsToTempHide);
    if (holidayButton) holidayButton->gameObject().SetActive(false);
    if (BuddyHandsController* hands = BuddyHandsController::Instance()) {
        hands->SetLeftHandTarget(leftOar.Get());
        hands->SetRightHandTarget(rightOar.Get());
    }
}

void RowboatSequencer::ComeHome() {
    // Cleared first, so a game closed during the home remark no longer leaves the mark.
    WriteHoliday(0);
    // Empty when there was no audio controller at departure. Destroying the source's object ends
    // the sound.
    if (rowboatSource) engine::Object::Destroy(&rowboatSource->gameObject());
    rowboatSource = nullptr;
    if (AudioController* audio = AudioController::Instance())
        audio->PlaySound2D(RETURN_SOUND, {.pitch = AudioParams::Pitch(AudioParams::Pitch::Variation::Small)});
    if (rowboatScene) rowboatScene->SetActive(false);
    if (BuddyHandsController* hands = BuddyHandsController::Instance()) hands->ClearHandTargets();
}

// The store commits every write before it returns; a failed write is logged there.
void RowboatSequencer::WriteHoliday(int value) { engine::KeyValueStore::Instance().SetInt(HOLIDAY_KEY, value); }
