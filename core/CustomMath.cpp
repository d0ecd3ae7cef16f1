/*
 * Computes angles, directions, nearest points and wrapped values from the arguments alone, except
 * for the random value, which draws from the shared generator. Most angles are in degrees, but
 * GetAngleOnCircle works in radians and builds on GetQuadrant, so a change to how quadrants are
 * chosen changes its angles too.
 */
#include "core/CustomMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/CustomRandom.h"

using engine::Vec2;
using engine::Vec3;

Vec2 CustomMath::DirectionToVector(CardinalDirection dir) {
    switch (dir) {
        case CardinalDirection::East: return {1, 0};
        case CardinalDirection::South: return {0, -1};
        case CardinalDirection::West: return {-1, 0};
        default: return {0, 1};
    }
}

Vec2 CustomMath::VectorFromFacing(Facing facing) {
    switch (facing) {
        case Facing::Left: return {-1, 0};
        case Facing::Right: return {1, 0};
        case Facing::Down: return {0, -1};
        default: return {0, 1};
    }
}

// The cross product supplies the sine part and the dot product the cosine part, giving -180 to
// 180: from +x to +y about +z is 90. The axis is not normalised here, so n needs unit length, or
// the sine part is scaled and the angle shifts.
float CustomMath::AngleSigned(Vec3 v1, Vec3 v2, Vec3 n) {
    if (n.SqrLength() < 9.9999994e-11f) n = {0, 0, 1};
    return std::atan2(Vec3::Dot(n, Vec3::Cross(v1, v2)), Vec3::Dot(v1, v2)) * 57.29578f;
}

int CustomMath::GetQuadrant(Vec2 c, Vec2 p) {
    if (p.x > c.x && p.y > c.y) return 1;
    if (p.x > c.x && p.y < c.y) return 4;
    if (p.x < c.x && p.y < c.y) return 3;
    return 2;
}

float CustomMath::GetAngleOnCircle(Vec2 center, Vec2 point) {
    constexpr float pi = std::numbers::pi_v<float>;
    int q = GetQuadrant(center, point);
    // The absolute differences give an angle between 0 and pi/2 from the horizontal, which the
    // switch then places in its quadrant. For a centre of (0, 0) and the point (-1, 1), b is pi/4
    // in quadrant 2, and the result is 3 pi/4.
    float b = std::atan2(std::fabs(point.y - center.y), std::fabs(point.x - center.x));
    switch (q) {
        case 1: return b;
        case 3: return b + pi;
        case 4: return pi / 2 - b + 3 * pi / 2;
        default: return pi / 2 - b + pi / 2;
    }
}

Vec2 CustomMath::PolarOffset(Vec2 origin, float distance, float angle) {
    float a = angle * 0.017453292f;
    return {origin.x + std::cos(a) * distance, origin.y + std::sin(a) * distance};
}

// Exactly 360 stays 360 rather than becoming 0; -90 gives 270 and 370 gives 10.
float CustomMath::WrapAngle(float angle) {
    if (angle < 0) return 360 - std::fabs(angle);
    if (angle > 360) return angle - 360;
    return angle;
}

// Angles above 180 are first moved to their negative equivalents, so 350 and 10 become -10 and 10
// and differ by 20.
float CustomMath::AngleDelta(float angle1, float angle2) {
    float a1 = angle1 > 180 ? angle1 - 360 : angle1;
    float a2 = angle2 > 180 ? angle2 - 360 : angle2;
    return std::fabs(a1 - a2);
}

// Adding m lifts the negative remainder that C++ gives for a negative x: for -1 and 5, -1 + 5
// gives 4.
int CustomMath::modulo(int x, int m) {
    if (m == 0) return 0;
    // 64-bit so that INT_MIN % -1 and the + m step cannot overflow.
    long long r = ((static_cast<long long>(x) % m) + m) % m;
    return static_cast<int>(r);
}

float CustomMath::RandomValueInRange(float min, float max) { return CustomRandom::RandomBetween(min, max); }

Vec2 CustomMath::MidPoint(Vec2 p1, Vec2 p2) { return (p1 + p2) * 0.5f; }

Vec3 CustomMath::MidPoint(Vec3 p1, Vec3 p2) { return (p1 + p2) * 0.5f; }

Vec3 CustomMath::NearestPointOnLine(Vec3 linePnt, Vec3 lineDir, Vec3 pnt) {
    float length = lineDir.Length();
    // Normalising makes the result independent of the length of lineDir. The line has no ends, so
    // the result may lie on either side of linePnt.
    Vec3 d = length > 1e-5f ? lineDir / length : Vec3{};
    return linePnt + d * Vec3::Dot(pnt - linePnt, d);
}

Vec2 CustomMath::NearestPointOnLineSegment(Vec2 lineStart, Vec2 lineEnd, Vec2 point) {
    Vec2 e = lineEnd - lineStart;
    float sqrLength = (lineStart - lineEnd).SqrLength();
    // Coinciding ends would divide 0 by 0 and spread NaN into whoever follows the point.
    if (sqrLength == 0) return lineStart;
    // t is the share of the way from start to end, held to 0..1 so the result stays on the
    // segment. From (0, 0) to (10, 0), the point (3, 4) gives 30 / 100 = 0.3 and so (3, 0).
    float t = std::clamp(Vec2::Dot(point - lineStart, e) / sqrLength, 0.0f, 1.0f);
    return lineStart + e * t;
}

// The comparisons are strict, so a point exactly on the target has not passed it on an axis it
// moves along. ignoreY is looked at first and leaves the x test alone to decide, even when ignoreX
// is set as well.
bool CustomMath::PassedTargetPoint(Vec2 movingPoint, Vec2 moveDirection, Vec2 targetPoint, bool ignoreX,
                                   bool ignoreY) {
    auto passed = [](float moving, float direction, float target) {
        return (direction > 0 && moving > target) || direction == 0 || (direction < 0 && moving < target);
    };
    bool x = passed(movingPoint.x, moveDirection.x, targetPoint.x);
    if (ignoreY) return x;
    bool y = passed(movingPoint.y, moveDirection.y, targetPoint.y);
    return (x || ignoreX) && y;
}

// The sign of the triple product tells the side: facing +z with +y up, a target towards +x gives
// 1. A target straight ahead or straight behind gives 0.
int CustomMath::DirectionLeftOrRight(Vec3 forward, Vec3 targetDir, Vec3 up) {
    float s = Vec3::Dot(Vec3::Cross(forward, targetDir), up);
    if (s > 0) return 1;
    if (s < 0) return -1;
    return 0;
}

Vec2 CustomMath::ConvertToXZ(Vec3 vec3D) { return {vec3D.x, vec3D.z}; }
