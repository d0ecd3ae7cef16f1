/*
 * Decides when a thrown ball has landed and passes that on to the running thrower, while keeping
 * the catch target in step with the ball.
 */
#include "minigames/Ball.h"

#include "engine/scene/GameObject.h"
#include "minigames/BallThrower.h"
#include "minigames/CatchBallInteractable.h"
#include "presentation/AudioController.h"

void Ball::OnCollisionEnter2D(const engine::Collision2D& collision) {
    const engine::GameObject* other = collision.gameObject;
    if (!other) return;
    // Touching another ball counts even if neither has reached the floor.
    if (other->Name() == FLOOR_NAME || other->GetComponent<Ball>()) OnLanded();
}

void Ball::OnLanded() {
    // A ball can touch the floor and then several balls; only the first contact may report a
    // landing.
    if (landed) return;
    if (AudioController* audio = AudioController::Instance()) audio->PlaySound2D("ball_land", {.volume = 0.5f});
    if (CatchBallInteractable* target = catchBallInteractable.Get()) target->SetCollisionEnabled(false);
    if (BallThrower* thrower = BallThrower::instance.Get()) thrower->OnBallLanded();
    landed = true;
}

void Ball::OnDestroy() {
    if (CatchBallInteractable* target = catchBallInteractable.Get()) engine::Object::Destroy(target->Owner());
}
