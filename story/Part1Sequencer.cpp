/*
 * Says one dialogue and ends when nothing is playing any more.
 */
#include "story/Part1Sequencer.h"

engine::Routine Part1Sequencer::Sequence() {
    AddDialogueEvent(0);
    co_await engine::WaitUntil{[] { return NoDialoguePlaying(); }};
}
