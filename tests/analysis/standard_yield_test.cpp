#include "analysis/standard_yield.h"
#include "support/worked_example.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace quarvex {
namespace {

using enum StandardDefinition;
using testing_support::kWorkedExample;

constexpr double kTolerance = 1e-9;

void expectPointsNear(const std::vector<Point>& actual, const std::vector<Point>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, kTolerance) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, kTolerance) << "point " << i;
    }
}

void expectValues(const StandardYield& yield, double py, double dy, double ductility, double stiffness) {
    ASSERT_TRUE(yield.result) << yield.note;
    EXPECT_NEAR(yield.result->yieldLoad, py, kTolerance);
    EXPECT_NEAR(yield.result->yieldDisp, dy, kTolerance);
    EXPECT_NEAR(yield.result->ductility, ductility, kTolerance);
    EXPECT_NEAR(yield.result->stiffness, stiffness, kTolerance);
    EXPECT_EQ(yield.note, "");
}

// Worked example (0,0) (1,10) (2,16) (3,19) (4,20) (5,18) (6,15): Pmax = 20 at p = 4.
// Du: the first fall below 16 from the peak is 18 -> 15, at 5 + (16 - 18) / (15 - 18) = 17/3; Vd = 16.
// A = area(17/3): whole trapezoids 5 + 13 + 17.5 + 19.5 + 19 = 74, then the load at 17/3 is 16 and the
// part is (18 + 16) / 2 * 2/3 = 34/3, so A = 256/3.
constexpr double kDu = 17.0 / 3;
class WorkedExample : public testing::Test {
protected:
    const StandardYieldResults results = computeStandardYields(kWorkedExample);
};

TEST_F(WorkedExample, SharesTheUltimatePointAndTheArea) {
    EXPECT_FALSE(results.note);
    EXPECT_TRUE(results.ultimateFound);
    EXPECT_NEAR(results.ultimateDisp, kDu, kTolerance);
    EXPECT_NEAR(results.ultimateLoad, 16, kTolerance);
    EXPECT_NEAR(results.energy, 256.0 / 3, kTolerance);
}

TEST_F(WorkedExample, EeepAstmE2126) {
    // x04 = rise(8) = 0 + 8/10 = 0.8, K = 8 / 0.8 = 10. Du^2 - 2A/K = 289/9 - 256/15 = 677/45 >= 0,
    // so Dy = Du - sqrt(677/45) = 1.78795..., Py = K Dy = 17.8795...
    const double dy = kDu - std::sqrt(677.0 / 45);
    const StandardYield& eeep = results[EeepAstmE2126];
    expectValues(eeep, 10 * dy, dy, kDu / dy, 10);
    EXPECT_NEAR(dy, 1.78795, 1e-5);
    expectPointsNear(eeep.construction.idealisedCurve, {{0, 0}, {dy, 10 * dy}, {kDu, 10 * dy}});
    expectPointsNear(eeep.construction.levelPoints, {{0.8, 8}});
    EXPECT_TRUE(eeep.construction.guideLine.empty());
}

TEST_F(WorkedExample, BilinearEn12512) {
    // x10 = rise(2) = 0.2, x40 = rise(8) = 0.8; k1 = 6 / 0.6 = 10, k2 = 10/6.
    // Y - k2 X over points 0..4: 0, 8.33, 12.67, 14, 13.33, so c = 14 (touching at (3, 19)).
    // Dy = (14 - 2 + 10 * 0.2) / (10 - 10/6) = 14 / (25/3) = 1.68; Py = 10/6 * 1.68 + 14 = 16.8.
    const StandardYield& en12512 = results[BilinearEn12512];
    expectValues(en12512, 16.8, 1.68, kDu / 1.68, 10);
    // The first line meets zero load at 0.2 - 2/10 = 0; the tangent at Du is 10/6 * 17/3 + 14.
    expectPointsNear(en12512.construction.idealisedCurve, {{0, 0}, {1.68, 16.8}, {kDu, 10.0 / 6 * kDu + 14}});
    expectPointsNear(en12512.construction.levelPoints, {{0.2, 2}, {0.8, 8}});
    expectPointsNear(en12512.construction.guideLine, {{3, 19}, {1.68, 16.8}});
}

