// The buddy's component types, by the names the scene files use.
#include "buddy/BuddyArtRandomizer.h"
#include "buddy/BuddyEyes.h"
#include "buddy/BuddyHandsController.h"
#include "buddy/BuddyMouth.h"
#include "buddy/DeathHandler.h"
#include "engine/scene/TypeBuilder.h"
#include "presentation/MatchPosition.h"
#include "presentation/SineWaveMovement.h"

BUDDY_REGISTER_COMPONENT(DeathHandler, t) { (void)t; }

BUDDY_REGISTER_COMPONENT(BuddyArtRandomizer, t) {
    t.Field("headRenderer", &BuddyArtRandomizer::headRenderer)
        .Field("bodyRenderer", &BuddyArtRandomizer::bodyRenderer)
        .Field("coloredRenderers", &BuddyArtRandomizer::coloredRenderers)
        .Field("headSprites", &BuddyArtRandomizer::headSprites)
        .Field("bodySprites", &BuddyArtRandomizer::bodySprites)
        .Field("spriteColors", &BuddyArtRandomizer::spriteColors)
        .Op("Randomize", &BuddyArtRandomizer::Randomize);
}

BUDDY_REGISTER_COMPONENT(BuddyEyes, t) {
    t.Field("originalFrequency", &BuddyEyes::originalFrequency)
        .Field("volatility", &BuddyEyes::volatility)
        .Field("unscaledTime", &BuddyEyes::unscaledTime)
        .Field("doubleBlinkChance", &BuddyEyes::doubleBlinkChance)
        .Field("openSprites", &BuddyEyes::openSprites)
        .Field("closedSprites", &BuddyEyes::closedSprites)
        .Op("Close", &BuddyEyes::Close);
}

BUDDY_REGISTER_COMPONENT(BuddyMouth, t) {
    t.Field("openSprites", &BuddyMouth::openSprites)
        .Field("closedSprites", &BuddyMouth::closedSprites)
        .Field("mouthClosed", &BuddyMouth::mouthClosed)
        .Op("ToggleOpen", &BuddyMouth::ToggleOpen)
        .Op("SetOpen", &BuddyMouth::SetOpen);
}

BUDDY_REGISTER_COMPONENT(BuddyHandsController, t) {
    t.Field("leftHandIdleMovement", &BuddyHandsController::leftHandIdleMovement)
        .Field("rightHandIdleMovement", &BuddyHandsController::rightHandIdleMovement)
        .Field("leftHandMatchPos", &BuddyHandsController::leftHandMatchPos)
        .Field("rightHandMatchPos", &BuddyHandsController::rightHandMatchPos)
        .Op("ClearHandTargets", &BuddyHandsController::ClearHandTargets);
}
