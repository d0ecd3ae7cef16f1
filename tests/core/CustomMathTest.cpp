/*
 * Holds the math helpers to tables of worked values, with the weight on edge cases: empty lists,
 * zero divisors, points on an axis, lines without length and enum values out of range. Several
 * results follow a convention rather than plain geometry, so a change to one shows up here.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/CustomMath.h"

using engine::Vec2;
using engine::Vec3;

TEST(CustomMath, IncrementAroundWrapsToTheFirstIndex) {
    std::vector<int> three(3), none;
    EXPECT_EQ(CustomMath::IncrementAround(2, three), 0);
    EXPECT_EQ(CustomMath::IncrementAround(1, three), 2);
    EXPECT_EQ(CustomMath::IncrementAround(0, none), 0);
    EXPECT_EQ(CustomMath::IncrementAround(5, none), 0);
}

TEST(CustomMath, ModuloTakesTheSignOfTheDivisor) {
    struct Case { int x, m, expected; };
    // INT_MIN % -1 overflows in C++, so that pair cannot go through the plain operator; for -7 and
    // INT_MIN the remainder already has the divisor's sign, and adding the divisor to it would
    // overflow.
    for (Case c : {Case{-1, 5, 4}, {7, -3, -2}, {4, 0, 0}, {10, 5, 0}, {INT_MIN, -1, 0}, {INT_MIN, INT_MAX, INT_MAX - 1},
                   {-7, INT_MIN, -7}}) {
        EXPECT_EQ(CustomMath::modulo(c.x, c.m), c.expected) << c.x << " mod " << c.m;
    }
}

TEST(CustomMath, WrapAngleAndAngleDeltaTakeOneStep) {
    struct Case { float angle, wrapped; };
    // A single turn is added below 0 or taken off above 360, so 725 ends at 365 and -400 at -40,
    // while 360 stays.
    for (Case c : {Case{-90, 270}, {360, 360}, {725, 365}, {-400, -40}, {800, 440}, {0, 0}}) {
        EXPECT_FLOAT_EQ(CustomMath::WrapAngle(c.angle), c.wrapped) << c.angle;
    }
    // The expected values fit angles above 180 being lowered by 360 first: 350 becomes -10, 20
    // away from 10, and 190 becomes -170, 340 away from 170.
    EXPECT_FLOAT_EQ(CustomMath::AngleDelta(350, 10), 20);
    EXPECT_FLOAT_EQ(CustomMath::AngleDelta(170, 190), 340);
}

TEST(CustomMath, QuadrantsCountPointsOnTheAxesAsTheSecond) {
    constexpr float pi = std::numbers::pi_v<float>;
    const Vec2 c{1, 1};
    struct Case { Vec2 point; int quadrant; float angle; };
    // Up and right of the centre is 1, and the count goes on anticlockwise. Straight right counts
    // as 2, so its angle is pi and not 0.
    for (Case k : {Case{{3, 1}, 2, pi},             // straight right
                   {{1, 4}, 2, pi / 2},             // straight above
                   {{2, 2}, 1, pi / 4},             // 45 degrees up-right
                   {{0, 2}, 2, 3 * pi / 4},
                   {{0, 0}, 3, 5 * pi / 4},
                   {{2, 0}, 4, 7 * pi / 4},
                   {{1, 1}, 2, pi}}) {              // the centre itself
        EXPECT_EQ(CustomMath::GetQuadrant(c, k.point), k.quadrant) << k.point.x << "," << k.point.y;
        EXPECT_NEAR(CustomMath::GetAngleOnCircle(c, k.point), k.angle, 1e-5f) << k.point.x << "," << k.point.y;
    }
}

TEST(CustomMath, PolarOffsetAndAngleSigned) {
    Vec2 p = CustomMath::PolarOffset({0, 0}, 2, 90);
    EXPECT_NEAR(p.x, 0, 1e-5f);
    EXPECT_NEAR(p.y, 2, 1e-5f);
    EXPECT_NEAR(CustomMath::AngleSigned({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 90, 1e-4f);
    EXPECT_NEAR(CustomMath::AngleSigned({1, 0, 0}, {0, 1, 0}, {0, 0, -1}), -90, 1e-4f);
    // A vanishing axis means the z axis.
    EXPECT_NEAR(CustomMath::AngleSigned({1, 0, 0}, {0, -1, 0}, {0, 0, 1e-6f}), -90, 1e-4f);
}

TEST(CustomMath, NearestPoints) {
    EXPECT_EQ(CustomMath::NearestPointOnLineSegment({0, 0}, {2, 0}, {5, 3}), Vec2(2, 0));
    EXPECT_EQ(CustomMath::NearestPointOnLineSegment({0, 0}, {2, 0}, {-5, 3}), Vec2(0, 0));
    EXPECT_EQ(CustomMath::NearestPointOnLineSegment({0, 0}, {2, 0}, {1, 3}), Vec2(1, 0));
    // Coinciding ends: the start, never NaN.
    EXPECT_EQ(CustomMath::NearestPointOnLineSegment({1, 2}, {1, 2}, {5, 5}), Vec2(1, 2));
    // The second argument is a direction, not a point; without length it gives back the starting
    // point.
    EXPECT_EQ(CustomMath::NearestPointOnLine({1, 2, 3}, {0, 0, 0}, {9, 9, 9}), Vec3(1, 2, 3));
    // The direction has length 4, which must be divided away for the point to land 2 along y.
    EXPECT_EQ(CustomMath::NearestPointOnLine({0, 0, 0}, {0, 4, 0}, {3, 2, 1}), Vec3(0, 2, 0));
}

TEST(CustomMath, PassedTargetPoint) {
    struct Case { Vec2 moving, direction, target; bool ignoreX, ignoreY, passed; };
    // Each axis that is not ignored must be passed in its direction of motion: in the last row
    // both move down, and 0 is already below 1.
    for (Case c : {Case{{5, 0}, {1, 1}, {3, 10}, false, true, true},
                   {{5, 0}, {1, 1}, {3, 10}, false, false, false},  // y moves up, still below
                   {{5, 0}, {1, 0}, {3, 10}, false, false, true},   // no y motion counts as passed
                   {{0, 5}, {1, 1}, {3, 3}, true, false, true},
                   {{0, 5}, {1, 1}, {3, 3}, false, false, false},
                   {{0, 0}, {-1, -1}, {1, 1}, false, false, true}}) {
        EXPECT_EQ(CustomMath::PassedTargetPoint(c.moving, c.direction, c.target, c.ignoreX, c.ignoreY), c.passed)
            << c.moving.x << "," << c.moving.y << " dir " << c.direction.x << "," << c.direction.y;
    }
}

TEST(CustomMath, DirectionsFallBackToUp) {
    using CD = CustomMath::CardinalDirection;
    using F = CustomMath::Facing;
    EXPECT_EQ(CustomMath::DirectionToVector(CD::East), Vec2(1, 0));
    EXPECT_EQ(CustomMath::DirectionToVector(CD::South), Vec2(0, -1));
    EXPECT_EQ(CustomMath::DirectionToVector(CD::West), Vec2(-1, 0));
    EXPECT_EQ(CustomMath::DirectionToVector(static_cast<CD>(9)), Vec2(0, 1));
    EXPECT_EQ(CustomMath::VectorFromFacing(F::Left), Vec2(-1, 0));
    EXPECT_EQ(CustomMath::VectorFromFacing(F::Down), Vec2(0, -1));
    EXPECT_EQ(CustomMath::VectorFromFacing(static_cast<F>(-1)), Vec2(0, 1));
    // The result has the sign of the first two vectors' cross product along the third; opposite
    // vectors have a zero product and give 0.
    EXPECT_EQ(CustomMath::DirectionLeftOrRight({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 1);
    EXPECT_EQ(CustomMath::DirectionLeftOrRight({1, 0, 0}, {0, -1, 0}, {0, 0, 1}), -1);
    EXPECT_EQ(CustomMath::DirectionLeftOrRight({1, 0, 0}, {-1, 0, 0}, {0, 0, 1}), 0);
    EXPECT_EQ(CustomMath::ConvertToXZ({1, 2, 3}), Vec2(1, 3));
}
