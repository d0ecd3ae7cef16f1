#pragma once
#include <cstdint>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "interaction/UIButton.h"
#include "story/Sequencer.h"

// Chapter two: the buddy offers the catch-ball game, throws until ten balls have been caught,
// and waits until the player has cleared the pile (the thrown balls lie in it too).
class Part2Sequencer : public Sequencer {
public:
    static constexpr int32_t BALLS_TO_CATCH = 10;

    // Scene settings.
    engine::Ref<UIButton> playGameButton;
    engine::Ref<UIButton> clearButton; // the clear-food button: only it can empty the pile
    engine::Ref<engine::GameObject> ballThrower; // the catch-ball thrower's object; active while it throws

    bool buttonPressed = false;

    // Bound to the play button's event.
    void OnButtonPressed() { buttonPressed = true; }

    engine::Routine Sequence() override;
    size_t DialogueEventsNeeded() const override { return 3; }

private:
    int32_t BallsCaught() const;
};
