#include <gtest/gtest.h>

#include "engine/animation/AnimationCurve.h"

using engine::AnimationCurve;
using Interp = AnimationCurve::Interpolation;

namespace {

struct Sample {
    Interp interpolation;
    float time;
    float expected;
};

// Keys 0 -> 10 over one second, a jump to 20 at 1 s, then down to 0 at 3 s.
const std::vector<AnimationCurve::Key> kKeys = {{0, 0}, {1, 10}, {1, 20}, {3, 0}};

class CurveSamples : public ::testing::TestWithParam<Sample> {};

} // namespace

TEST_P(CurveSamples, ReadsTheValueAtKeyTimesAndBetween) {
    const Sample s = GetParam();
    AnimationCurve curve(kKeys, s.interpolation);
    EXPECT_FLOAT_EQ(curve.Evaluate(s.time), s.expected) << "at " << s.time;
}

INSTANTIATE_TEST_SUITE_P(Table, CurveSamples,
                         ::testing::Values(
                             // Before the first key and after the last: held.
                             Sample{Interp::Linear, -1, 0}, Sample{Interp::Linear, 5, 0},
                             Sample{Interp::Stepped, -1, 0}, Sample{Interp::Stepped, 5, 0},
                             // At key times.
                             Sample{Interp::Linear, 0, 0}, Sample{Interp::Linear, 3, 0},
                             Sample{Interp::Stepped, 0, 0}, Sample{Interp::Stepped, 3, 0},
                             // A jump: the later of two keys at the same time wins there.
                             Sample{Interp::Linear, 1, 20}, Sample{Interp::Stepped, 1, 20},
                             // Between keys: linear blends, stepped holds the earlier key.
                             Sample{Interp::Linear, 0.25f, 2.5f}, Sample{Interp::Stepped, 0.25f, 0},
                             Sample{Interp::Linear, 0.999f, 9.99f}, Sample{Interp::Stepped, 0.999f, 0},
                             Sample{Interp::Linear, 2, 10}, Sample{Interp::Stepped, 2, 20},
                             Sample{Interp::Stepped, 2.999f, 20}));

TEST(AnimationCurve, OneKeyIsAConstantAndNoKeysReadZero) {
    EXPECT_FLOAT_EQ(AnimationCurve({{0.5f, 7}}, Interp::Linear).Evaluate(0), 7);
    EXPECT_FLOAT_EQ(AnimationCurve({{0.5f, 7}}, Interp::Linear).Evaluate(9), 7);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1), 0);
}
