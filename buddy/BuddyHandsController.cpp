/*
 * Switches each hand between two components that are enabled in turn: one follows a target, the
 * other sways idly. The setters work on one hand, the release on both.
 */
#include "buddy/BuddyHandsController.h"

#include "presentation/MatchPosition.h"
#include "presentation/SineWaveMovement.h"

namespace {

// A hand whose components are missing from the scene is skipped, not an error.
void Follow(MatchPosition* match, SineWaveMovement* idle, engine::GameObject* target) {
    // The two components are checked separately, so a hand that lacks one still has the other
    // switched.
    if (match) {
        match->SetEnabled(true);
        match->target = target;
    }
    if (idle) idle->SetEnabled(false);
}

} // namespace

void BuddyHandsController::SetLeftHandTarget(engine::GameObject* target) {
    Follow(leftHandMatchPos.Get(), leftHandIdleMovement.Get(), target);
}

void BuddyHandsController::SetRightHandTarget(engine::GameObject* target) {
    Follow(rightHandMatchPos.Get(), rightHandIdleMovement.Get(), target);
}

void BuddyHandsController::ClearHandTargets() {
    // Only the enabled flags change here; the next setter call overwrites the stored target.
    if (rightHandMatchPos) rightHandMatchPos->SetEnabled(false);
    if (leftHandMatchPos) leftHandMatchPos->SetEnabled(false);
    if (rightHandIdleMovement) rightHandIdleMovement->SetEnabled(true);
    if (leftHandIdleMovement) leftHandIdleMovement->SetEnabled(true);
}
