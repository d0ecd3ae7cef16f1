/*
 * Gives a ball a target that can be caught by pointer or by key. Starting it detaches it to the
 * scene's root, and with catch assistance on also widens it. On the key, every target runs the
 * same search, and only the one that finds itself nearest goes on. Both ways end in
 * OnCursorSelectStart, which destroys ball and target and then tells the thrower.
 */
#include "minigames/CatchBallInteractable.h"

#include <limits>

#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "interaction/InteractionCursor.h"
#include "minigames/Ball.h"
#include "minigames/BallThrower.h"
#include "presentation/AudioController.h"
#include "settings/Settings.h"

void CatchBallInteractable::Start() {
    gameObject().SetParent(nullptr, true);
    if (!Settings::Current().catchAssist) return;
    // A radius of 0.5 becomes 1. The setting is read here once, so switching it later changes the
    // key but not the size.
    if (auto* circle = gameObject().GetComponent<engine::CircleCollider2D>()) circle->SetRadius(circle->Radius() * WIDER_TARGET);
}

void CatchBallInteractable::ManagedUpdate() {
    if (!Settings::Current().catchAssist || !engine::Input::KeyPressed(CATCH_KEY) || engine::Input::TypingTaken()) return;
    InteractionCursor* cursor = InteractionCursor::Instance();
    if (!cursor || !CollisionEnabled()) return;
    // Every target hears the key; the one nearest the pointer catches (the targets are roots).
    const engine::Vec2 pointer = cursor->transform().Position();
    // Squared distances order the targets just as true ones would, so no root is taken.
    auto distance = [&](const CatchBallInteractable& target) {
        const engine::Vec2 at = target.transform().Position();
        return (at.x - pointer.x) * (at.x - pointer.x) + (at.y - pointer.y) * (at.y - pointer.y);
    };
    const CatchBallInteractable* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    engine::SceneManager::ForEachRoot([&](engine::GameObject& root) {
        const auto* target = root.GetComponent<CatchBallInteractable>();
        // The strict comparison leaves a tie with the root visited first.
        if (target && target->IsActiveAndEnabled() && target->CollisionEnabled() && target->ball && distance(*target) < best) {
            best = distance(*target);
            nearest = target;
        }
        return true;
    });
    if (nearest == this) OnCursorSelectStart();
}

void CatchBallInteractable::OnCursorSelectStart() {
    Ball* caught = ball.Get();
    if (!caught) return;
    if (AudioController* audio = AudioController::Instance()) audio->PlaySound2D("ball_caught");
    engine::Object::Destroy(caught->Owner());
    engine::Object::Destroy(Owner());
    if (BallThrower* thrower = BallThrower::instance.Get()) thrower->OnBallCaught();
}
