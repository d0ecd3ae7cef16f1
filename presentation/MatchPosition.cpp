/*
 * Takes the target's world x and y where chosen and adds the offset; without a target the object
 * stays put or is destroyed.
 */
#include "presentation/MatchPosition.h"

#include "engine/scene/Transform.h"

void MatchPosition::ManagedLateUpdate() {
    engine::GameObject* followed = target.Get();
    if (!followed) {
        if (destroyIfTargetNull) engine::Object::Destroy(&gameObject());
        return;
    }
    engine::Vec2 own = transform().Position();
    engine::Vec2 theirs = followed->GetTransform().Position();
    transform().SetPosition({(x ? theirs.x : own.x) + offset.x, (y ? theirs.y : own.y) + offset.y});
}
