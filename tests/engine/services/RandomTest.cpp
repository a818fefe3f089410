/*
 * Pins down the random generator: exact output for a known seed, the limits of its range mappings,
 * and the GUID, shuffle and hex-id helpers built beside it. Draws from one Random advance a single
 * state, so the order and number of calls decide every later result. Most tests use fixed seeds,
 * which makes their statistical checks repeat exactly from run to run.
 */
#include "engine/services/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

using engine::Random;

TEST(Random, FixedSeedGivesPinnedSequence) {
    // Pinned so that any change to the generator or its mappings shows up: saved seeds must replay.
    Random r(12345);
    EXPECT_EQ(r.NextU64(), 0xbe6a36374160d49bull);
    EXPECT_EQ(r.NextU64(), 0x214aaa0637a688c6ull);
    EXPECT_EQ(r.NextU64(), 0xf69d16de9954d388ull);
    EXPECT_EQ(r.Range(0, 100), 95);
    EXPECT_FLOAT_EQ(r.Value(), 0.555182874f);
    EXPECT_EQ(r.NewGuid(), "02bbcc1c-1fc5-4f84-a8e7-2a4fec84f699");
}

TEST(Random, ReseedRestartsTheSequenceAndSeedsDiffer) {
    Random a(7), b(8);
    const uint64_t first = a.NextU64();
    // A second draw moves the state further on, so the match below shows that Seed goes back to
    // the start and does not merely step back once.
    a.NextU64();
    a.Seed(7);
    EXPECT_EQ(a.NextU64(), first);
    EXPECT_NE(b.NextU64(), first);
    EXPECT_EQ(Random().NextU64(), Random(Random::kDefaultSeed).NextU64());
}

TEST(Random, IntRangeExcludesUpperEndAndCoversTheRest) {
    struct Case { int min, max; };
    // The width max - min is the number of distinct values expected: {-3, 4} must yield the seven
    // values -3 to 3, and {10, 11} just 10. The negative ranges would expose a mapping that rounds
    // towards zero.
    for (auto c : {Case{0, 2}, Case{-3, 4}, Case{10, 11}, Case{-100, -90}}) {
        Random r(99);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min)) << c.min << ".." << c.max;
    }
}

TEST(Random, EmptyOrReversedIntRangeGivesMin) {
    Random r(1);
    EXPECT_EQ(r.Range(5, 5), 5);
    // A reversed int range is not swapped: (5, 2) gives 5, its first argument. The float overload
    // differs, as {3, -1} is treated there as the interval from -1 to 3.
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(-1, -7), -1);
}

TEST(Random, IntRangeHandlesTheWholeIntSpan) {
    Random r(3);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        // The width here is 2^32 - 1, which does not fit in an int, so the subtraction has to be
        // done in a wider or unsigned type. Seeing both signs shows that the result did not
        // collapse into one half.
        const int v = r.Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
        (v < 0 ? negative : positive) = true;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, FloatRangesStayWithinBothEnds) {
    struct Case { float min, max; };
    // Float arguments pick the overload that may return its upper end, hence ASSERT_LE below where
    // the int test has ASSERT_LT. The tiny and huge intervals check that scaling keeps within the
    // ends despite rounding.
    for (auto c : {Case{0.f, 1.f}, Case{-2.5f, 7.25f}, Case{3.f, -1.f}, Case{1e-7f, 2e-7f}, Case{-1e30f, 1e30f}}) {
        Random r(5);
        const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        // These start at the opposite ends so that the first draw replaces them. For -2.5 to 7.25
        // the width is 9.75, so the smallest draw must fall below -2.4025 and the largest above
        // 7.1525.
        float least = hi, most = lo;
        for (int i = 0; i < 20000; ++i) {
            const float v = r.Range(c.min, c.max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            least = std::min(least, v);
            most = std::max(most, v);
        }
        // Spread over the whole interval, not stuck near one end.
        EXPECT_LT(least, lo + (hi - lo) * 0.01f);
        EXPECT_GT(most, hi - (hi - lo) * 0.01f);
        const double d = r.RangeDouble(c.min, c.max);
        EXPECT_GE(d, lo);
        EXPECT_LE(d, hi);
    }
    Random r(5);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(r.RangeDouble(-4.0, -4.0), -4.0);
    for (int i = 0; i < 1000; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
    }
}

TEST(Random, GuidHasVersion4FormatAndRepeatsForASeed) {
    // The fixed 4 marks the GUID version, and the 8, 9, a or b that opens the fourth group holds
    // the variant bits; the remaining digits are free.
    const std::regex format("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    Random a(42), b(42);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string g = a.NewGuid();
        ASSERT_TRUE(std::regex_match(g, format)) << g;
        EXPECT_EQ(g, b.NewGuid());
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(Random, ShuffleIsAPermutationThatRepeatsForASeed) {
    std::vector<int> base(50);
    for (int i = 0; i < 50; ++i) base[static_cast<size_t>(i)] = i;
    auto a = base, b = base;
    Random ra(11), rb(11);
    ra.Shuffle(a);
    rb.Shuffle(b);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, base);
    // Sorting back to the starting list proves that no element was lost or doubled. The check that
    // the order changed has to come before it.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, base);
    std::vector<int> none;
    ra.Shuffle(none); // empty and single lists are left alone
    std::vector<int> one{9};
    ra.Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{9});
}

TEST(Random, GameInstanceCanBeSeeded) {
    // Game() hands out one shared instance, so this seeding outlasts the test and affects later
    // draws from it in the same process.
    Random::Game().Seed(2024);
    const uint64_t v = Random::Game().NextU64();
    EXPECT_EQ(v, Random(2024).NextU64());
    EXPECT_EQ(&Random::Game(), &Random::Game());
}

TEST(Random, HexIdsHaveTheirLengthAndDoNotRepeat) {
    const std::string a = engine::RandomHexId(16), b = engine::RandomHexId(16);
    // The argument counts bytes and each byte becomes two hex digits, so 16 gives 32 characters
    // and 0 gives an empty string.
    EXPECT_EQ(a.size(), 32u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, b);
    EXPECT_TRUE(engine::RandomHexId(0).empty());
}
