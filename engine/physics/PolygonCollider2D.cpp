/*
 * Turns a collider's outline into convex pieces that a Box2D polygon can hold. BuildShapes moves
 * the points into the body's frame, drops repeated and straight-line corners, makes the winding
 * counter-clockwise, then passes the outline on whole or has it cut into triangles. The winding
 * must be settled before the last step, because the convexity test and the ear clipping both read
 * a positive cross product as a left turn.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_settings.h>

namespace engine {

namespace {

// Twice the signed area of triangle abc: positive when c lies left of the line from a to b, zero
// when all three are in line.
float Cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

float Area2(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return a;
}

bool Convex(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) return false;
    return true;
}

// Points on an edge count as inside, so a corner that merely touches a candidate ear blocks it.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon. A self-crossing outline yields what ears it
// has; the rest is dropped rather than looping.
void Triangulate(std::vector<Vec2> p, std::vector<std::vector<Vec2>>& out) {
    // Each pass clips one corner or returns, so n - 3 passes are enough; the guard is only a
    // backstop.
    size_t guard = p.size() * p.size() + 8;
    while (p.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < p.size(); ++i) {
            size_t ia = (i + p.size() - 1) % p.size(), ib = (i + 1) % p.size();
            Vec2 a = p[ia], b = p[i], c = p[ib];
            if (Cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (size_t j = 0; j < p.size() && empty; ++j)
                if (j != ia && j != i && j != ib && InTriangle(p[j], a, b, c)) empty = false;
            if (!empty) continue;
            out.push_back({a, b, c});
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) return;
    }
    if (p.size() == 3 && Cross(p[0], p[1], p[2]) > 0) out.push_back(p);
}

} // namespace

PolygonCollider2D::PolygonCollider2D()
    : PointListCollider2D({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {}

void PolygonCollider2D::BuildShapes(const BodyFrame& frame, std::vector<Shape>& out) const {
    std::vector<Vec2> p;
    for (Vec2 v : points_) {
        Vec2 q = frame(v + Offset());
        // Repeated corners (a closed outline repeating its first point, say) are dropped.
        if (!p.empty() && (q - p.back()).SqrLength() < b2_linearSlop * b2_linearSlop) continue;
        p.push_back(q);
    }
    // The loop compares each point only with the one before it, so the closing pair is checked
    // here.
    if (p.size() > 1 && (p.front() - p.back()).SqrLength() < b2_linearSlop * b2_linearSlop) p.pop_back();
    if (p.size() < 3) {
        out.push_back({Shape::Kind::Polygon, p, 0}); // refused, and reported, by the base
        return;
    }
    // Corners on a straight line are never ears; without them the clipping cannot stall.
    for (size_t i = 0; p.size() > 3 && i < p.size();) {
        Vec2 a = p[(i + p.size() - 1) % p.size()], c = p[(i + 1) % p.size()];
        if (std::abs(Cross(a, p[i], c)) < 1e-7f) {
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (Area2(p) < 0) std::reverse(p.begin(), p.end());
    std::vector<std::vector<Vec2>> pieces;
    // A square stays one piece; an L of six corners fails the convexity test and becomes four
    // triangles.
    if (Convex(p) && p.size() <= static_cast<size_t>(b2_maxPolygonVertices))
        pieces.push_back(p);
    else
        Triangulate(p, pieces);
    for (auto& piece : pieces) out.push_back({Shape::Kind::Polygon, std::move(piece), 0});
}

} // namespace engine
