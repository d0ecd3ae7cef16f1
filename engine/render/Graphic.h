#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/LiveList.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;
class Painter;
struct Projection;

// Base of what a canvas shows: a rectangle of `size` pixels around its object's position, placed
// by `pivot` ((0, 0) its bottom-left corner), with a colour and a pointer-hit flag.
class Graphic : public Component {
public:
    engine::Color color = engine::Color::White();
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    bool raycastTarget = true;

    engine::Color Color() const { return color; }
    void SetColor(engine::Color c) { color = c; }
    Vec2 Size() const { return size; }
    void SetSize(Vec2 s) { size = s; }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool hit) { raycastTarget = hit; }

    // The canvas this graphic belongs to: the nearest one above it.
    engine::Canvas* Canvas() const;
    // A point of the local pixel space (origin at the pivot) in the world.
    Vec2 LocalToWorld(Vec2 localPixels) const;

    // Draws onto the current target; the renderer calls it.
    virtual void Draw(Painter& painter, const Projection& projection) = 0;

protected:
    Graphic();
};

} // namespace engine
