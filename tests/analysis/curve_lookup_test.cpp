/*
 * Checks the lookups that read a load or a displacement off a curve, and the searches for its
 * peak, its largest displacement and its crossings of a load. The two lookups share one case type
 * and run from tables; the other tests build small curves whose answers can be worked by hand.
 * Most of the cases settle which match counts when several fit, and what comes back when none
 * does: 0 from a lookup, an empty optional from a crossing search.
 */
#include "analysis/characteristic_points.h"
#include "analysis/curve_lookup.h"
#include "platform/errors.h"
#include "support/worked_example.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quarvex {
namespace {

using testing_support::kWorkedExample;

// `at` is a displacement and `expected` a load in the first suite; in the second they change
// places.
struct LookupCase {
    std::vector<Point> curve;
    double at;
    double expected;
};

// GoogleTest finds this by the argument's namespace, so it must stay beside LookupCase; without it
// a failing case would be printed as raw bytes.
void PrintTo(const LookupCase& c, std::ostream* out) {
    *out << "at " << c.at << " on " << c.curve.size() << " points";
}

class LoadAtDisplacementTest : public testing::TestWithParam<LookupCase> {};

TEST_P(LoadAtDisplacementTest, InterpolatesOnTheFirstEnclosingSegment) {
    EXPECT_DOUBLE_EQ(LoadAtDisplacement(GetParam().curve, GetParam().at), GetParam().expected);
}

// At 2.5 the load lies halfway between 16 and 19, hence 17.5. In the last case displacement 2 ends
// the first segment at load 4, so the vertical segment after it is not used.
INSTANTIATE_TEST_SUITE_P(Cases, LoadAtDisplacementTest,
                         testing::Values(LookupCase{kWorkedExample, 2.5, 17.5}, LookupCase{kWorkedExample, 2, 16},
                                         LookupCase{kWorkedExample, 0, 0}, LookupCase{kWorkedExample, 6, 15},
                                         LookupCase{kWorkedExample, 7, 0},                     // beyond the curve
                                         LookupCase{kWorkedExample, -1, 0},                    // before it
                                         LookupCase{{{0, 0}, {2, 4}, {2, 8}, {4, 8}}, 2, 4})); // first segment wins

class DisplacementAtLoadTest : public testing::TestWithParam<LookupCase> {};

TEST_P(DisplacementAtLoadTest, InterpolatesOnTheFirstEnclosingSegment) {
    EXPECT_DOUBLE_EQ(DisplacementAtLoad(GetParam().curve, GetParam().at), GetParam().expected);
}

// Load 30 is never reached and gives 0. In the last case 7 lies below the whole first segment, so
// the falling one answers: 1 + (20 - 7) / (20 - 5) = 2 - 2/15.
INSTANTIATE_TEST_SUITE_P(Cases, DisplacementAtLoadTest,
                         testing::Values(LookupCase{kWorkedExample, 15, 1 + 5.0 / 6}, LookupCase{kWorkedExample, 16, 2},
                                         LookupCase{kWorkedExample, 30, 0},
                                         // both sides of the peak are searched: 19 is first reached before it
                                         LookupCase{kWorkedExample, 19, 3},
                                         LookupCase{{{0, 10}, {1, 20}, {2, 5}}, 7, 2 - 2.0 / 15})); // after the peak

// Here the segment without width is the first to enclose the value, so interpolating would divide
// zero by zero; the lookup must throw rather than return a number.
TEST(CurveLookup, AZeroWidthEnclosingSegmentIsAnInvalidOperation) {
    const std::vector<Point> vertical = {{1, 0}, {1, 10}, {2, 12}};
    EXPECT_THROW(LoadAtDisplacement(vertical, 1), FloatingPointError);
    const std::vector<Point> flat = {{0, 5}, {1, 5}, {2, 8}};
    EXPECT_THROW(DisplacementAtLoad(flat, 5), FloatingPointError);
}

// Load 20 stands at indices 1 and 2, displacement 3 at indices 3 and 4; the earlier index is
// expected each time.
TEST(CharacteristicPoints, PeakAndLargestDisplacementTakeTheFirstOccurrence) {
    const std::vector<Point> curve = {{0, 0}, {1, 20}, {2, 20}, {3, 5}, {3, 1}};
    const PeakPoint peak = findPeak(curve);
    EXPECT_EQ(peak.index, 1);
    EXPECT_EQ(peak.displacement, 1);
    EXPECT_EQ(findLargestDisplacement(curve).index, 3u);
}

TEST(CharacteristicPoints, TheLargestDisplacementOfACurveInOrderIsTheSameAsFound) {
    const std::vector<std::vector<Point>> curves = {
        {{0, 0}},         {{0, 0}, {1, 5}, {2, 3}},       {{0, 0}, {1, 5}, {3, 3}, {3, 1}, {3, 2}},
        {{3, 1}, {3, 2}}, {{-2, 1}, {-0.0, 4}, {0.0, 2}}, // equal, so the first of them, with its sign
    };
    // Every curve here has displacements that never decrease, the order the second search is named
    // for.
    for (const std::vector<Point>& curve : curves) {
        const LargestDisplacement found = findLargestDisplacement(curve);
        const LargestDisplacement inOrder = findLargestDisplacementInOrder(curve);
        EXPECT_EQ(inOrder.index, found.index);
        // -0.0 and 0.0 compare equal, so the comparison of values below could not tell which of
        // them was returned.
        EXPECT_EQ(std::signbit(inOrder.displacement), std::signbit(found.displacement));
        EXPECT_EQ(inOrder.displacement, found.displacement);
    }
}

TEST(CharacteristicPoints, APointExactlyOnTheLoadIsNoCrossing) {
    // Falls to 17 exactly at index 2, then stays above: no strict crossing.
    const std::vector<Point> touching = {{0, 0}, {1, 20}, {2, 17}, {3, 18}};
    EXPECT_FALSE(ultimateCrossing(touching, 1, 17));
    // Leaving the load from a point exactly on it is no crossing either.
    const std::vector<Point> leaving = {{0, 0}, {1, 20}, {2, 17}, {3, 10}};
    // Neither 20 to 17 nor 17 to 10 has one end strictly above 17 and the other strictly below.
    EXPECT_FALSE(ultimateCrossing(leaving, 1, 17));
    // Falls through, rises above, falls again: the first fall counts.
    const std::vector<Point> wavy = {{0, 0}, {1, 20}, {2, 10}, {3, 20}, {4, 10}};
    // From 20 to 10 the load passes 17 after 3/10 of the segment, giving 1.3; the second fall
    // would give 3.3.
    EXPECT_DOUBLE_EQ(*ultimateCrossing(wavy, 1, 17), 1.3);
    EXPECT_DOUBLE_EQ(*ultimateCrossing(kWorkedExample, 4, 17), 16.0 / 3);
}

TEST(CharacteristicPoints, SecantCrossingSearchesOnlyBeforeThePeak) {
    EXPECT_DOUBLE_EQ(*secantCrossing(kWorkedExample, 4, 2), 0.2);
    // With the peak at index 0 no segment comes before it, so nothing is found.
    EXPECT_FALSE(secantCrossing(kWorkedExample, 0, 2));
    // Starts above Ps and dips below it before the peak: the falling crossing counts.
    const std::vector<Point> dipping = {{0, 5}, {1, 1}, {2, 20}};
    // Falling from 5 to 1, the load meets 2 at (5 - 2) / (5 - 1) = 0.75, ahead of the rise through
    // 2 in the next segment.
    EXPECT_DOUBLE_EQ(*secantCrossing(dipping, 2, 2), 0.75);
}

} // namespace
} // namespace quarvex
