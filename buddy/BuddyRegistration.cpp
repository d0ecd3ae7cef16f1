// The buddy's component types, by the names the scene files use.
#include "buddy/BuddyAger.h"
#include "buddy/BuddyArtRandomizer.h"
#include "buddy/BuddyEyes.h"
#include "buddy/BuddyHandsController.h"
#include "buddy/BuddyMouth.h"
#include "buddy/DeathHandler.h"
#include "core/BuddyDeath.h"
#include "dialogue/DialogueEvent.h"
#include "engine/scene/TypeBuilder.h"
#include "interaction/UIButton.h"
#include "presentation/MatchPosition.h"
#include "presentation/SineWaveMovement.h"

// The folders below this one ask the death handler through core.
[[maybe_unused]] static const bool deathAnswered = (BuddyDeath::SetAnswer(&DeathHandler::IsDead), true);

// Scene data refers to these strings, not to the members, so a member can be renamed freely while
// changing a string breaks the scenes that use it. The dead flag has no entry: Start derives it
// from the stored marks.
BUDDY_REGISTER_COMPONENT(DeathHandler, t) {
    t.Field("aliveBuddy", &DeathHandler::aliveBuddy)
        .Field("deadBuddy", &DeathHandler::deadBuddy)
        .Field("rebornHint", &DeathHandler::rebornHint)
        .Field("rebornDoneHint", &DeathHandler::rebornDoneHint)
        .Field("rebornFailedHint", &DeathHandler::rebornFailedHint)
        .Field("aliveBuddyHat", &DeathHandler::aliveBuddyHat)
        .Field("deadBuddyHat", &DeathHandler::deadBuddyHat)
        .Field("firstSequencer", &DeathHandler::firstSequencer)
        .Field("hatDialogue", &DeathHandler::hatDialogue)
        .Field("holidayHideUIButtons", &DeathHandler::holidayHideUIButtons)
        .Field("holidayDeadScene", &DeathHandler::holidayDeadScene)
        .Field("resetBtn", &DeathHandler::resetBtn)
        .Op("ShowDeadHoliday", &DeathHandler::ShowDeadHoliday)
        .Op("ShowResetBtn", &DeathHandler::ShowResetBtn)
        .Op("AddHat", &DeathHandler::AddHat)
        .Op("SetHatOn", &DeathHandler::SetHatOn)
        .Op("RebornVideo", &DeathHandler::RebornVideo)
        .Op("RebornVideo_CallBack", static_cast<void (DeathHandler::*)()>(&DeathHandler::RebornVideo_CallBack))
        .Op("ClearDeath", &DeathHandler::ClearDeath)
        .Op("ClearDEAD", &DeathHandler::ClearDEAD);
}

BUDDY_REGISTER_COMPONENT(BuddyAger, t) {
    t.Field("coloredRenderers", &BuddyAger::coloredRenderers)
        .Field("componentsToDisable", &BuddyAger::componentsToDisable)
        .Field("eyes", &BuddyAger::eyes)
        .Field("hands", &BuddyAger::hands)
        .Field("body", &BuddyAger::body)
        .Field("head", &BuddyAger::head)
        .Field("movers", &BuddyAger::movers)
        .Op("Die", &BuddyAger::Die);
}

BUDDY_REGISTER_COMPONENT(BuddyArtRandomizer, t) {
    t.Field("headRenderer", &BuddyArtRandomizer::headRenderer)
        .Field("bodyRenderer", &BuddyArtRandomizer::bodyRenderer)
        .Field("coloredRenderers", &BuddyArtRandomizer::coloredRenderers)
        .Field("headSprites", &BuddyArtRandomizer::headSprites)
        .Field("bodySprites", &BuddyArtRandomizer::bodySprites)
        .Field("spriteColors", &BuddyArtRandomizer::spriteColors)
        .Op("Randomize", &BuddyArtRandomizer::Randomize);
}

// originalFrequency, volatility and unscaledTime are inherited and registered through this class,
// so a scene can tune the blink timer on the eyes themselves. currentEmotion and eyesClosed have
// no entry, so they start from the header's defaults: neutral and open.
BUDDY_REGISTER_COMPONENT(BuddyEyes, t) {
    t.Field("originalFrequency", &BuddyEyes::originalFrequency)
        .Field("volatility", &BuddyEyes::volatility)
        .Field("unscaledTime", &BuddyEyes::unscaledTime)
        .Field("doubleBlinkChance", &BuddyEyes::doubleBlinkChance)
        .Field("openSprites", &BuddyEyes::openSprites)
        .Field("closedSprites", &BuddyEyes::closedSprites)
        .Op("Close", &BuddyEyes::Close);
}

// Unlike eyesClosed on the eyes, mouthClosed is a field here, so a scene may begin with the mouth
// shut. SetOpen takes a bool, so its caller has to supply one; ToggleOpen needs nothing.
BUDDY_REGISTER_COMPONENT(BuddyMouth, t) {
    t.Field("openSprites", &BuddyMouth::openSprites)
        .Field("closedSprites", &BuddyMouth::closedSprites)
        .Field("mouthClosed", &BuddyMouth::mouthClosed)
        .Op("ToggleOpen", &BuddyMouth::ToggleOpen)
        .Op("SetOpen", &BuddyMouth::SetOpen);
}

// The two Set...HandTarget methods are not registered, so scene data can name only
// ClearHandTargets here; hand targets are given from code.
BUDDY_REGISTER_COMPONENT(BuddyHandsController, t) {
    t.Field("leftHandIdleMovement", &BuddyHandsController::leftHandIdleMovement)
        .Field("rightHandIdleMovement", &BuddyHandsController::rightHandIdleMovement)
        .Field("leftHandMatchPos", &BuddyHandsController::leftHandMatchPos)
        .Field("rightHandMatchPos", &BuddyHandsController::rightHandMatchPos)
        .Op("ClearHandTargets", &BuddyHandsController::ClearHandTargets);
}
