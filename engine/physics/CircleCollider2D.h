#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A circle around the offset; the radius grows with the object's larger scale axis.
class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShapes(const BodyFrame& frame, std::vector<Shape>& out) const override;

private:
    float radius_ = 0.5f;
};

} // namespace engine
