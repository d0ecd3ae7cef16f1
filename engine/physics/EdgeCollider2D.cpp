/*
 * Turns a collider's points into edge shapes in the body's frame, one for each neighbouring pair.
 */
#include "engine/physics/EdgeCollider2D.h"

namespace engine {

EdgeCollider2D::EdgeCollider2D() : PointListCollider2D({{-0.5f, 0.0f}, {0.5f, 0.0f}}) {}

void EdgeCollider2D::BuildShapes(const BodyFrame& frame, std::vector<Shape>& out) const {
    // Three points give two edges; comparing `i + 1` keeps an empty list from wrapping below zero.
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        Shape s;
        s.kind = Shape::Kind::Edge;
        s.points = {frame(points_[i] + Offset()), frame(points_[i + 1] + Offset())};
        out.push_back(std::move(s));
    }
}

} // namespace engine
