/*
 * Starting launches a routine that waits only when the delay is positive, then offers the event
 * through Trigger.
 */
#include "dialogue/DialogueTrigger.h"

#include "dialogue/DialogueHandler.h"

void DialogueTrigger::Start() { StartRoutine(TriggerLater()); }

void DialogueTrigger::Trigger() {
    DialogueHandler::Offer(dialogueEvent);
}

engine::Routine DialogueTrigger::TriggerLater() {
    if (delay > 0) co_await engine::WaitSeconds{delay};
    Trigger();
}
