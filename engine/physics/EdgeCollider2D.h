#pragma once
#include "engine/physics/PointListCollider2D.h"

namespace engine {

// An open line through `points` (local space, moved by the offset). It has no inside: point
// queries never find it.
class EdgeCollider2D : public PointListCollider2D {
public:
    EdgeCollider2D();

protected:
    void BuildShapes(const BodyFrame& frame, std::vector<Shape>& out) const override;
};

} // namespace engine
