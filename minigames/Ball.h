#pragma once
#include "core/ManagedBehaviour.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/scene/Ref.h"

class CatchBallInteractable;

// A thrown ball. It flies until it is caught or lands; a landed ball stays on the floor and can
// no longer be caught. It lands on touching the object named "Floor" or another ball.
class Ball : public ManagedBehaviour, public engine::ContactListener2D {
public:
    static constexpr const char* FLOOR_NAME = "Floor";

    engine::Ref<CatchBallInteractable> catchBallInteractable;
    bool landed = false;

    void OnLanded();

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    // The catch target is an object of its own; it goes with its ball, whoever destroys the ball.
    void OnDestroy() override;
};
