#pragma once
#include <cstdint>
#include <iterator>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

// Angles, directions, nearest points and wrap-around counters. Angles are degrees unless a name
// says otherwise. Several results are odd on purpose (one-step wrapping, points on the axes
// counting as the second quadrant): callers were tuned against them.
class CustomMath {
public:
    CustomMath() = delete;

    enum class Quadrant : int32_t { TopRight = 0, TopLeft = 1, BottomLeft = 2, BottomRight = 3 };
    enum class Facing : int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };
    enum class CardinalDirection : int32_t { North = 0, East = 1, South = 2, West = 3 };

    // Values outside the enumeration point north / up.
    static engine::Vec2 DirectionToVector(CardinalDirection dir);
    static engine::Vec2 VectorFromFacing(Facing facing);

    // The next index of list, back to 0 past its end (also for an empty list).
    template <class List>
    static int IncrementAround(int val, const List& list) {
        auto count = static_cast<long long>(std::size(list));
        return static_cast<long long>(val) + 1 > count - 1 ? 0 : val + 1;
    }

    // Signed angle from v1 to v2 about n; a (near) zero n means the z axis.
    static float AngleSigned(engine::Vec3 v1, engine::Vec3 v2, engine::Vec3 n);
    // 1..4, the Quadrant value plus 1; points on either axis through the centre give 2.
    static int GetQuadrant(engine::Vec2 circleCenter, engine::Vec2 point);
    // Radians, counter-clockwise from the positive x axis, built on GetQuadrant.
    static float GetAngleOnCircle(engine::Vec2 center, engine::Vec2 point);
    static engine::Vec2 PolarOffset(engine::Vec2 origin, float distance, float angle);
    // One step only: -400 gives -40.
    static float WrapAngle(float angle);
    static float AngleDelta(float angle1, float angle2);
    // Never negative for m > 0; 0 when m is 0.
    static int modulo(int x, int m);
    static float RandomValueInRange(float min, float max);
    static engine::Vec2 MidPoint(engine::Vec2 p1, engine::Vec2 p2);
    static engine::Vec3 MidPoint(engine::Vec3 p1, engine::Vec3 p2);
    // A zero direction gives linePnt.
    static engine::Vec3 NearestPointOnLine(engine::Vec3 linePnt, engine::Vec3 lineDir, engine::Vec3 pnt);
    // A segment whose ends coincide gives its start.
    static engine::Vec2 NearestPointOnLineSegment(engine::Vec2 lineStart, engine::Vec2 lineEnd, engine::Vec2 point);
    // A zero direction on an axis counts as passed on that axis.
    static bool PassedTargetPoint(engine::Vec2 movingPoint, engine::Vec2 moveDirection, engine::Vec2 targetPoint,
                                  bool ignoreX, bool ignoreY);
    static int DirectionLeftOrRight(engine::Vec3 forward, engine::Vec3 targetDir, engine::Vec3 up);
    static engine::Vec2 ConvertToXZ(engine::Vec3 vec3D);
};
