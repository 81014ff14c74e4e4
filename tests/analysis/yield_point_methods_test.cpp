#include "analysis/yield_point_methods.h"
#include "support/worked_example.h"

#include <gtest/gtest.h>

namespace quarvex {
namespace {

using testing_support::kWorkedExample;
constexpr double kDu = 16.0 / 3;

TEST(GeometricGraphicMethod, WorkedExample) {
    const YieldPointResult r = GeometricGraphicMethod(kWorkedExample, 20, kDu, 10);
    EXPECT_DOUBLE_EQ(r.yieldDisp, 2.5);
    EXPECT_DOUBLE_EQ(r.yieldLoad, 17.5);
    EXPECT_DOUBLE_EQ(r.ductility, kDu / 2.5);
    EXPECT_EQ(r.construction, (std::vector<Point>{{0, 0}, {2, 20}, {2, 16}, {0, 0}, {2.5, 20}, {2.5, 0}}));
    EXPECT_EQ(r.yieldPoint, (Point{2.5, 17.5}));
    EXPECT_FALSE(r.ductilityFault);
}

TEST(RParkMethod, WorkedExample) {
    const YieldPointResult r = RParkMethod(kWorkedExample, 20, kDu, 0.75);
    const double c = 1 + 5.0 / 6;
    const double dy = 20 / (15 / c);
    EXPECT_DOUBLE_EQ(r.yieldDisp, dy);
    EXPECT_NEAR(r.yieldLoad, 17.333333333333, 1e-9);
    EXPECT_NEAR(r.ductility, 2.181818181818, 1e-9);
    ASSERT_EQ(r.construction.size(), 4u);
    EXPECT_DOUBLE_EQ(r.construction[1].x, c);
    EXPECT_EQ(r.construction[2], (Point{dy, 20}));
}

TEST(EquivalentEnergyMethod, WorkedExample) {
    const YieldPointResult r = EquivalentEnergyMethod(kWorkedExample, 20, 4, kDu, 4);
    EXPECT_DOUBLE_EQ(r.yieldDisp, 2.5);
    EXPECT_DOUBLE_EQ(r.yieldLoad, 17.5);
    EXPECT_EQ(r.construction, (std::vector<Point>{{0, 0}, {2.5, 20}, {2.5, 0}}));
}

TEST(YieldPointMethods, AStraightRiseYieldsAtThePeak) {
    const std::vector<Point> line = {{0, 0}, {1, 5}, {2, 10}, {3, 8}};
    for (const YieldPointResult& r : {GeometricGraphicMethod(line, 10, 3, 5), RParkMethod(line, 10, 3, 0.75),
                                      EquivalentEnergyMethod(line, 10, 2, 3, 2)}) {
        EXPECT_DOUBLE_EQ(r.yieldDisp, 2);
        EXPECT_DOUBLE_EQ(r.yieldLoad, 10);
    }
}

TEST(EquivalentEnergyMethod, AConstantAddedToEveryLoadChangesNothing) {
    std::vector<Point> lifted = kWorkedExample;
    for (Point& p : lifted)
        p.y += 100;
    EXPECT_DOUBLE_EQ(EquivalentEnergyMethod(lifted, 120, 4, kDu, 4).yieldDisp, 2.5);
}

TEST(EquivalentEnergyMethod, AnOffsetStartShiftsTheConstruction) {
    // The worked example moved 10 to the right: the area up to the peak stays 55, so
    // Dy = 2 * 14 - 2 * 55 / 20 - 10 = 12.5, the worked example's 2.5 moved with the curve.
    std::vector<Point> shifted = kWorkedExample;
    for (Point& p : shifted)
        p.x += 10;
    const YieldPointResult r = EquivalentEnergyMethod(shifted, 20, 14, kDu + 10, 4);
    EXPECT_DOUBLE_EQ(r.yieldDisp, 12.5);
    EXPECT_DOUBLE_EQ(r.yieldLoad, 17.5);
    EXPECT_EQ(r.construction, (std::vector<Point>{{10, 0}, {12.5, 20}, {12.5, 0}}));
}

std::string faultText(const std::function<YieldPointResult()>& method) {
    try {
        const YieldPointResult r = method();
        return r.ductilityFault ? "ductility: " + FloatingPointError(*r.ductilityFault).message() : "";
    } catch (const FloatingPointError& fault) {
        return fault.message();
    }
}

TEST(YieldPointMethods, FaultsOfDegenerateCurves) {
    const std::vector<Point> one = {{0, 5}};
    // The peak at the start: Pmax - Y[0] = 0 and A = 0.
    EXPECT_EQ(faultText([&] { return EquivalentEnergyMethod(kWorkedExample, 0, 0, kDu, 0); }),
              "Invalid floating point operation");
    // e beyond the curve from the origin: dB = 0, k1 = 0.
    EXPECT_EQ(faultText([&] { return GeometricGraphicMethod(kWorkedExample, 20, kDu, 1); }),
              "Floating point division by zero");
    EXPECT_EQ(faultText([&] { return GeometricGraphicMethod(kWorkedExample, 20, kDu, 0); }),
              "Floating point division by zero");
    // A one-point curve: the secant point is the start point.
    EXPECT_EQ(faultText([&] { return RParkMethod(one, 5, 0, 0.75); }), "Floating point division by zero");
    // Dy = 0 faults only in the ductility, after the yield point is known.
    const std::vector<Point> throughOrigin = {{-1, 0}, {0, 10}, {1, 10}};
    EXPECT_EQ(faultText([&] { return EquivalentEnergyMethod(throughOrigin, 10, 0, 3, 1); }),
              "ductility: Floating point division by zero");
}

TEST(YieldPointMethods, AnAreaThatOverflowsFaultsAtItsFirstOverflow) {
    // The first trapezoid overflows to +inf, the second to -inf: their sum is a NaN, yet the first fault
    // on the way is the overflow.
    const std::vector<Point> curve = {{0, 0}, {1e300, 1e300}, {-1e300, 2e300}};
    EXPECT_EQ(faultText([&] { return EquivalentEnergyMethod(curve, 2e300, -1e300, 3, 2); }), "Floating point overflow");
}

TEST(YieldPointMethods, ADuctilityFaultKeepsTheYieldPoint) {
    // A curve from (-1, 0) whose energy yield displacement is 0.
    const std::vector<Point> curve = {{-1, 0}, {0, 10}, {1, 10}};
    const YieldPointResult r = EquivalentEnergyMethod(curve, 10, 0, 3, 1);
    EXPECT_EQ(r.yieldDisp, 0);
    ASSERT_TRUE(r.ductilityFault);
    EXPECT_EQ(*r.ductilityFault, FloatingPointFault::DivisionByZero);
    EXPECT_EQ(r.construction.size(), 3u);
}

} // namespace
} // namespace quarvex