TEST_F(WorkedExample, BilinearAsce41CappedAtThePeakLoad) {
    // Vy = 20: x60 = rise(12) = 1 + 2/6 = 4/3, Ke = 12 / (4/3) = 9; d = 17/3 - 16/9 = 35/9;
    // (2A - Vd Du) / d = (512/3 - 272/3) / (35/9) = 80 * 9/35 = 20.57 > 20, so Vn = 20 = Vy: settled.
    // Dy = 20 / 9.
    const StandardYield& asce41 = results[BilinearAsce41];
    expectValues(asce41, 20, 20.0 / 9, kDu / (20.0 / 9), 9);
    expectPointsNear(asce41.construction.idealisedCurve, {{0, 0}, {20.0 / 9, 20}, {kDu, 16}});
    expectPointsNear(asce41.construction.levelPoints, {{4.0 / 3, 12}});
}

TEST_F(WorkedExample, ElastoPlasticEn1998) {
    // Dy = 2 (17/3 - (256/3) / 20) = 2 (17/3 - 64/15) = 2 * 1.4 = 2.8; K = 20 / 2.8.
    const StandardYield& en1998 = results[ElastoPlasticEn1998];
    expectValues(en1998, 20, 2.8, kDu / 2.8, 20 / 2.8);
    expectPointsNear(en1998.construction.idealisedCurve, {{0, 0}, {2.8, 20}, {kDu, 20}});
}

TEST_F(WorkedExample, FarthestPoint) {
    // 4 Y - 20 X over points 0..4: 0, 20, 24, 16, 0; the largest is at (2, 16); K = 16 / 2.
    const StandardYield& farthest = results[FarthestPoint];
    expectValues(farthest, 16, 2, kDu / 2, 8);
    expectPointsNear(farthest.construction.idealisedCurve, {{0, 0}, {2, 16}, {4, 20}});
    expectPointsNear(farthest.construction.guideLine, {{0, 0}, {4, 20}});
}

// One definition's expected outcome: its note, or (when the note is empty) its yield point (Dy, Py).
struct Outcome {
    std::string note;
    Point yield;
};

Outcome noted(std::string note) {
    return {std::move(note), {}};
}

Outcome yieldAt(double dy, double py) {
    return {"", {dy, py}};
}

struct CurveCase {
    const char* name;
    std::vector<Point> curve;
    std::string overallNote; // empty when the definitions run
    std::array<Outcome, kStandardDefinitionCount> outcomes;
};

void PrintTo(const CurveCase& c, std::ostream* out) {
    *out << c.name;
}

std::array<Outcome, kStandardDefinitionCount> allNoted(const std::string& note) {
    return {noted(note), noted(note), noted(note), noted(note), noted(note)};
}

class StandardYieldCases : public testing::TestWithParam<CurveCase> {};

TEST_P(StandardYieldCases, GiveTheResultOrSayWhyNot) {
    const CurveCase& c = GetParam();
    const StandardYieldResults results = computeStandardYields(c.curve);
    EXPECT_EQ(results.note.value_or(""), c.overallNote);
    for (std::size_t i = 0; i < kStandardDefinitionCount; ++i) {
        SCOPED_TRACE(standardDefinitionName(static_cast<StandardDefinition>(i)).displayName);
        const StandardYield& yield = results.definitions[i];
        const Outcome& expected = c.outcomes[i];
        EXPECT_EQ(yield.note, expected.note);
        EXPECT_EQ(yield.result.has_value(), expected.note.empty());
        if (yield.result && expected.note.empty()) {
            EXPECT_NEAR(yield.result->yieldDisp, expected.yield.x, kTolerance);
            EXPECT_NEAR(yield.result->yieldLoad, expected.yield.y, kTolerance);
            EXPECT_NEAR(yield.result->ductility, results.ultimateDisp / expected.yield.x, kTolerance);
        } else {
            EXPECT_TRUE(yield.construction.idealisedCurve.empty());
        }
    }
}

const std::string kNotAboveZero = "The yield displacement is not above zero.";
const std::string kBeyondUltimate = "the yield displacement lies beyond the ultimate displacement";

