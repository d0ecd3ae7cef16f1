#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// An open line through `points` (local space, moved by the offset). It has no inside: point
// queries never find it.
class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D();
    std::vector<Vec2> Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void BuildShapes(const BodyFrame& frame, std::vector<Shape>& out) const override;

private:
    std::vector<Vec2> points_;
};

} // namespace engine
