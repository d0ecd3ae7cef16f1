/*
 * Each update either finds the pointer over the window, which resets the absence timer and re-arms
 * the remark, or adds frame time until the next remark falls due.
 */
#include "interaction/MousePosChecker.h"

#include "core/GameStatus.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "engine/time/Time.h"

bool MousePosChecker::MouseOverGameWindow() {
    if (!engine::Input::PointerInWindow()) return false;
    engine::Vec2 p = engine::Input::PointerPosition();
    if (p.x < 0 || p.y < 0) return false;
    // Without a window (tests without one) only the lower edges can be checked.
    const engine::Window* window = engine::Window::Instance();
    return !window || (p.x <= float(window->Width()) && p.y <= float(window->Height()));
}

void MousePosChecker::ManagedUpdate() {
    if (MouseOverGameWindow()) {
        secondsMouseOutOfWindow = 0;
        playedDialogueOutOfWindow = false;
        return;
    }
    // The time away is held here, not reset, so counting later resumes from it.
    if (GameStatus::shrunkWindow || GameStatus::didHoliday) return;
    secondsMouseOutOfWindow += static_cast<float>(engine::Time::DeltaTime());
    // Index 0 needs over 3 seconds away, index 1 over 5. remarkDue stands last because asking it
    // speaks the remark.
    if (secondsMouseOutOfWindow > FIRST_REMARK_SECONDS + REMARK_SECONDS_STEP * float(dialogueEventIndex) &&
        dialogueEventIndex >= 0 && !playedDialogueOutOfWindow && remarkDue && remarkDue(dialogueEventIndex)) {
        playedDialogueOutOfWindow = true;
        ++dialogueEventIndex;
    }
}
