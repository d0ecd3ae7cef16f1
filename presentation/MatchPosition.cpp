#include "presentation/MatchPosition.h"

#include "engine/scene/Transform.h"

void MatchPosition::ManagedLateUpdate() {
    engine::GameObject* followed = target.Get();
    if (!followed) {
        if (destroyIfTargetNull) engine::Object::Destroy(&gameObject());
        return;
    }
    const engine::Vec2 own = transform().Position();
    const engine::Vec2 to = followed->GetTransform().Position();
    transform().SetPosition(engine::Vec2(x ? to.x : own.x, y ? to.y : own.y) + offset);
}
