#include "dialogue/DialogueSkipInput.h"

#include "dialogue/DialogueText.h"
#include "engine/input/Input.h"

void DialogueSkipInput::ManagedUpdate() {
    if (!dialogueText || !dialogueText->PlayingMessage()) return;
    if (engine::Input::PointerDown() || engine::Input::KeyPressed(SKIP_KEY)) dialogueText->SkipToEnd();
}
