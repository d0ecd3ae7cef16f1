/*
 * Runs two coroutines side by side: one covers the screen and polls, the other follows the pointer
 * and sets the mouseExitReentered flag they share.
 */
#include "story/ScreenBlockerSequencer.h"

#include "engine/time/Time.h"
#include "interaction/MousePosChecker.h"

engine::Routine ScreenBlockerSequencer::Sequence() {
    if (screenBlocker) screenBlocker->SetActive(true);
    const double start = engine::Time::GameTime();
    StartRoutine(WaitForMouseExitReenter());
    // Whichever comes first: a pointer back after 4 s uncovers the screen then.
    co_await engine::WaitUntil{[this, start] {
        return engine::Time::GameTime() - start > MAX_COVER_SECONDS || mouseExitReentered;
    }};

    if (screenBlocker) screenBlocker->SetActive(false);
    AddDialogueEvent(0);
    co_await engine::WaitUntil{[] { return NoDialoguePlaying(); }};
}

engine::Routine ScreenBlockerSequencer::WaitForMouseExitReenter() {
    // Leaving is awaited first, or a pointer that never left would count as back.
    co_await engine::WaitUntil{[] { return !MousePosChecker::MouseOverGameWindow(); }};
    co_await engine::WaitUntil{[] { return MousePosChecker::MouseOverGameWindow(); }};
    mouseExitReentered = true;
}
