/*
 * Pins down the conversions from floating point to integers and the percentage of a stat at the
 * edges where a plain cast or an int product would be undefined: NaN, infinities and values out of
 * range.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "Common/GameNumbers.h"

namespace {
TEST(GameNumbersTest, FloatToIntegerTruncatesInsideTheRangeAndClampsOutside) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        double value;
        int toInt, floorToInt;
    };
    // Truncating and flooring differ only for negative fractions: -2.9 gives -2 and -3. The value
    // 4294967297 is 2^32 + 1, which would wrap to 1 if it were narrowed from a wider integer, so
    // it must clamp instead.
    const Case cases[] = {
        {0, 0, 0},          {2.9, 2, 2},          {-2.9, -2, -3},       {nan, 0, 0},
        {inf, kMax, kMax},  {-inf, kMin, kMin},   {1e300, kMax, kMax},  {-1e300, kMin, kMin},
        {4294967297.0, kMax, kMax},               {2147483647.0, kMax, kMax},
        {2147483646.5, 2147483646, 2147483646},   {-2147483648.5, kMin, kMin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(GameNumbers::ToInt(c.value), c.toInt);
        EXPECT_EQ(GameNumbers::FloorToInt(c.value), c.floorToInt);
    }
    // Floats and wider integers take the same road.
    EXPECT_EQ(GameNumbers::ToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(GameNumbers::ToInt(3e38f), kMax);
    EXPECT_EQ(GameNumbers::ToInt<std::int64_t>(1e300), std::numeric_limits<std::int64_t>::max());
    // Just below the smallest 64-bit value, about -9.22e18, so it clamps.
    EXPECT_EQ(GameNumbers::ToInt<std::int64_t>(-9.3e18), std::numeric_limits<std::int64_t>::min());
}

TEST(GameNumbersTest, APercentOfAStatTruncatesTowardZeroAndSurvivesALargeProduct) {
    struct Case {
        int stat, percent, share;
    };
    // -7 x 25 / 100 is -1.75 and becomes -1, where flooring would give -2. In the last case the
    // product is 5000000000, above the int limit of 2147483647.
    const Case cases[] = {
        {7, 25, 1},  // 1.75
        {3, 25, 0},
        {200, 80, 160},
        {-7, 25, -1},
        {0, 50, 0},
        {100000000, 50, 50000000},  // the product passes the range of int
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stat) + " x " + std::to_string(c.percent));
        EXPECT_EQ(GameNumbers::PercentOf(c.stat, c.percent), c.share);
    }
}
}  // namespace
