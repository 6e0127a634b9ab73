/*
 * Checks that a seed replays the same run of floats and that draws fall evenly over ten equal
 * parts of the unit interval.
 */
#include "engine/services/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace gc {
namespace {

std::vector<float> draws(int count) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(Random::uniform01());
    }
    return values;
}

TEST(RandomTest, ASeedGivesTheSameSequenceAgain) {
    Random::setSeed(2024);
    const std::vector<float> first = draws(100);
    Random::setSeed(2024);
    EXPECT_EQ(draws(100), first);
    Random::setSeed(2025);
    EXPECT_NE(draws(100), first);
}

TEST(RandomTest, ValuesSpreadEvenlyOverTheHalfOpenUnitInterval) {
    Random::setSeed(7);
    int buckets[10] = {};
    constexpr int kCount = 100000;
    for (const float value : draws(kCount)) {
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
        ++buckets[static_cast<int>(value * 10.0f)];
    }
    for (const int filled : buckets) {
        // Of 100000 draws each bucket should get 10000, give or take 1000; the fixed seed keeps
        // the result the same from run to run.
        EXPECT_NEAR(filled, kCount / 10, kCount / 100);
    }
}

} // namespace
} // namespace gc
