/*
 * Checks how a clock turns frame times into a number of fixed simulation steps. stepsAt() feeds a
 * row of times in seconds to one clock, which carries unused time from call to call, so the order
 * of the times matters and each case needs a new clock.
 */
#include "engine/app/FixedStep.h"
#include "engine/app/FixedStepClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace gc::test {
namespace {

constexpr double kStep = gc::kFixedStep;

std::vector<int> stepsAt(FixedStepClock& clock, const std::vector<double>& times) {
    std::vector<int> steps;
    for (double t : times) {
        steps.push_back(clock.advance(t));
    }
    return steps;
}

TEST(FixedStepClockTest, RunsWholeStepsOfTheTimeBetweenFrames) {
    struct Case {
        const char* what;
        std::vector<double> frames; // in steps
        std::vector<int> steps;
    };
    // The first advance gives one step whatever its time. At 45 Hz each later frame adds 4/3 of a
    // step: 1 runs and 1/3 is left, then 1 with 2/3 left, then 2 with nothing left.
    const Case cases[] = {
        {"a 60 Hz display: one step a frame", {10, 11, 12, 13}, {1, 1, 1, 1}},
        {"a 120 Hz display: a step every other frame", {0, 0.5, 1, 1.5, 2, 2.5}, {1, 0, 1, 0, 1, 0}},
        {"a 30 Hz display: two steps a frame", {0, 2, 4, 6}, {1, 2, 2, 2}},
        {"a 45 Hz display keeps the time: 4 steps in 3 frames", {0, 4.0 / 3, 8.0 / 3, 4}, {1, 1, 1, 2}},
        {"jitter a hair early still steps", {0, 0.98, 2.0, 2.97}, {1, 1, 1, 1}},
        {"a long gap runs four steps and drops the rest", {0, 1, 300, 301}, {1, 1, 4, 1}},
        {"time running backwards runs nothing and counts on from there", {5, 4, 6}, {1, 0, 2}},
    };
    for (const Case& c : cases) {
        FixedStepClock clock(kStep);
        std::vector<double> seconds;
        for (double f : c.frames) {
            seconds.push_back(f * kStep);
        }
        EXPECT_EQ(stepsAt(clock, seconds), c.steps) << c.what;
    }
}

TEST(FixedStepClockTest, RestartForgetsTheGap) {
    FixedStepClock clock(kStep);
    EXPECT_EQ(stepsAt(clock, {0, kStep}), (std::vector<int>{1, 1}));
    // Without the restart the gap of a minute would count as a long frame and run four steps
    // instead of one.
    clock.restart();
    // Back from the background a minute later: one step, not a burst.
    EXPECT_EQ(stepsAt(clock, {60.0, 60.0 + kStep}), (std::vector<int>{1, 1}));
}

} // namespace
} // namespace gc::test
