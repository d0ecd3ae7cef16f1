/*
 * Turns a press into an early finish of the line being typed, or into a go-ahead for a typed-out
 * line that waits, acting only on a state that already held on the previous call.
 */
#include "dialogue/DialogueSkipInput.h"

#include "dialogue/DialogueHandler.h"
#include "dialogue/DialogueText.h"
#include "engine/input/Input.h"

void DialogueSkipInput::ManagedLateUpdate() {
    const bool typing = dialogueText && dialogueText->PlayingMessage();
    const bool wasTyping = typingBefore;
    typingBefore = typing;
    DialogueHandler* handler = DialogueHandler::Instance();
    const bool waiting = handler && handler->WaitingForPress();
    const bool wasWaiting = waitingBefore;
    waitingBefore = waiting;
    if (!(typing && wasTyping) && !(waiting && wasWaiting)) return;
    using engine::Input;
    const bool pressOnNothing = Input::PointerDown() && !Input::PointerDownClaimed();
    // While a text field takes the typing, Space and Return are its own.
    const bool key = !Input::TypingTaken() && (Input::KeyPressed(SKIP_KEY) || Input::KeyPressed(SKIP_KEY_2));
    if (!pressOnNothing && !key) return;
    if (typing) {
        dialogueText->SkipToEnd();
        // Forgetting the state makes a following line be seen typing for one call before a press
        // can finish it.
        typingBefore = false;
    } else {
        handler->GoOn();
        waitingBefore = false;
    }
}
