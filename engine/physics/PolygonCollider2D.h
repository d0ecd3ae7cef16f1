#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A simple polygon (convex or not, any number of corners, either winding) in local space, moved
// by the offset. Concave outlines are cut into triangles.
class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();
    std::vector<Vec2> Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void BuildShapes(const BodyFrame& frame, std::vector<Shape>& out) const override;

private:
    std::vector<Vec2> points_;
};

} // namespace engine
