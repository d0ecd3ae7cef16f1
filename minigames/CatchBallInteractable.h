#pragma once
#include "engine/scene/Ref.h"
#include "interaction/Interactable2D.h"

class Ball;

// What the player presses to catch a ball. It leaves the ball's hierarchy when it starts, so the
// cursor finds it rather than the ball's body; scene content keeps it on the ball. A press on it
// catches at once. It dies with its ball; a press that still reaches it once the ball is gone
// catches nothing.
// With the setting "catch help" the target is wider, and C catches the ball nearest the pointer.
class CatchBallInteractable : public Interactable2D {
public:
    static constexpr float WIDER_TARGET = 2;
    static constexpr const char* CATCH_KEY = "C";

    engine::Ref<Ball> ball;

    void Start() override;
    void ManagedUpdate() override;

protected:
    void OnCursorSelectStart() override;
};
