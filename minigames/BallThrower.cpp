/*
 * Runs the throwing game from timer to remark. The timer starts the throw animation, whose
 * keyframe calls ReleaseBall to copy and launch the template ball. The ball or its catch target
 * later reports back through the static instance, to OnBallLanded or OnBallCaught. Those two share
 * the catch count, which also decides whether drops still get remarks.
 */
#include "minigames/BallThrower.h"

#include <string>

#include "buddy/BuddyHandsController.h"
#include "dialogue/DialogueHandler.h"
#include "dialogue/DialogueEventList.h"
#include "dialogue/TextTranslatorManager.h"
#include "engine/animation/Animator.h"
#include "engine/diag/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/random/Random.h"
#include "engine/render/TextLabel.h"
#include "minigames/FoodSpawner.h"
#include "presentation/AudioController.h"

using engine::GameObject;

// A thrower that starts later takes over the reports, including those of balls already in flight.
void BallThrower::Start() { instance = this; }

void BallThrower::OnTimerReached() { StartThrow(); }

void BallThrower::StartThrow() {
    if (BuddyHandsController* hands = BuddyHandsController::Instance()) hands->SetLeftHandTarget(handTarget.Get());
    if (engine::Animator* anim = throwerAnim.Get()) anim->Play(THROW_STATE, 0, 0);
}

GameObject* BallThrower::ReleaseBall() {
    const GameObject* original = ballObj.Get();
    if (!original) {
        engine::Log::Error("BallThrower on \"" + gameObject().Path() + "\": no ball to throw (ballObj)");
        return nullptr;
    }
    GameObject* ball = GameObject::Instantiate(*original);
    ball->GetTransform().SetPosition(original->GetTransform().Position());
    ball->SetActive(true);

    const float r1 = engine::Random::Value();
    const float r2 = engine::Random::Value();
    // The sideways force is 105 * r2 - 5 and the upward one 150 + 50 * r1. With r1 = 0.5 and r2 =
    // 0.2 that gives 16 and 175.
    if (auto* body = ball->GetComponent<engine::Rigidbody2D>())
        body->AddForce(engine::Vec2(SIDE_FORCE_RANDOM * r2 + SIDE_FORCE_MIN, UP_FORCE + UP_FORCE_RANDOM * r1),
                       engine::ForceMode2D::Force);
    if (AudioController* audio = AudioController::Instance()) audio->PlaySound2D("ball_throw", {.volume = 0.5f});
    // Being on the food list means that clearing the food destroys this ball too.
    if (FoodSpawner* food = FoodSpawner::Instance()) food->AddObjectToFoodList(ball);
    return ball;
}

void BallThrower::OnBallCaught() {
    ++ballsCaught;
    if (engine::TextLabel* label = ballsText.Get())
        label->SetText(TextTranslatorManager::Get(CAUGHT_LABEL_KEY) + std::to_string(ballsCaught));
    // The position in REMARK_CATCHES picks the remark: the fifth catch matches at index 2 and
    // pushes caughtEvents[2], while the third matches nothing.
    for (size_t i = 0; i < REMARK_CATCHES.size(); ++i)
        if (REMARK_CATCHES[i] == ballsCaught) PushRemark(caughtEvents, i, "caughtEvents");
}

void BallThrower::OnBallLanded() {
    // The flag lets every second landing through. The first only sets it; the second clears it and
    // may remark, so landings 2 and 4 use droppedEvents 0 and 1.
    if (!playDroppedDialogue) {
        playDroppedDialogue = true;
        return;
    }
    playDroppedDialogue = false;
    // From the third catch on, drops pass without a remark. The flag has already been cleared by
    // then, so the alternation carries on regardless.
    if (ballsCaught > 2 || droppedIndex < 0 || droppedIndex >= static_cast<int>(droppedEvents.size())) return;
    PushRemark(droppedEvents, static_cast<size_t>(droppedIndex), "droppedEvents");
    ++droppedIndex;
}

void BallThrower::PushRemark(const std::vector<std::shared_ptr<DialogueEvent>>& list, size_t index,
                             const char* listName) {
    DialogueEventList::Add(list, index, "BallThrower on \"" + gameObject().Path() + "\"", listName);
}

std::string BallThrower::CaughtEventsProblem() const {
    if (caughtEvents.size() < REMARK_CATCHES.size())
        return "needs " + std::to_string(REMARK_CATCHES.size()) + " remarks (at 1, 2, 5 and 8 catches), has " +
               std::to_string(caughtEvents.size());
    for (size_t i = 0; i < caughtEvents.size(); ++i)
        if (!caughtEvents[i]) return "remark " + std::to_string(i) + " is empty";
    return {};
}
