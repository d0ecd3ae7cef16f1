#pragma once
#include <utility>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// A collider whose outline is a list of points in local space, moved by the offset.
class PointListCollider2D : public Collider2D {
public:
    std::vector<Vec2> Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points) {
        points_ = std::move(points);
        ShapeChanged();
    }

protected:
    explicit PointListCollider2D(std::vector<Vec2> points) : points_(std::move(points)) {}

    std::vector<Vec2> points_;
};

} // namespace engine
