#pragma once
#include <array>
#include <memory>
#include <vector>

#include <string>
#include "core/TimedBehaviour.h"
#include "dialogue/DialogueEvent.h"
#include "engine/animation/Animator.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"


// The catch-ball game: while its object is active the buddy throws a ball at every timer
// interval (the throw animation releases it), counts the player's catches on a label and remarks
// on catches and on dropped balls.
class BallThrower : public TimedBehaviour {
public:
    // Catch counts that get a remark, matched in order with caughtEvents.
    static constexpr std::array<int, 4> REMARK_CATCHES{1, 2, 5, 8};
    static constexpr float UP_FORCE = 150, UP_FORCE_RANDOM = 50;
    static constexpr float SIDE_FORCE_RANDOM = 105, SIDE_FORCE_MIN = -5;
    static constexpr const char* THROW_STATE = "throw";
    static constexpr const char* CAUGHT_LABEL_KEY = "Balls Caught: ";

    // The thrower balls report to; set when a thrower starts.
    static inline engine::Ref<BallThrower> instance;

    // Scene data.
    engine::Ref<engine::Animator> throwerAnim;
    engine::Ref<engine::GameObject> ballObj;
    engine::Ref<engine::GameObject> handTarget;
    engine::Ref<engine::TextLabel> ballsText;
    std::vector<std::shared_ptr<DialogueEvent>> caughtEvents;
    std::vector<std::shared_ptr<DialogueEvent>> droppedEvents;

    int droppedIndex = 0;
    bool playDroppedDialogue = false;

    int BallsCaught() const { return ballsCaught; }
    void SetBallsCaught(int value) { ballsCaught = value; }

    void Start() override;
    void OnTimerReached() override;

    void StartThrow();
    // Called by the throw animation when the ball leaves the hand. Gives the thrown copy.
    engine::GameObject* ReleaseBall();
    void OnReleaseKeyframe() { ReleaseBall(); }
    void OnBallCaught();
    void OnBallLanded();

    // What is wrong with the remarks a scene gives, or "": one for every catch count that has one.
    std::string CaughtEventsProblem() const;

private:
    void PushRemark(const std::vector<std::shared_ptr<DialogueEvent>>& list, size_t index, const char* listName);

    int ballsCaught = 0;
};