INSTANTIATE_TEST_SUITE_P(
    Notes, StandardYieldCases,
    testing::Values(
        CurveCase{"an empty curve",
                  {},
                  "The curve has fewer than two points.",
                  allNoted("The curve has fewer than two points.")},
        CurveCase{"one point",
                  {{0, 5}},
                  "The curve has fewer than two points.",
                  allNoted("The curve has fewer than two points.")},
        CurveCase{"no load above zero",
                  {{0, -5}, {1, -1}, {2, -3}},
                  "The largest load is not above zero.",
                  allNoted("The largest load is not above zero.")},
        CurveCase{"the peak at the first point",
                  {{0, 10}, {1, 8}, {2, 5}},
                  "The largest load is at the first point.",
                  allNoted("The largest load is at the first point.")},
        // The first point of the largest load is the first point.
        CurveCase{"a flat start at the peak load",
                  {{0, 10}, {1, 10}, {2, 5}},
                  "The largest load is at the first point.",
                  allNoted("The largest load is at the first point.")},
        // Pmax = 10 at p = 1; nothing rises from below 1, 4 or 6 since the curve starts at 9.
        // Du = 1 + (8 - 10) / (7 - 10) = 5/3, A = 9.5 + (10 + 8) / 2 * 2/3 = 15.5.
        // EN 1998: Dy = 2 (5/3 - 1.55) = 7/30. Farthest: 1 * 9 - 10 * 0 = 9 > 0 at (0, 9), so Dy = 0.
        CurveCase{"no rise",
                  {{0, 9}, {1, 10}, {2, 7}},
                  "",
                  {noted("The curve does not rise to 40% of the largest load before the peak."),
                   noted("The curve does not rise to 10% and to 40% of the largest load before the peak."),
                   noted("The curve does not rise to 60% of the yield load before the peak."), yieldAt(7.0 / 30, 10),
                   noted(kNotAboveZero)}},
        // Pmax = 10 at p = 2. Du = 2 + (8 - 10) / (6 - 10) = 2.5, A = 0 + 5 + (10 + 8) / 2 * 0.5 = 9.5.
        // EEEP: x04 = 1 + 4/10 = 1.4 (not the flat segment), K = 4 / 1.4; Du^2 - 2A/K = 6.25 - 6.65 < 0, so
        //   Py = 8.5 and Dy = 8.5 * 1.4 / 4 = 2.975, beyond Du.
        // EN 12512: x10 = 1.1, x40 = 1.4, k1 = 3 / 0.3 = 10, k2 = 5/3; Y - k2 X: 0, -5/3, 20/3, so c = 20/3;
        //   Dy = (20/3 - 1 + 11) / (25/3) = 2, Py = 10/3 + 20/3 = 10.
        // ASCE 41: x60 = 1.6, Ke = 3.75, d = 2.5 - 8 / 3.75 > 0, 2A - Vd Du = 19 - 20 < 0: Vn < 0.
        // EN 1998: Dy = 2 (2.5 - 0.95) = 3.1, beyond Du. Farthest: 2 Y - 10 X: 0, -10, 0; none above 0, so
        // the peak.
        CurveCase{"a flat start at zero load",
                  {{0, 0}, {1, 0}, {2, 10}, {3, 6}},
                  "",
                  {noted(kBeyondUltimate), yieldAt(2, 10), noted("The equal-area yield load is not above zero."),
                   noted(kBeyondUltimate), yieldAt(2, 10)}},
        // The worked example without its last point: no fall below 16, so Du = 5 (the last X), Vd = 18 and
        // A = 74.
        // EEEP: K = 10, Dy = 5 - sqrt(25 - 14.8). EN 12512: as in the worked example, the rise is the same.
        // ASCE 41 takes several rounds: on the segment 10 -> 16, x60 = 0.1 Vy - 2/3, so
        //   Vn = 58 / (5 - 18 x60 / (0.6 Vy)) = 58 Vy / (2 Vy + 20), whose fixed point is Vy = 19 (0.6 Vy = 11.4
        //   is on that segment); Dy = x60 / 0.6 = (19/10 - 2/3) / 0.6 = 37/18.
        // EN 1998: Dy = 2 (5 - 74/20) = 2.6. Farthest: as in the worked example.
        CurveCase{"no drop",
                  {{0, 0}, {1, 10}, {2, 16}, {3, 19}, {4, 20}, {5, 18}},
                  "",
                  {yieldAt(5 - std::sqrt(10.2), 10 * (5 - std::sqrt(10.2))), yieldAt(1.68, 16.8),
                   yieldAt(37.0 / 18, 19), yieldAt(2.6, 20), yieldAt(2, 16)}},
        // Pmax = 10 at p = 2, Du = 2 + 2/3 = 8/3, A = 2.5 + 7.5 + (10 + 8) / 2 * 2/3 = 16.
        // EEEP: K = 4 / 0.8 = 5, Dy = 8/3 - sqrt(64/9 - 32/5) = 8/3 - sqrt(32/45).
        // EN 12512: x10 = 0.2, x40 = 0.8, k1 = 5, k2 = 5/6, c = 10 - 10/6 = 25/3 at the peak;
        //   Dy = (25/3 - 1 + 1) / (25/6) = 2, Py = 10.
        // ASCE 41: x60 = 1.2, Ke = 5, d = 8/3 - 8/5 = 16/15, Vn = (32 - 64/3) / (16/15) = 10 = Vy; Dy = 2.
        // EN 1998: Dy = 2 (8/3 - 1.6) = 32/15. Farthest: 2 Y - 10 X = 0 everywhere: the peak.
        CurveCase{"linear up to the peak",
                  {{0, 0}, {1, 5}, {2, 10}, {3, 7}},
                  "",
                  {yieldAt(8.0 / 3 - std::sqrt(32.0 / 45), 5 * (8.0 / 3 - std::sqrt(32.0 / 45))), yieldAt(2, 10),
                   yieldAt(2, 10), yieldAt(32.0 / 15, 10), yieldAt(2, 10)}},
        // Pmax = 20 at p = 2, Du = 1 + (16 - 20) / (10 - 20) = 1.4, A = 5 + 15 + (20 + 16) / 2 * 0.4 = 27.2.
        // EEEP: x04 = -1 + 0.8 = -0.2.
        // EN 12512: x10 = -0.8, x40 = -0.2, k1 = 10, k2 = 5/3; Y - k2 X: 5/3, 10, 55/3, so c = 55/3;
        //   Dy = (55/3 - 2 - 8) / (25/3) = 1, Py = 5/3 + 55/3 = 20.
        // ASCE 41: x60 = 0.2, Ke = 60, d = 1.4 - 16/60, Vn = (54.4 - 22.4) / d = 28.2 > 20: capped, Dy = 1/3.
        // EN 1998: Dy = 2 (1.4 - 1.36) = 0.08. Farthest: 1 * Y - 20 X: 20, 10, 0, so (-1, 0).
        CurveCase{"a rise at a negative displacement",
                  {{-1, 0}, {0, 10}, {1, 20}, {2, 10}},
                  "",
                  {noted("The curve rises to 40% of the largest load at a displacement that is not above zero."),
                   yieldAt(1, 20), yieldAt(1.0 / 3, 20), yieldAt(0.08, 20), noted(kNotAboveZero)}},
        // Pmax = 10 at p = 2, Du = 1 + (8 - 10) / (7 - 10) = 5/3, A = 2 + 7 + (10 + 8) / 2 * 2/3 = 15.
        // EEEP: 0.4 Pmax = 4 is reached exactly at the point (0, 4), not beyond the origin.
        // EN 12512: x10 = -0.75, x40 = 0, k1 = 4, k2 = 2/3; Y - k2 X: 2/3, 4, 28/3, so c = 28/3;
        //   4 + 4 X = 28/3 + 2 X / 3 at X = 1.6, Py = 10.4.
        // ASCE 41: x60 = 1/3, Ke = 18, d = 5/3 - 8/18 = 11/9, Vn = (30 - 40/3) / d = 150/11 > 10: capped,
        //   Dy = 10/18. EN 1998: Dy = 2 (5/3 - 1.5) = 1/3. Farthest: Y - 10 X: 10, 4, 0, so (-1, 0).
        CurveCase{"40% of the largest load reached at zero",
                  {{-1, 0}, {0, 4}, {1, 10}, {2, 7}},
                  "",
                  {noted("The curve rises to 40% of the largest load at a displacement that is not above zero."),
                   yieldAt(1.6, 10.4), yieldAt(5.0 / 9, 10), yieldAt(1.0 / 3, 10), noted(kNotAboveZero)}},
        // Pmax = 10 at p = 2, Du = 2 + (8 - 10) * 0.1 / (0 - 10) = 2.02, A = 0.5 + 5.5 + 9 * 0.02 = 6.18.
        // EEEP: x04 = 1 + 3/9, K = 3; 2.02^2 - 12.36/3 < 0, so Py = 8.5, Dy = 8.5/3, beyond Du.
        // EN 12512: x10 = 1 (on the point), x40 = 4/3, k1 = 9, k2 = 1.5, c = 10 - 3 = 7;
        //   Dy = (7 - 1 + 9) / 7.5 = 2, Py = 10.
        // ASCE 41: x60 = 1 + 5/9, Ke = 6 / (14/9) = 27/7, d = 2.02 - 8 * 7/27 < 0.
        // EN 1998: Dy = 2 (2.02 - 0.618), beyond Du. Farthest: 2 Y - 10 X: 0, -8, 0: the peak.
        CurveCase{"a convex rise that fails at once",
                  {{0, 0}, {1, 1}, {2, 10}, {2.1, 0}},
                  "",
                  {noted(kBeyondUltimate), yieldAt(2, 10),
                   noted("The ultimate displacement is not beyond the elastic displacement of the ultimate load."),
                   noted(kBeyondUltimate), yieldAt(2, 10)}}));

