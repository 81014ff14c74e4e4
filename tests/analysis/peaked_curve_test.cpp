/*
 * Checks the readings taken from a curve around its peak: where the load first rises to a level
 * before the peak, where it first falls below one after it, the area under the curve up to an x,
 * and the values gathered in one pass over the rising part. The level and area tests run from
 * tables of cases, mostly on one worked example with loads 0, 10, 16, 19, 20, 18, 15 at x = 0 to
 * 6. The last test ties two readings together: the area of the rising part must serve as the start
 * of a longer sum.
 */
#include "analysis/peaked_curve.h"
#include "support/worked_example.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace quarvex {
namespace {

using testing_support::kWorkedExample;

struct LevelCase {
    const char* name;
    std::vector<Point> curve;
    double level;
    // Empty when no segment crosses the level in the direction asked for.
    std::optional<double> expected;
};

void PrintTo(const LevelCase& c, std::ostream* out) {
    *out << c.name;
}

class RiseTest : public testing::TestWithParam<LevelCase> {};

TEST_P(RiseTest, FindsTheFirstSegmentBeforeThePeakThatClimbsFromBelowTheLevelToIt) {
    // The curve is a view of the case's points, which the test framework keeps for the whole test.
    const PeakedCurve curve(GetParam().curve);
    const std::optional<double> rise = curve.rise(GetParam().level);
    // Fatal, so that below a found rise guarantees an expected value to dereference.
    ASSERT_EQ(rise.has_value(), GetParam().expected.has_value());
    if (rise) {
        EXPECT_DOUBLE_EQ(*rise, *GetParam().expected);
    }
}

// Crossings are interpolated linearly: level 8 lies between loads 0 and 10, at x = 0.8. In the
// case that starts above the level, the first segment falls from 5 to 2, and the next climbs from
// 2 to 10, reaching 4 at 1 + 2/8 = 1.25.
INSTANTIATE_TEST_SUITE_P(
    Cases, RiseTest,
    testing::Values(
        LevelCase{"inside a segment", kWorkedExample, 8, 0.8},
        LevelCase{"on a point: the segment ending there", kWorkedExample, 10, 1},
        LevelCase{"the peak load", kWorkedExample, 20, 4},
        LevelCase{"above the peak", kWorkedExample, 21, std::nullopt},
        LevelCase{"the first load: nothing rises from below it", kWorkedExample, 0, std::nullopt},
        LevelCase{"a start above the level dips below it first", {{0, 5}, {1, 2}, {2, 10}, {3, 1}}, 4, 1.25},
        LevelCase{"a start on the level is no crossing", {{0, 4}, {1, 10}, {2, 3}}, 4, std::nullopt},
        LevelCase{"a rise after the peak does not count", {{0, 8}, {1, 10}, {2, 0}, {3, 9}}, 5, std::nullopt}));

class DropTest : public testing::TestWithParam<LevelCase> {};

TEST_P(DropTest, FindsTheFirstSegmentFromThePeakOnThatFallsBelowTheLevel) {
    const PeakedCurve curve(GetParam().curve);
    const std::optional<double> drop = curve.drop(GetParam().level);
    ASSERT_EQ(drop.has_value(), GetParam().expected.has_value());
    if (drop) {
        EXPECT_DOUBLE_EQ(*drop, *GetParam().expected);
    }
}

// Level 16 is passed between (5, 18) and (6, 15), at 5 + 2/3 = 17/3. Level 18 gives 5: the segment
// that ends there does not go below 18, the one that starts there does.
INSTANTIATE_TEST_SUITE_P(
    Cases, DropTest,
    testing::Values(
        LevelCase{"inside a segment", kWorkedExample, 16, 17.0 / 3},
        LevelCase{"the peak segment", kWorkedExample, 19, 4.5},
        LevelCase{"on a point: the segment starting there", kWorkedExample, 18, 5},
        LevelCase{"the last load: nothing falls below it", kWorkedExample, 15, std::nullopt},
        LevelCase{"a fall before the peak does not count", {{0, 10}, {1, 0}, {2, 20}, {3, 12}}, 5, std::nullopt}));

struct AreaCase {
    const char* name;
    std::vector<Point> curve;
    double upTo;
    double expected;
};

void PrintTo(const AreaCase& c, std::ostream* out) {
    *out << c.name;
}

class AreaTest : public testing::TestWithParam<AreaCase> {};

TEST_P(AreaTest, SumsWholeTrapezoidsThenThePartUpToX) {
    EXPECT_DOUBLE_EQ(PeakedCurve(GetParam().curve).areaUpTo(GetParam().upTo), GetParam().expected);
}

// Worked example trapezoids: 5, 13, 17.5, 19.5, 19, 16.5.
const std::vector<Point> kVerticalStep = {{0, 0}, {1, 10}, {1, 20}, {2, 20}};

INSTANTIATE_TEST_SUITE_P(Cases, AreaTest,
                         testing::Values(AreaCase{"up to a point", kWorkedExample, 4, 55},
                                         // load 16 at 17/3: 74 + (18 + 16) / 2 * 2/3
                                         AreaCase{"into a segment", kWorkedExample, 17.0 / 3, 256.0 / 3},
                                         AreaCase{"inside the first segment", kWorkedExample, 0.5, 1.25},
                                         AreaCase{"at the first point", kWorkedExample, 0, 0},
                                         AreaCase{"before the curve", kWorkedExample, -1, 0},
                                         AreaCase{"the whole curve", kWorkedExample, 6, 90.5},
                                         AreaCase{"beyond the curve", kWorkedExample, 10, 90.5},
                                         AreaCase{"up to a vertical step", kVerticalStep, 1, 5},
                                         AreaCase{"across a vertical step", kVerticalStep, 1.5, 15}));

TEST(PeakedCurve, FindsTheFirstPointOfTheLargestLoad) {
    const std::vector<Point> points = {{0, 1}, {1, 7}, {2, 3}, {3, 7}};
    const PeakedCurve curve(points); // a view: the points must outlive it
    // The load 7 occurs at indices 1 and 3; the earlier one wins.
    EXPECT_EQ(curve.peakIndex(), 1u);
    EXPECT_EQ(curve.peak(), (Point{1, 7}));
}

TEST(PeakedCurve, ReadsTheRisingPartInOnePass) {
    const PeakedCurve curve(kWorkedExample);
    // Y - 5/3 X over points 0..4: 0, 8.33, 12.67, 14, 13.33. 4 Y - 20 X: 0, 20, 24, 16, 0.
    const RisingPart part = curve.risingPart(5.0 / 3);
    // The trapezoids up to the peak at index 4: 5 + 13 + 17.5 + 19.5.
    EXPECT_DOUBLE_EQ(part.wholeTrapezoids, 55);
    EXPECT_EQ(part.largestX, 4);
    // A line of slope 5/3 laid on the curve from above touches it where Y - 5/3 X is largest: 14,
    // at point 3.
    EXPECT_EQ(part.touching, 3u);
    EXPECT_DOUBLE_EQ(part.intercept, 14);
    // 4 Y - 20 X is zero on the line from (0, 0) to the peak (4, 20) and grows with the distance
    // above it, so point 2 with 24 is the farthest.
    EXPECT_EQ(part.farthest, 2u);
    EXPECT_EQ(part.aboveChord, 24);
}

TEST(PeakedCurve, AnAreaResumedAfterTheRisingPartEqualsTheAreaSummedFromTheStart) {
    // An irregular curve, so that a different order of summation would show in the last bits.
    std::vector<Point> curve;
    for (int i = 0; i < 2000; ++i) {
        // The sine shifts x by at most 0.001 either way against a step of 0.013, so x still
        // strictly increases.
        const double x = i * 0.013 + 0.001 * std::sin(i * 1.7);
        curve.push_back({x, 100 * std::sin(x / 10) + 3 * std::sin(i * 0.9)});
    }
    const PeakedCurve peaked(curve);
    const RisingPart part = peaked.risingPart(0);
    // The peak must be well inside the curve; otherwise there would be little to sum before it or
    // after it.
    ASSERT_GT(peaked.peakIndex(), 100u);
    ASSERT_LT(peaked.peakIndex(), curve.size() - 100);
    // At the peak, inside the segment after it, on a later point and beyond the end. Equality is
    // exact on purpose: the resumed sum has to add the same terms in the same order.
    for (const double x : {peaked.peak().x, peaked.peak().x + 0.0051, curve[1900].x, curve.back().x + 1})
        EXPECT_EQ(peaked.areaUpTo(x, peaked.peakIndex(), part.wholeTrapezoids), peaked.areaUpTo(x)) << x;
}

} // namespace
} // namespace quarvex
