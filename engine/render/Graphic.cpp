/*
 * Finds a graphic's canvas and world points through its game object on each call, keeping no copy
 * that could go stale.
 */
#include "engine/render/Graphic.h"

#include "engine/render/Canvas.h"
#include "engine/scene/GameObject.h"

namespace engine {

Graphic::Graphic() = default;

engine::Canvas* Graphic::Canvas() const { return gameObject().GetComponentInParent<engine::Canvas>(); }

Vec2 Graphic::LocalToWorld(Vec2 localPixels) const { return gameObject().GetTransform().LocalToWorld(localPixels); }

} // namespace engine
