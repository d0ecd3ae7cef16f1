/*
 * Steps one coroutine through the battle chapter, polling buttonPressed, the battle's state and
 * the holiday code flags.
 */
#include "story/Part3Sequencer.h"

#include "core/GameStatus.h"
#include "minigames/RPGManager.h"

engine::Routine Part3Sequencer::Sequence() {
    AddDialogueEvent(0);
    co_await engine::WaitUntil{[] { return NoDialoguePlaying(); }};
    co_await engine::WaitSeconds{1};

    if (questButton) questButton->Show();
    co_await engine::WaitUntil{[this] { return buttonPressed; }};

    if (questButton) questButton->gameObject().SetActive(false);
    if (rpgManager) rpgManager->SetActive(true);
    co_await engine::WaitSeconds{0.5};

    AddDialogueEvent(1);
    co_await engine::WaitUntil{[] { return NoDialoguePlaying(); }};
    // Looked up afresh on each check; a missing battle reads as not over, so the story holds here.
    co_await engine::WaitUntil{[this] { const RPGManager* battle = rpgManager ? rpgManager->GetComponent<RPGManager>() : nullptr;
        return battle && battle->GameOver(); }};
    co_await engine::WaitSeconds{PAUSE_AFTER_BATTLE};

    // Set before the remark is added, so a code used while the buddy is still talking already
    // satisfies the last wait below.
    GameStatus::canUseHolidayCode = true;
    AddDialogueEvent(2);
    co_await engine::WaitUntil{[] { return NoDialoguePlaying(); }};
    co_await engine::WaitUntil{[] { return GameStatus::usedHolidayCode; }};

    if (holidayButton) holidayButton->Show();
}
