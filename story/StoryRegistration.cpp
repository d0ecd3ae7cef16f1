// The story's component types, by the names the scene files use.
#include "engine/scene/TypeBuilder.h"
#include "dialogue/DialogueEventList.h"
#include "story/IntroSequencer.h"
#include "story/LongTermSequencer.h"
#include "story/Part1Sequencer.h"
#include "story/Part2Sequencer.h"
#include "story/Part3Sequencer.h"
#include "story/PointerAwayRemarks.h"
#include "story/QuitButtonHandler.h"
#include "story/RowboatSequencer.h"
#include "story/ScreenBlockerSequencer.h"
#include "story/Sequencer.h"

// The check hands the whole component to its own RemarksProblem(), where the sequences and the
// quit button compare the list with a plain count.
BUDDY_REGISTER_COMPONENT(PointerAwayRemarks, t) {
    t.Field("dialogueEvents", &PointerAwayRemarks::dialogueEvents)
        .Check("dialogueEvents", [](const PointerAwayRemarks& r) { return r.RemarksProblem(); });
}

// Every sequence checks at load that its scene gives it the dialogue events its steps play.
BUDDY_REGISTER_COMPONENT(Sequencer, t) {
    // DialogueEventsNeeded() is virtual, so this one lambda asks the actual sequence type for its
    // count. A subclass whose steps use indices 0 to 4 has to answer 5, or a list that is too
    // short passes here and the gap shows up only while the story plays.
    t.Field("dialogueEvents", &Sequencer::dialogueEvents)
        .Field("waitBeforeNext", &Sequencer::waitBeforeNext)
        .Field("activateWhenComplete", &Sequencer::activateWhenComplete)
        .Check("dialogueEvents", [](const Sequencer& s) { return DialogueEventList::Missing(s.dialogueEvents, s.DialogueEventsNeeded()); });
}

BUDDY_REGISTER_COMPONENT(IntroSequencer, t) {
    // The dialogue list, the waiting time and the next object belong to the Sequencer
    // registration, so just the additions are listed here.
    t.Inherit<Sequencer>()
        .Field("initialButtons", &IntroSequencer::initialButtons)
        .Op("OnClearFoodPressed", &IntroSequencer::OnClearFoodPressed);
}

BUDDY_REGISTER_COMPONENT(QuitButtonHandler, t) {
    // This registration inherits nothing, so it names its own dialogueEvents and checks them
    // against the constant REMARKS.
    t.Field("dialogueEvents", &QuitButtonHandler::dialogueEvents)
        .Field("alternateButtonPosMarker", &QuitButtonHandler::alternateButtonPosMarker)
        .Field("quitButton", &QuitButtonHandler::quitButton)
        .Op("OnQuitPressed", &QuitButtonHandler::OnQuitPressed)
        .Check("dialogueEvents",
               [](const QuitButtonHandler& q) { return DialogueEventList::Missing(q.dialogueEvents, QuitButtonHandler::REMARKS); });
}

BUDDY_REGISTER_COMPONENT(Part1Sequencer, t) { t.Inherit<Sequencer>(); }

BUDDY_REGISTER_COMPONENT(Part2Sequencer, t) {
    // The quoted names are what scene data refers to. Renaming a C++ member means changing the
    // pointer and leaving the string alone, unless the scenes change with it.
    t.Inherit<Sequencer>()
        .Field("playGameButton", &Part2Sequencer::playGameButton)
        .Field("clearButton", &Part2Sequencer::clearButton)
        .Field("ballThrower", &Part2Sequencer::ballThrower)
        .Op("OnButtonPressed", &Part2Sequencer::OnButtonPressed);
}

BUDDY_REGISTER_COMPONENT(Part3Sequencer, t) {
    // OnButtonPressed is registered separately in each sequence that has one, bound to that
    // class's own method.
    t.Inherit<Sequencer>()
        .Field("questButton", &Part3Sequencer::questButton)
        .Field("holidayButton", &Part3Sequencer::holidayButton)
        .Field("rpgManager", &Part3Sequencer::rpgManager)
        .Op("OnButtonPressed", &Part3Sequencer::OnButtonPressed);
}

BUDDY_REGISTER_COMPONENT(RowboatSequencer, t) {
    t.Inherit<Sequencer>()
        .Field("holidayButton", &RowboatSequencer::holidayButton)
        .Field("buttonsToTempHide", &RowboatSequencer::buttonsToTempHide)
        .Field("rowboatScene", &RowboatSequencer::rowboatScene)
        .Field("leftOar", &RowboatSequencer::leftOar)
        .Field("rightOar", &RowboatSequencer::rightOar)
        .Op("OnButtonPressed", &RowboatSequencer::OnButtonPressed);
}

BUDDY_REGISTER_COMPONENT(ScreenBlockerSequencer, t) {
    // screenBlocker is the one setting added to the inherited ones.
    t.Inherit<Sequencer>().Field("screenBlocker", &ScreenBlockerSequencer::screenBlocker);
}

BUDDY_REGISTER_COMPONENT(LongTermSequencer, t) {
    // finalDeathDialogue is a field apart from dialogueEvents, so the count check registered for
    // Sequencer does not look at it.
    t.Inherit<Sequencer>()
        .Field("finalDeathDialogue", &LongTermSequencer::finalDeathDialogue)
        .Field("eyes", &LongTermSequencer::eyes)
        .Field("deathNotice", &LongTermSequencer::deathNotice);
}
