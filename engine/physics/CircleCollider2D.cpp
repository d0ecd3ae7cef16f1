/*
 * Builds a circle in the body's frame, taking the radius without its sign, and rebuilds it when
 * the radius changes.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(const BodyFrame& frame, std::vector<Shape>& out) const {
    Shape s;
    s.kind = Shape::Kind::Circle;
    s.points = {frame(Offset())};
    s.radius = std::abs(radius_) * frame.RadiusScale();
    out.push_back(std::move(s));
}

} // namespace engine
