/*
 * Checks which cause, if there is one, is reported when a yield method faults on a curve. A case
 * pairs a method with a curve, its peak index and a stiffness; the test body passes these on and
 * compares the answer with the expected cause, or with none. The same curves return under several
 * methods, because the answer depends on the method as well as on the points.
 */
#include "analysis/fault_cause.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace quarvex {
namespace {

struct FaultCauseCase {
    const char* name;
    YieldMethod method;
    std::vector<Point> curve;
    std::size_t peakIndex;
    double initialStiffness;
    // Empty where the curve's peculiarity does not stop this method.
    std::optional<FaultCause> cause;
};

void PrintTo(const FaultCauseCase& c, std::ostream* out) {
    *out << c.name;
}

class FaultCauseTest : public testing::TestWithParam<FaultCauseCase> {};

// A cause is named only for the method it stops: a curve that ends at its peak stops the geometric method
// alone, equal neighbouring loads the R. Park method alone, and K0 = 0 is the geometric method's line.
TEST_P(FaultCauseTest, NamesOnlyACauseOfTheMethodThatFaulted) {
    const FaultCauseCase& c = GetParam();
    EXPECT_EQ(floatingFaultCause(c.method, c.curve, c.peakIndex, c.initialStiffness), c.cause);
}

// The largest load, 16, is at index 4, the last point, so no segment follows the peak.
const std::vector<Point> kEndsAtItsPeak = {{0, 0}, {1, 1}, {2, 4}, {3, 9}, {4, 16}};
const std::vector<Point> kFlatStep = {{0, 0}, {1, 5}, {2, 5}, {3, 10}, {4, 8}};
// Points 1 and 2 share x = 1 while their loads differ; in the flat step above it is the loads that
// are equal. Both are reported as ZeroWidthSegment, to different methods.
const std::vector<Point> kVerticalStep = {{0, 0}, {1, 5}, {1, 7}, {2, 10}, {3, 8}};
// The load drops from 2 to 1 before it climbs to 20 at index 3. A point follows the peak and no
// neighbours are equal, which leaves K0 = 0 as the one thing to report.
const std::vector<Point> kFallsFirst = {{0, 2}, {1, 1}, {2, 5}, {3, 20}, {4, 15}};

INSTANTIATE_TEST_SUITE_P(
    Curves, FaultCauseTest,
    testing::Values(
        FaultCauseCase{"geometric, ends at its peak", YieldMethod::Geometric, kEndsAtItsPeak, 4, 1,
                       FaultCause::PeakIsLast},
        FaultCauseCase{"Park, ends at its peak", YieldMethod::Park, kEndsAtItsPeak, 4, 1, std::nullopt},
        FaultCauseCase{"energy, ends at its peak", YieldMethod::Energy, kEndsAtItsPeak, 4, 1, std::nullopt},
        FaultCauseCase{"Park, flat step", YieldMethod::Park, kFlatStep, 3, 5, FaultCause::ZeroWidthSegment},
        FaultCauseCase{"geometric, flat step", YieldMethod::Geometric, kFlatStep, 3, 5, std::nullopt},
        FaultCauseCase{"energy, flat step", YieldMethod::Energy, kFlatStep, 3, 5, std::nullopt},
        FaultCauseCase{"geometric, vertical step", YieldMethod::Geometric, kVerticalStep, 3, 5,
                       FaultCause::ZeroWidthSegment},
        FaultCauseCase{"energy, vertical step", YieldMethod::Energy, kVerticalStep, 3, 5, FaultCause::ZeroWidthSegment},
        FaultCauseCase{"geometric, K0 = 0", YieldMethod::Geometric, kFallsFirst, 3, 0, FaultCause::ZeroStiffness},
        FaultCauseCase{"Park, K0 = 0", YieldMethod::Park, kFallsFirst, 3, 0, std::nullopt},
        FaultCauseCase{"energy, K0 = 0", YieldMethod::Energy, kFallsFirst, 3, 0, std::nullopt}));

} // namespace
} // namespace quarvex
