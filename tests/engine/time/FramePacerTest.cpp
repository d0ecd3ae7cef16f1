#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "engine/time/FramePacer.h"

using engine::FramePacer;
using namespace std::chrono_literals;

namespace {

// Frames that each take `work` and wake `overshoot` after their due time, as a sleeping loop does.
double PacedRate(std::chrono::microseconds work, std::chrono::microseconds overshoot, int frames) {
    FramePacer pacer;
    FramePacer::Clock::time_point start{}, now = start;
    for (int i = 0; i < frames; ++i) {
        auto due = pacer.Next(now, 60);
        now = std::max(now + work, due) + overshoot;
    }
    return frames / std::chrono::duration<double>(now - start).count();
}

} // namespace

TEST(FramePacerTest, KeepsTheTargetWhateverEachFrameTakes) {
    struct Case {
        std::chrono::microseconds work, overshoot;
    };
    for (Case c : {Case{0us, 0us}, Case{1000us, 0us}, Case{3000us, 800us}, Case{15000us, 1500us}}) {
        SCOPED_TRACE(testing::Message() << "work " << c.work.count() << " us, late " << c.overshoot.count() << " us");
        EXPECT_NEAR(PacedRate(c.work, c.overshoot, 6000), 60.0, 0.01);
    }
}

TEST(FramePacerTest, MakesUpAShortHitchButNotAStall) {
    // Frame 100 of 600 at 60 fps takes `hitch`, the others 1 ms; frames lost are the periods the
    // last frame starts after its place in the unbroken schedule.
    struct Case {
        std::chrono::milliseconds hitch;
        int lost;
    };
    for (Case c : {Case{20ms, 0}, Case{50ms, 0}, Case{80ms, 0}, Case{500ms, 29}}) {
        SCOPED_TRACE(testing::Message() << "hitch " << c.hitch.count() << " ms");
        FramePacer pacer;
        FramePacer::Clock::time_point start{}, now = start;
        for (int frame = 0; frame < 600; ++frame) {
            auto due = pacer.Next(now, 60);
            now = std::max(now + (frame == 100 ? std::chrono::microseconds(c.hitch) : 1000us), due);
        }
        EXPECT_EQ(std::lround(std::chrono::duration<double>(now - start).count() * 60) - 600, c.lost);
    }
}

TEST(FramePacerTest, AfterAStallCountsFromNowInsteadOfRushing) {
    FramePacer pacer;
    FramePacer::Clock::time_point now{};
    auto due = pacer.Next(now, 60);
    now = due + 500ms; // the window was dragged
    auto next = pacer.Next(now, 60);
    EXPECT_GT(next, now);
    EXPECT_LE(next - now, 17ms);
    // A new target takes effect at once.
    auto faster = pacer.Next(next, 120);
    EXPECT_NEAR(std::chrono::duration<double>(faster - next).count(), 1.0 / 120, 1e-6);
}
