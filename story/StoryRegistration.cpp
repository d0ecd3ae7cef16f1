// The story's component types, by the names the scene files use.
#include "engine/scene/TypeBuilder.h"
#include "story/DialogueEventList.h"
#include "story/IntroSequencer.h"
#include "story/QuitButtonHandler.h"
#include "story/Sequencer.h"

// Every sequence checks at load that its scene gives it the dialogue events its steps play.
BUDDY_REGISTER_COMPONENT(Sequencer, t) {
    t.Field("dialogueEvents", &Sequencer::dialogueEvents)
        .Field("waitBeforeNext", &Sequencer::waitBeforeNext)
        .Field("activateWhenComplete", &Sequencer::activateWhenComplete)
        .Check("dialogueEvents", [](const Sequencer& s) { return DialogueEventList::Missing(s.dialogueEvents, s.DialogueEventsNeeded()); });
}

BUDDY_REGISTER_COMPONENT(IntroSequencer, t) {
    t.Inherit<Sequencer>()
        .Field("initialButtons", &IntroSequencer::initialButtons)
        .Op("OnClearFoodPressed", &IntroSequencer::OnClearFoodPressed);
}

BUDDY_REGISTER_COMPONENT(QuitButtonHandler, t) {
    t.Field("dialogueEvents", &QuitButtonHandler::dialogueEvents)
        .Field("alternateButtonPosMarker", &QuitButtonHandler::alternateButtonPosMarker)
        .Field("quitButton", &QuitButtonHandler::quitButton)
        .Op("OnQuitPressed", &QuitButtonHandler::OnQuitPressed)
        .Check("dialogueEvents",
               [](const QuitButtonHandler& q) { return DialogueEventList::Missing(q.dialogueEvents, QuitButtonHandler::REMARKS); });
}