// A straight envelope to its last point: Du is that point, A = Pmax Du / 2, and the EEEP discriminant
// Du^2 - 2A/K is 0 in exact arithmetic, though rounding leaves it about +-1e-18 on these lines. EEEP then
// yields at the end, Py = Pmax and mu = 1, as do EN 12512 (its tangent is the line), EN 1998 (Dy = 2 (Du -
// Du/2)) and the farthest point (nothing above the chord: the peak). ASCE 41 divides 0 by 0 here.
struct StraightCase {
    const char* name;
    std::vector<Point> curve;
};

void PrintTo(const StraightCase& c, std::ostream* out) {
    *out << c.name;
}

class StraightEnvelope : public testing::TestWithParam<StraightCase> {};

TEST_P(StraightEnvelope, YieldsAtItsEndWithADuctilityOfOne) {
    const StandardYieldResults results = computeStandardYields(GetParam().curve);
    const Point& end = GetParam().curve.back();
    EXPECT_EQ(results.ultimateDisp, end.x);
    for (const StandardDefinition definition : {EeepAstmE2126, BilinearEn12512, ElastoPlasticEn1998, FarthestPoint}) {
        SCOPED_TRACE(standardDefinitionName(definition).displayName);
        const StandardYield& yield = results[definition];
        ASSERT_TRUE(yield.result) << yield.note;
        EXPECT_NEAR(yield.result->yieldLoad, end.y, 1e-12 * end.y);
        EXPECT_NEAR(yield.result->yieldDisp, end.x, 1e-12 * end.x);
        EXPECT_DOUBLE_EQ(yield.result->ductility, 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, StraightEnvelope,
                         testing::Values(StraightCase{"discriminant rounded below zero", {{0, 0}, {0.9, 1}}},
                                         StraightCase{"discriminant rounded below zero, steep", {{0, 0}, {0.7, 33.3}}},
                                         StraightCase{"discriminant rounded above zero", {{0, 0}, {0.1, 7}}},
                                         StraightCase{"discriminant exactly zero", {{0, 0}, {1, 2}, {2, 4}, {4, 8}}},
                                         // The residue grows with Du^2: about 6e-11 and 2e-10 here, far above
                                         // any tolerance not scaled by Du^2.
                                         StraightCase{"Du of 700", {{0, 0}, {700, 33.3}}},
                                         StraightCase{"Du of 1300", {{0, 0}, {1300, 0.7}}}));

TEST(StandardYields, TheAreaFollowsTheIndexOrderOnPointsOutOfDisplacementOrder) {
    // Pmax = 20 at p = 2; Du = 1 + (16 - 20) / (5 - 20) = 19/15. The first segment already ends beyond Du,
    // so A is its part up to 19/15: load 19/15 * 10/3 = 38/9, A = 38/9 / 2 * 19/15 = 361/135.
    const StandardYieldResults results = computeStandardYields(std::vector<Point>{{0, 0}, {3, 10}, {1, 20}, {2, 5}});
    EXPECT_NEAR(results.ultimateDisp, 19.0 / 15, kTolerance);
    EXPECT_NEAR(results.energy, 361.0 / 135, kTolerance);
}

} // namespace
} // namespace quarvex
