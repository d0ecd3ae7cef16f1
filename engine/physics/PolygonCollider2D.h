#pragma once
#include "engine/physics/PointListCollider2D.h"

namespace engine {

// A simple polygon (convex or not, any number of corners, either winding) in local space, moved
// by the offset. Concave outlines are cut into triangles.
class PolygonCollider2D : public PointListCollider2D {
public:
    PolygonCollider2D();

protected:
    void BuildShapes(const BodyFrame& frame, std::vector<Shape>& out) const override;
};

} // namespace engine
