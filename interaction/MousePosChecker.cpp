/*
 * Measures how long the pointer has been away from the window and offers a remark once the absence
 * is long enough. Each update either resets the timer and re-arms the remark, because the pointer
 * is back, or adds the time passed and compares it with a threshold that grows with the index of
 * the next remark.
 */
#include "interaction/MousePosChecker.h"

#include "core/GameStatus.h"
#include "dialogue/DialogueHandler.h"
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

std::string MousePosChecker::RemarksProblem() const {
    if (dialogueEvents.empty()) return "holds no remark; the pointer checker needs at least one";
    for (size_t i = 0; i < dialogueEvents.size(); ++i)
        if (!dialogueEvents[i]) return "entry " + std::to_string(i) + " names no dialogue event";
    return {};
}

void MousePosChecker::ManagedUpdate() {
    if (MouseOverGameWindow()) {
        secondsMouseOutOfWindow = 0;
        playedDialogueOutOfWindow = false;
        return;
    }
    // This pauses the count without clearing it, so time gathered before still counts afterwards.
    if (GameStatus::shrunkWindow || GameStatus::didHoliday) return;
    secondsMouseOutOfWindow += static_cast<float>(engine::Time::DeltaTime());
    // Index 0 needs more than 3 seconds away, index 1 more than 5, index 2 more than 7. The index
    // is not reset on return, so a used-up list stays silent.
    if (secondsMouseOutOfWindow > FIRST_REMARK_SECONDS + REMARK_SECONDS_STEP * float(dialogueEventIndex) &&
        dialogueEventIndex >= 0 && static_cast<size_t>(dialogueEventIndex) < dialogueEvents.size() &&
        !playedDialogueOutOfWindow) {
        PlayRemark(dialogueEvents[static_cast<size_t>(dialogueEventIndex)]);
        playedDialogueOutOfWindow = true;
        ++dialogueEventIndex;
    }
}

void MousePosChecker::PlayRemark(const std::shared_ptr<DialogueEvent>& remark) {
    DialogueHandler::Offer(remark);
}
