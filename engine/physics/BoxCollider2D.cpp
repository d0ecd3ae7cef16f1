/*
 * Builds a rectangle as one four-point polygon in the body's frame, and rebuilds it when the size
 * changes.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(const BodyFrame& frame, std::vector<Shape>& out) const {
    // A negative size counts as positive: (2,-4) gives half extents (1,2).
    Vec2 h{std::abs(size_.x) * 0.5f, std::abs(size_.y) * 0.5f};
    Vec2 o = Offset();
    Shape s;
    s.kind = Shape::Kind::Polygon;
    s.points = {frame(o + Vec2{-h.x, -h.y}), frame(o + Vec2{h.x, -h.y}), frame(o + Vec2{h.x, h.y}),
                frame(o + Vec2{-h.x, h.y})};
    out.push_back(std::move(s));
}

} // namespace engine
