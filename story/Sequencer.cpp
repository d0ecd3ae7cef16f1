/*
 * Runs one link of the story, then activates the object that holds the next.
 */
#include "story/Sequencer.h"

#include "dialogue/DialogueHandler.h"
#include "dialogue/DialogueEventList.h"

void Sequencer::Start() { StartRoutine(SequenceThenActivateNext()); }

engine::Routine Sequencer::SequenceThenActivateNext() {
    co_await Sequence();
    if (waitBeforeNext > 0) co_await engine::WaitSeconds{waitBeforeNext};
    // Checked again here, since a dialogue may have begun during waitBeforeNext.
    co_await engine::WaitUntil{[] { return NoDialoguePlaying(); }};
    co_await engine::WaitSeconds{HAND_OVER_PAUSE};
    if (activateWhenComplete) activateWhenComplete->SetActive(true);
}

// A link without steps of its own goes straight on to the hand-over.
engine::Routine Sequencer::Sequence() { co_return; }

bool Sequencer::NoDialoguePlaying() {
    const DialogueHandler* handler = DialogueHandler::Instance();
    // No handler counts as silence, so these waits do not stall.
    return !handler || handler->NoDialoguePlaying();
}

void Sequencer::AddDialogueEvent(size_t index) const {
    DialogueEventList::Add(dialogueEvents, index, gameObject().Name());
}
