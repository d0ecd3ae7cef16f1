#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of `size` centred on the offset, in the object's local space.
class BoxCollider2D : public Collider2D {
public:
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);

protected:
    void BuildShapes(const BodyFrame& frame, std::vector<Shape>& out) const override;

private:
    Vec2 size_{1, 1};
};

} // namespace engine
