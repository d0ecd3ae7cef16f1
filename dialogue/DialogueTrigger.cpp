#include "dialogue/DialogueTrigger.h"

#include "dialogue/DialogueHandler.h"

void DialogueTrigger::Start() { StartRoutine(TriggerLater()); }

void DialogueTrigger::Trigger() {
    DialogueHandler* handler = DialogueHandler::Instance();
    if (handler && dialogueEvent) handler->AddDialogueEventToStack(dialogueEvent);
}

engine::Routine DialogueTrigger::TriggerLater() {
    if (delay > 0) co_await engine::WaitSeconds{delay};
    Trigger();
}
