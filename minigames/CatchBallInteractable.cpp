/*
 * Turns a press into a catch by destroying both the ball and this target, then telling the
 * thrower.
 */
#include "minigames/CatchBallInteractable.h"

#include "engine/scene/GameObject.h"
#include "minigames/Ball.h"
#include "minigames/BallThrower.h"
#include "presentation/AudioController.h"

void CatchBallInteractable::Start() { gameObject().SetParent(nullptr, true); }

void CatchBallInteractable::OnCursorSelectStart() {
    Ball* caught = ball.Get();
    if (!caught) return;
    if (AudioController* audio = AudioController::Instance()) audio->PlaySound2D("ball_caught");
    engine::Object::Destroy(caught->Owner());
    engine::Object::Destroy(Owner());
    // Without a thrower the ball still disappears, but no catch is counted.
    if (BallThrower* thrower = BallThrower::instance.Get()) thrower->OnBallCaught();
}
