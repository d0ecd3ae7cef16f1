#pragma once
#include "core/Singleton.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class MatchPosition;
class SineWaveMovement;

// The buddy's two hands: each either sways idly or follows a target (a ball, a sword, an oar)
// until the scene lets go of both.
class BuddyHandsController : public Singleton<BuddyHandsController> {
public:
    engine::Ref<SineWaveMovement> leftHandIdleMovement;
    engine::Ref<SineWaveMovement> rightHandIdleMovement;
    engine::Ref<MatchPosition> leftHandMatchPos;
    engine::Ref<MatchPosition> rightHandMatchPos;

    void SetLeftHandTarget(engine::GameObject* target);
    void SetRightHandTarget(engine::GameObject* target);
    // Both hands sway again; their targets stay stored but are no longer followed.
    void ClearHandTargets();
};
