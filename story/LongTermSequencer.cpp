/*
 * Drives the late story from the pointer. Each update compares the cursor with its position at the
 * update before: a movement picks a remark by the game clock, and stillness adds up until the eyes
 * close. The eyes change only while no dialogue plays. From 48 hours on a movement can start
 * Death, which switches these updates off and finishes as a routine.
 */
#include "story/LongTermSequencer.h"

#include "buddy/DeathHandler.h"
#include "core/GameClock.h"
#include "dialogue/DialogueHandler.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "interaction/InteractionCursor.h"
#include "buddy/BuddyAger.h"

void LongTermSequencer::ManagedUpdate() {
    // Without a cursor the last position comes back, so the distance is 0 and the time counts as
    // rest.
    const engine::Vec2 p = CursorPosition(lastCursorPos);
    if (engine::Vec2::Distance(p, lastCursorPos) > MOVE_THRESHOLD) {
        TryPlayDialogueEventForTime();
        timeSinceMovedCursor = 0;
        if (NoDialoguePlaying()) SetEyes(Emotion::Neutral);
    } else {
        timeSinceMovedCursor += engine::Time::DeltaTime();
        if (timeSinceMovedCursor > SECONDS_TO_SLEEP && NoDialoguePlaying()) SetEyes(Emotion::Sleeping);
    }
    lastCursorPos = p;
}

void LongTermSequencer::TryPlayDialogueEventForTime() {
    const GameClock* clock = GameClock::Instance();
    const int32_t minutes = clock ? clock->Minutes() : 0;
    // Without a clock both values are 0, which matches no branch below, so nothing is said.
    const int32_t hours = clock ? clock->Hours() : 0;
    // The hour's remarks stop once the second day's remark has been taken.
    const bool firstDay = !playedHolidayDialogue2;

    // The first match wins, so the hours are tested from latest to earliest: 50 also passes the
    // test for 32. With minutes at 10 and hours at 3 the result is HOUR_2. At hour 50 with the
    // second day's remark not yet taken, that remark comes first and the next movement starts the
    // death.
    if (minutes > HOLIDAY_REMARK_MINUTE && hours <= 23 && !playedHolidayDialogue1) {
        playedHolidayDialogue1 = true;
        AddDialogueEvent(AFTER_HOLIDAY);
    } else if (hours >= 24 && !playedHolidayDialogue2) {
        playedHolidayDialogue2 = true;
        AddDialogueEvent(SECOND_DAY);
    } else if (hours >= 48) {
        StartRoutine(Death());
    } else if (hours >= 46) {
        AddDialogueEvent(HOUR_46);
    } else if (hours >= 32) {
        AddDialogueEvent(HOUR_32);
    } else if (hours >= 8) {
        if (firstDay) AddDialogueEvent(HOUR_8);
    } else if (hours >= 4) {
        if (firstDay) AddDialogueEvent(HOUR_4);
    } else if (hours >= 2) {
        if (firstDay) AddDialogueEvent(HOUR_2);
    } else if (hours >= 1) {
        if (firstDay) AddDialogueEvent(HOUR_1);
    }
}

engine::Routine LongTermSequencer::Death() {
    // Stops the updates at once; otherwise every further movement would start another Death while
    // this one waits.
    SetEnabled(false);
    // A remark still being said would refuse the last words: they wait for it.
    co_await engine::WaitUntil{[] { return NoDialoguePlaying(); }};
    DialogueHandler::Offer(finalDeathDialogue);
    co_await engine::WaitUntil{[] { return NoDialoguePlaying(); }};
    co_await engine::WaitSeconds{PAUSE_BEFORE_DYING};
    if (DeathHandler* death = DeathHandler::Instance()) death->SetDead(true);
    if (BuddyAger* ager = BuddyAger::Instance()) ager->Die();
    if (engine::GameObject* notice = deathNotice.Get()) notice->SetActive(true);
}

engine::Vec2 LongTermSequencer::CursorPosition(engine::Vec2 fallback) {
    const InteractionCursor* cursor = InteractionCursor::Instance();
    return cursor ? cursor->transform().Position() : fallback;
}

void LongTermSequencer::SetEyes(Emotion emotion) {
    if (eyes) eyes->SetEmotion(emotion);
}
