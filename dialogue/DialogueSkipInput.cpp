#include "dialogue/DialogueSkipInput.h"

#include "dialogue/DialogueText.h"
#include "engine/input/Input.h"

void DialogueSkipInput::ManagedLateUpdate() {
    const bool typing = dialogueText && dialogueText->PlayingMessage();
    const bool wasTyping = typingBefore;
    typingBefore = typing;
    if (!typing || !wasTyping) return;
    using engine::Input;
    const bool pressOnNothing = Input::PointerDown() && !Input::PointerDownClaimed();
    // While a text field takes the typing, Space and Return are its own.
    const bool key = !Input::TypingTaken() && (Input::KeyPressed(SKIP_KEY) || Input::KeyPressed(SKIP_KEY_2));
    if (pressOnNothing || key) {
        dialogueText->SkipToEnd();
        typingBefore = false;
    }
}
