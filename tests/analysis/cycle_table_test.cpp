#include "analysis/cycle_table.h"
#include "data/test_record.h"

#include <gtest/gtest.h>

#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace quarvex {
namespace {

constexpr double kTolerance = 1e-12;
constexpr double kPi = std::numbers::pi;

CycleTable cyclesOf(const std::vector<Point>& points, LoadingDirection direction = LoadingDirection::Positive) {
    return computeCycleTable(DirectedRecord(points, direction), PhaseSettings{});
}

// An elastic–perfectly-plastic record of two full loops to ±2 at a load of ±10, then a reload to (−1, 0).
const std::vector<Point> kPlastic = {{0, 0},  {1, 10}, {2, 10}, {1, 0},   {0, -10},  {-2, -10}, {-1, 0},
                                     {0, 10}, {2, 10}, {1, 0},  {0, -10}, {-2, -10}, {-1, 0}};

// R = 2, t = 0.01, the gate's cap 0.1.
// Turning points: the rise reaches 2 at P2; at P3, c = max(0.01, min((2 − 0)/4, 0.1)) = 0.1 and 1 < 2 − 0.1, so
// P2 is a peak. The fall reaches −2 at P5; at P6, c = max(0.01, min((2 + 2)/4, 0.1)) = 0.1 and −1 > −2 + 0.1: a
// valley. Likewise peak P8 and valley P11, and the rise still running at the end makes P12 a peak.
// Boundaries: after valley P5 the load first rises through zero at P6 (−10 < 0 ≤ 0, and y = 0 there, so the
// boundary is P6 itself); after P11 at P12. With P0 the cycles run P0–P6 and P6–P12.
// Cycle 1: 5 + 10 − 5 + 5 + 20 + (−10 + 0)/2 · (−1 + 2) = 30, the chord from P6 back to P0 adds 0; tips (2, 10) and
// (−2, −10): K_pp = 20/4 = 5, ξ = 30/(π(10·2 + (−10)(−2))) = 30/(40π). rise = 2 − 0, fall = 5 − 2: resolved.
// Cycle 2: (0 + 10)/2 · 1 = 5, 20, −5, 5, 20, −5: E_D = 40, ξ = 40/(40π) = 1/π. ΣE_D = 70, the work of the whole
// record. Both cycles reach d⁺ = 2 and d⁻ = −2 at ±10: one level on each side, ratios 1 and 1.
TEST(CycleTable, PlasticLoopsClosedAtZeroLoad) {
    const CycleTable table = cyclesOf(kPlastic);
    ASSERT_EQ(table.rows.size(), 2u);

    const CycleRow& first = table.rows[0];
    EXPECT_EQ(first.cycle, 1u);
    EXPECT_EQ(first.start, 0u);
    EXPECT_EQ(first.peak, 2u);
    EXPECT_EQ(first.valley, 5u);
    EXPECT_EQ(first.phase, 1u);
    EXPECT_DOUBLE_EQ(first.dPos, 2);
    EXPECT_DOUBLE_EQ(first.fPos, 10);
    EXPECT_DOUBLE_EQ(first.dNeg, -2);
    EXPECT_DOUBLE_EQ(first.fNeg, -10);
    EXPECT_NEAR(first.kpp, 5, kTolerance);
    EXPECT_TRUE(first.resolved);
    ASSERT_TRUE(first.energy);
    EXPECT_NEAR(*first.energy, 30, kTolerance);
    EXPECT_NEAR(first.cumulativeEnergy, 30, kTolerance);
    ASSERT_TRUE(first.damping);
    EXPECT_NEAR(*first.damping, 30 / (40 * kPi), kTolerance);
    EXPECT_EQ(first.strengthPos, 1.0);
    EXPECT_EQ(first.strengthNeg, 1.0);

    const CycleRow& second = table.rows[1];
    EXPECT_EQ(second.cycle, 2u);
    EXPECT_EQ(second.start, 6u);
    EXPECT_EQ(second.peak, 8u);
    EXPECT_EQ(second.valley, 11u);
    ASSERT_TRUE(second.energy);
    EXPECT_NEAR(*second.energy, 40, kTolerance);
    EXPECT_NEAR(second.cumulativeEnergy, 70, kTolerance);
    ASSERT_TRUE(second.damping);
    EXPECT_NEAR(*second.damping, 1 / kPi, kTolerance);
    EXPECT_EQ(second.strengthPos, 1.0);
    EXPECT_EQ(second.strengthNeg, 1.0);

    EXPECT_EQ(table.summary.cycles, 2u);
    EXPECT_EQ(table.summary.unresolvedCycles, 0u);
    EXPECT_EQ(table.summary.phases, 1u);
    EXPECT_NEAR(table.summary.dissipatedEnergy, 70, kTolerance);
    EXPECT_NEAR(table.summary.recordEnergy, 70, kTolerance);
}

// Mirrored, x runs 0, −1, −2, −1, 0, 2, 1, 0, −2, −1, 0, 2, 1 and y likewise. At P1, c = max(0.01, min(0, 0.1)) =
// 0.01 and −1 < 0 − 0.01: the start P0 is a peak. Valleys P2 and P8, peaks P5 and P11; the fall after P11 never
// climbs back, so nothing more. Boundaries: after P2 at P3 (−10 < 0 ≤ 0), after P8 at P9. The first stretch,
// P0–P3, holds peak P0, which does not lie after its start: no cycle. Cycle 1 runs P3–P9: 5 + 20 − 5 + 5 + 20 −
// 5 = 40. ∫F dx over the record is 70, as in the positive direction.
TEST(CycleTable, PlasticLoopsMirrored) {
    const CycleTable table = cyclesOf(kPlastic, LoadingDirection::Negative);
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0].cycle, 1u);
    EXPECT_EQ(table.rows[0].start, 3u);
    EXPECT_EQ(table.rows[0].peak, 5u);
    EXPECT_EQ(table.rows[0].valley, 8u);
    ASSERT_TRUE(table.rows[0].energy);
    EXPECT_NEAR(*table.rows[0].energy, 40, kTolerance);
    EXPECT_NEAR(table.summary.dissipatedEnergy, 40, kTolerance);
    EXPECT_NEAR(table.summary.recordEnergy, 70, kTolerance);
}

// The envelope's worked record: R = 6, t = 0.03, cap 0.3. Peaks P1, P3, P6, P8 and valleys P2, P5, P7 (at P4,
// c = max(0.03, min((3 + 1)/4, 0.3)) = 0.3 and 2.5 < 3 − 0.3). Each valley's next point already carries load of
// the other sign, so each boundary lies on the segment after its valley: the stretches start at P0, between P2
// and P3, and between P5 and P6, each one step before its peak. All three cycles are unresolved.
// ∫F dx: 5 + 0 + 30 − 13 − 5.5 + 3.025 − 6.05 + 27 − 90 = −49.525.
TEST(CycleTable, CoarseCyclesAreUnresolved) {
    const CycleTable table =
        cyclesOf({{0, 0}, {1, 10}, {-1, -10}, {3, 25}, {2.5, 27}, {-3, -25}, {3.05, 26}, {-3, -24}, {6, 30}, {0, 0}});
    ASSERT_EQ(table.rows.size(), 3u);
    for (const CycleRow& row : table.rows) {
        EXPECT_FALSE(row.resolved) << row.cycle;
        EXPECT_FALSE(row.energy) << row.cycle;
        EXPECT_FALSE(row.damping) << row.cycle;
        EXPECT_EQ(row.cumulativeEnergy, 0.0) << row.cycle;
    }
    // Unresolved cycles keep their tips, stiffness, phase and strength: 3.05 lies within 5 % of 3, so the third
    // cycle is in the second's level, 26/25 and −24/−25.
    EXPECT_NEAR(table.rows[2].kpp, 50 / 6.05, kTolerance);
    EXPECT_EQ(table.rows[2].phase, 2u);
    EXPECT_EQ(table.rows[2].strengthPos, 26.0 / 25);
    EXPECT_EQ(table.rows[2].strengthNeg, -24.0 / -25);
    EXPECT_EQ(table.summary.unresolvedCycles, 3u);
    EXPECT_EQ(table.summary.dissipatedEnergy, 0.0);
    EXPECT_NEAR(table.summary.recordEnergy, -49.525, kTolerance);
}

// One cycle to ±8 at ±20, then two to ±2: the second at ±10, the third at 9 and −8. R = 8, t = 0.04, cap 0.4.
// Peaks P2 (8), P8 (2), P14 (2), P18; valleys P5 (−8), P11 (−2), P17 (−2); each first step back (to 7, −7, 1,
// −1, 1.1, −1) exceeds the capped gate of 0.4. The load reaches exactly 0 at P6, P12 and P18: the boundaries.
// Cycle 1, P0–P6: (0 + 20)/2 · 1 = 10, 20 · 7 = 140, (20 + 0)/2 · (−1) = −10, (0 − 20)/2 · (−1) = 10,
//   −20 · (−14) = 280, (−20 + 0)/2 · 1 = −10: E_D = 420, ξ = 420/(π(160 + 160)).
// Cycle 2, P6–P12: (0 + 10)/2 · 1 = 5, 10 · 8 = 80, −5, 5, −10 · (−2) = 20, −5: E_D = 100, ξ = 100/(40π).
// Cycle 3, P12–P18: 4.5, 18, 4.5 · (−0.9) = −4.05, (−4) · (−0.9) = 3.6, −8 · (−2.2) = 17.6, −4: E_D = 35.65,
//   ξ = 35.65/(π(9 · 2 + 8 · 2)).
// Levels: d⁺ 8, 2, 2 and d⁻ −8, −2, −2: cycle 2 starts a level on each side, cycle 3 stays in it: 9/10 and
// −8/−10. All in phase 1; ΣE_D = 555.65, the whole record's work.
TEST(CycleTable, StepDownComparesRepeatedAmplitudes) {
    const CycleTable table = cyclesOf({{0, 0},
                                       {1, 20},
                                       {8, 20},
                                       {7, 0},
                                       {6, -20},
                                       {-8, -20},
                                       {-7, 0},
                                       {-6, 10},
                                       {2, 10},
                                       {1, 0},
                                       {0, -10},
                                       {-2, -10},
                                       {-1, 0},
                                       {0, 9},
                                       {2, 9},
                                       {1.1, 0},
                                       {0.2, -8},
                                       {-2, -8},
                                       {-1, 0}});
    ASSERT_EQ(table.rows.size(), 3u);
    const double energies[] = {420, 100, 35.65};
    const double works[] = {320, 40, 34};
    const double strengthPos[] = {1, 1, 0.9};
    const double strengthNeg[] = {1, 1, 0.8};
    double sum = 0;
    for (std::size_t j = 0; j < 3; ++j) {
        const CycleRow& row = table.rows[j];
        sum += energies[j];
        ASSERT_TRUE(row.energy) << j;
        EXPECT_NEAR(*row.energy, energies[j], 1e-12) << j;
        EXPECT_NEAR(row.cumulativeEnergy, sum, 1e-12) << j;
        ASSERT_TRUE(row.damping) << j;
        EXPECT_NEAR(*row.damping, energies[j] / (kPi * works[j]), 1e-12) << j;
        EXPECT_EQ(row.strengthPos, strengthPos[j]) << j;
        EXPECT_EQ(row.strengthNeg, strengthNeg[j]) << j;
        EXPECT_EQ(row.phase, 1u) << j;
    }
    EXPECT_EQ(table.rows[1].start, 6u);
    EXPECT_EQ(table.rows[2].start, 12u);
    EXPECT_NEAR(table.summary.dissipatedEnergy, 555.65, 1e-12);
    EXPECT_NEAR(table.summary.recordEnergy, 555.65, 1e-12);
}

// Between two points the boundary is interpolated: the partial trapezoid up to it counts, the rest of the
// segment belongs to the next cycle. R = 2, t = 0.01: peaks P2 and P7, valley P4 (−2, −20). The load rises
// through zero between P4 and P5 (−1, 20), at f = 20/40 = 0.5, so at (−1.5, 0). Cycle 1: 5 + 15 − 20 + 20 +
// (−20 + 0)/2 · 0.5 = 15; the chord from (−1.5, 0) back to (0, 0) adds 0.
TEST(CycleTable, InterpolatedBoundary) {
    const CycleTable table = cyclesOf({{0, 0}, {1, 10}, {2, 20}, {0, 0}, {-2, -20}, {-1, 20}, {0, 25}, {2, 30}});
    ASSERT_EQ(table.rows.size(), 1u);
    ASSERT_TRUE(table.rows[0].energy);
    EXPECT_NEAR(*table.rows[0].energy, 15, kTolerance);
    EXPECT_EQ(table.rows[0].start, 0u);
}

struct ExpectedCycle {
    std::size_t phase;
    bool resolved;
    std::optional<double> energy;
    bool damped;
    std::optional<double> strengthPos;
    std::optional<double> strengthNeg;
};

struct CycleCase {
    std::string name;
    std::vector<Point> record;
    LoadingDirection direction;
    std::vector<ExpectedCycle> cycles;
    std::size_t phases;
    double recordEnergy;
};

// On the elastic line y = 10x every loop encloses nothing and ∫F dx from x_a to x_b is 5 (x_b² − x_a²).
const std::vector<CycleCase> kCycleCases = {
    // R = 2, t = 0.01. Tips at 1, 2 and 1.5: the phases begin at 1 and 2, and the 75 % trailing cycle, in
    // phase 2, is a level of its own, not 15/20 of the cycle before.
    {"TrailingCycleIsALevelOfItsOwn",
     {{0, 0},
      {0.5, 5},
      {1, 10},
      {0, 0},
      {-1, -10},
      {0, 0},
      {1, 10},
      {2, 20},
      {0, 0},
      {-2, -20},
      {0, 0},
      {0.75, 7.5},
      {1.5, 15},
      {0, 0},
      {-1.5, -15},
      {0, 0}},
     LoadingDirection::Positive,
     {{1, true, 0.0, true, 1.0, 1.0}, {2, true, 0.0, true, 1.0, 1.0}, {2, true, 0.0, true, 1.0, 1.0}},
     2,
     0.0},
    // Three equal cycles to ±2 with falling loads, each against the first: F⁺ 20, 18, 17 and F⁻ −20, −16, −15.
    // Each loop runs (0,0) (1, F/2) (2, F) (0,0) (−2, G) (0,0): F/4 + 3F/4 − F − G + G = 0.
    {"RepeatedCyclesAgainstTheFirst",
     {{0, 0},
      {1, 10},
      {2, 20},
      {0, 0},
      {-2, -20},
      {0, 0},
      {1, 9},
      {2, 18},
      {0, 0},
      {-2, -16},
      {0, 0},
      {1, 8.5},
      {2, 17},
      {0, 0},
      {-2, -15},
      {0, 0}},
     LoadingDirection::Positive,
     {{1, true, 0.0, true, 1.0, 1.0}, {1, true, 0.0, true, 0.9, 0.8}, {1, true, 0.0, true, 0.85, 0.75}},
     1,
     0.0},
    // Tips creeping to 2.08 and 2.16: the level is kept against its first tip, 2, so 2.08 stays (0.08 ≤ 0.1) and
    // 2.16 starts a level (0.16 > 0.1) though it lies within 5 % of 2.08. The negative tips stay at −2.
    // A loop to d at F takes F/4 + 3F(d − 1)/4 − Fd/2 = F(d − 2)/4: 18 · 0.08/4 = 0.36, 17 · 0.16/4 = 0.68.
    {"CreepingTipsStartANewLevel",
     {{0, 0},
      {1, 10},
      {2, 20},
      {0, 0},
      {-2, -20},
      {0, 0},
      {1, 9},
      {2.08, 18},
      {0, 0},
      {-2, -16},
      {0, 0},
      {1, 8.5},
      {2.16, 17},
      {0, 0},
      {-2, -15},
      {0, 0}},
     LoadingDirection::Positive,
     {{1, true, 0.0, true, 1.0, 1.0}, {1, true, 0.36, true, 0.9, 0.8}, {1, true, 0.68, true, 1.0, 0.75}},
     1,
     1.04},
    // R = 2.5. After the boundary at P5 the record rises to 2.5 and falls back to 1 without a valley: no second
    // cycle, but a second phase. ∫F dx = 5 · 1² at the end.
    {"EndingMidCycle",
     {{0, 0}, {1, 10}, {2, 20}, {0, 0}, {-2, -20}, {0, 0}, {1, 10}, {2.5, 25}, {1, 10}},
     LoadingDirection::Positive,
     {{1, true, 0.0, true, 1.0, 1.0}},
     2,
     5.0},
    // A single rise and fall: a peak at P3, no valley, so no cycle but one phase.
    // ∫F dx = 5 + 12.5 + 16.5 − 14 − 6 = 14.
    {"OneSidedWithoutValley",
     {{0, 0}, {1, 10}, {2, 15}, {3, 18}, {2, 10}, {1, 2}},
     LoadingDirection::Positive,
     {},
     1,
     14.0},
    // Mirrored: x = 0, −1, 2, −1, 2, 0. The start is the first peak; peak P2 lies one step after the boundary on
    // P1–P2: unresolved, with its tips (2, 16) and (−1, −10). ∫F dx = 5 + 9 − 9 + 9 − 16 = −2 either way.
    {"NegativeDirection",
     {{0, 0}, {1, 10}, {-2, -16}, {1, 10}, {-2, -16}, {0, 0}},
     LoadingDirection::Negative,
     {{1, false, std::nullopt, false, 1.0, 1.0}},
     1,
     -2.0},
    // The first peak, at 0.005, turns (−0.5 < 0.005 − 0.01) but lies within t = 0.01 of 0: phase 0. Its cycle
    // still starts the amplitude levels.
    {"PeakBeforeTheFirstPhase",
     {{0, 0}, {0.002, 0.02}, {0.005, 0.05}, {-0.5, -5}, {-1, -10}, {0, 0}, {1, 10}, {2, 20}, {0, 0}, {-2, -20}, {0, 0}},
     LoadingDirection::Positive,
     {{0, true, 0.0, true, 1.0, 1.0}, {1, true, 0.0, true, 1.0, 1.0}},
     1,
     0.0},
    // The first valley carries no load: no ratio against it, for either cycle of its level. The load never
    // falls below zero after it, so the boundary is the valley P4 itself, the chord from (−1, 0) to (0, 0) adds
    // 0: 1.25 + 3.75 − 7.5 − 2.5 = −5. Cycle 2, P4–P9: 2.5 + 7.5 − 6.25 + 1.25 − 2.5 = 2.5.
    {"FirstCycleWithoutLoad",
     {{0, 0}, {0.5, 5}, {1, 10}, {0, 5}, {-1, 0}, {0, 5}, {1, 10}, {0, 2.5}, {-1, -5}, {0, 0}},
     LoadingDirection::Positive,
     {{1, true, -5.0, true, 1.0, std::nullopt}, {1, true, 2.5, true, 1.0, std::nullopt}},
     1,
     -2.5},
    // Without load, F⁺d⁺ + F⁻d⁻ = 0: no damping ratio, and no strength ratio against a load of 0.
    {"NoLoadNoDamping",
     {{0, 0}, {0.5, 0}, {1, 0}, {0, 0}, {-1, 0}, {0, 0}},
     LoadingDirection::Positive,
     {{1, true, 0.0, false, std::nullopt, std::nullopt}},
     1,
     0.0},
    // Never above 0 in this direction: no turning points and no cycles, though the gate alone would turn at
    // each reversal. ∫F dx = 2.5 − 1.25 + 6 − 8 = −0.75.
    {"NeverAboveZero", {{0, 0}, {-1, -5}, {-0.5, 0}, {-2, -8}, {0, 0}}, LoadingDirection::Positive, {}, 0, -0.75},
    // R = 1, t = 0.005: peak P2, valley P4 (−1, 2), peak P5. The load never falls below zero after the valley,
    // so the loop is closed by the chord: −0.25 − 1 + 1.25 − 1.25 + (2 + 0)/2 · (0 + 1) = −0.25. F⁺d⁺ + F⁻d⁻ =
    // −3 · 1 + 2 · (−1) = −5 is not positive: no ξ_eq. ∫F dx = −1.25 + (2 + 1)/2 · 1 = 0.25.
    {"NegativeDampingDenominator",
     {{0, 0}, {0.5, -1}, {1, -3}, {0, 0.5}, {-1, 2}, {0, 1}},
     LoadingDirection::Positive,
     {{1, true, -0.25, false, 1.0, 1.0}},
     1,
     0.25},
    // One-sided, the valleys at loads 2 and 4: R = 3.5, cap 0.175. Boundaries at the valleys P4 and P8, closed by
    // their chords. Cycle 1: 3 + 8 − 5.625 − 2.625 + (2 + 0)/2 · (0 − 0.5) = 2.25. Cycle 2: 7.5 + 10 − 9 − 5 +
    // (4 + 2)/2 · (0.5 − 1) = 2. ∫F dx = 2.75 + 3.5 + 21.25 = 27.5. The three peaks each grow a phase.
    {"ValleysAboveZeroLoad",
     {{0, 0}, {1, 6}, {2, 10}, {1.25, 5}, {0.5, 2}, {2, 8}, {3, 12}, {2, 6}, {1, 4}, {3.5, 13}},
     LoadingDirection::Positive,
     {{1, true, 2.25, true, 1.0, 1.0}, {2, true, 2.0, true, 1.0, 1.0}},
     3,
     27.5},
    // The plastic loops with a coarse one between them, P6 (−1, 0) → P7 (2, 10) → P8 (−2, −10) → P9 (−1, 0): one
    // step up and one down, so unresolved; its work, 15 + 0 − 5 = 10, stays out of ΣE_D but not out of ∫F dx.
    {"CoarseCycleBetweenResolvedOnes",
     {{0, 0},
      {1, 10},
      {2, 10},
      {1, 0},
      {0, -10},
      {-2, -10},
      {-1, 0},
      {2, 10},
      {-2, -10},
      {-1, 0},
      {0, 10},
      {2, 10},
      {1, 0},
      {0, -10},
      {-2, -10},
      {-1, 0}},
     LoadingDirection::Positive,
     {{1, true, 30.0, true, 1.0, 1.0}, {1, false, std::nullopt, false, 1.0, 1.0}, {1, true, 40.0, true, 1.0, 1.0}},
     1,
     80.0},
};

class CycleCases : public testing::TestWithParam<CycleCase> {};

TEST_P(CycleCases, ResolutionEnergyAndStrength) {
    const CycleCase& c = GetParam();
    const CycleTable table = cyclesOf(c.record, c.direction);
    ASSERT_EQ(table.rows.size(), c.cycles.size());
    double resolvedSum = 0.0;
    std::size_t unresolved = 0;
    for (std::size_t j = 0; j < c.cycles.size(); ++j) {
        const CycleRow& row = table.rows[j];
        const ExpectedCycle& expected = c.cycles[j];
        EXPECT_EQ(row.cycle, j + 1);
        EXPECT_EQ(row.phase, expected.phase) << "cycle " << j + 1;
        EXPECT_EQ(row.resolved, expected.resolved) << "cycle " << j + 1;
        ASSERT_EQ(row.energy.has_value(), expected.energy.has_value()) << "cycle " << j + 1;
        if (expected.energy) {
            EXPECT_NEAR(*row.energy, *expected.energy, 1e-12) << "cycle " << j + 1;
            resolvedSum += *expected.energy;
        }
        unresolved += expected.resolved ? 0 : 1;
        EXPECT_NEAR(row.cumulativeEnergy, resolvedSum, 1e-12) << "cycle " << j + 1;
        EXPECT_EQ(row.damping.has_value(), expected.damped) << "cycle " << j + 1;
        EXPECT_EQ(row.strengthPos, expected.strengthPos) << "cycle " << j + 1;
        EXPECT_EQ(row.strengthNeg, expected.strengthNeg) << "cycle " << j + 1;
        EXPECT_LT(row.start, row.peak);
        EXPECT_LT(row.peak, row.valley);
    }
    EXPECT_EQ(table.summary.cycles, c.cycles.size());
    EXPECT_EQ(table.summary.unresolvedCycles, unresolved);
    EXPECT_EQ(table.summary.phases, c.phases);
    EXPECT_NEAR(table.summary.dissipatedEnergy, resolvedSum, 1e-12);
    EXPECT_NEAR(table.summary.recordEnergy, c.recordEnergy, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Records, CycleCases, testing::ValuesIn(kCycleCases),
                         [](const testing::TestParamInfo<CycleCase>& info) { return info.param.name; });

// The tips of the negative direction are those of the mirrored record.
TEST(CycleTable, NegativeDirectionMirrorsTheTips) {
    const std::vector<Point> record = {{0, 0}, {1, 10}, {-2, -16}, {1, 10}, {-2, -16}, {0, 0}};
    const CycleTable table = cyclesOf(record, LoadingDirection::Negative);
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0].dPos, 2.0);
    EXPECT_EQ(table.rows[0].fPos, 16.0);
    EXPECT_EQ(table.rows[0].dNeg, -1.0);
    EXPECT_EQ(table.rows[0].fNeg, -10.0);
    EXPECT_NEAR(table.rows[0].kpp, 26.0 / 3, kTolerance);
}

// K_pp takes the tips as they are, valleys above zero load and displacement included: (10 − 2)/(2 − 0.5), and
// (12 − 4)/(3 − 1). Both cycles are one step up and one down, so unresolved, yet keep their stiffness.
TEST(CycleTable, StiffnessWithValleysAboveZero) {
    const CycleTable table = cyclesOf({{0, 0}, {2, 10}, {0.5, 2}, {3, 12}, {1, 4}, {3.5, 13}});
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_NEAR(table.rows[0].kpp, (10.0 - 2) / (2 - 0.5), kTolerance);
    EXPECT_NEAR(table.rows[1].kpp, (12.0 - 4) / (3 - 1), kTolerance);
    EXPECT_FALSE(table.rows[0].resolved);
}

std::vector<Point> realRecord(const char* file, RecordColumns columns) {
    return readTestRecordFile(std::string(QUARVEX_FIXTURES "/real/") + file, {columns, std::nullopt}, NumberFormat{"."})
        .points;
}

// ts1_shear_cyclic.csv, positive direction. Its first 8,400 lines are noise about x = −0.0031 before the
// loading starts: one cycle before the first phase, from the start to the valley at index 8407. Then, by hand
// (indices, not lines):
//   8408 (−0.0048387, −3452.577)    8409 (−0.0035687, 1144.273)     8410 (−0.0054356, 1687.44)
//   8411 (−0.00567436, −4671.165)
// The load rises through zero between 8408 and 8409, one step before the peak at 8409: cycle 2 is unresolved,
// with K_pp = (1144.273 + 4671.165)/(−0.0035687 + 0.00567436) = 2,761,812.
// Cycle 10 is the first resolved one after it, from 8429 (−0.00872998, −6314.105) to the boundary after its
// valley 8433 (−0.01055624, −10169.14):
//   8430 (−0.00110744, 9940.41)     8431 (0.00040132, 7648.66) peak 8432 (−0.00845312, −8645.46)
//   8434 (−0.0032512, 5701.34)
// Its start lies at f = 6314.105/16254.515 = 0.3884524 along 8429–8430, x = −0.00576899; its end at
// f = 10169.14/15870.48 = 0.6407582 along 8433–8434, x = −0.00587548. Trapezoids: 4970.205 · 0.00466155 =
// 23.168840, 8794.535 · 0.00150876 = 13.268843, −498.4 · (−0.00885444) = 4.413053, −9407.3 · (−0.00210312) =
// 19.784681, −5084.57 · 0.00468076 = −23.799673; the chord between two zero loads adds 0: E_D = 36.835743.
TEST(CycleTable, RealShearRecordByHand) {
    const CycleTable table = cyclesOf(realRecord("ts1_shear_cyclic.csv", {1, 2}));
    ASSERT_GE(table.rows.size(), 10u);
    EXPECT_EQ(table.rows[0].valley, 8407u);
    EXPECT_EQ(table.rows[0].phase, 0u);
    const CycleRow& second = table.rows[1];
    EXPECT_EQ(second.start, 8408u);
    EXPECT_EQ(second.peak, 8409u);
    EXPECT_EQ(second.valley, 8411u);
    EXPECT_FALSE(second.resolved);
    EXPECT_FALSE(second.energy);
    EXPECT_NEAR(second.kpp, 2761812, 1);
    const CycleRow& tenth = table.rows[9];
    EXPECT_EQ(tenth.start, 8429u);
    EXPECT_EQ(tenth.peak, 8431u);
    EXPECT_EQ(tenth.valley, 8433u);
    ASSERT_TRUE(tenth.energy);
    EXPECT_NEAR(*tenth.energy, 36.835743, 1e-6);
    // Cycles 2 to 9 are unresolved: the running total goes on from cycle 1's.
    EXPECT_NEAR(tenth.cumulativeEnergy, *table.rows[0].energy + 36.835743, 1e-6);
}

struct RealCycles {
    const char* file;
    RecordColumns columns;
    LoadingDirection direction;
    std::size_t cycles;
    std::size_t unresolved;
    std::size_t phases;
    double dissipatedEnergy;
    double recordEnergy;
};

// The three laboratory records, as a separate reading of the same definitions counts them. ∫F dx over a record
// is the same in both directions.
TEST(CycleTable, RealRecordsInBothDirections) {
    const RealCycles cases[] = {
        {"ts1_shear_cyclic.csv", {1, 2}, LoadingDirection::Positive, 36, 8, 9, 15144.12947086211, 25425.665426610693},
        {"ts1_shear_cyclic.csv", {1, 2}, LoadingDirection::Negative, 35, 8, 11, 14369.300158484275, 25425.665426610693},
        {"backbone_data.csv", {1, 2}, LoadingDirection::Positive, 10, 0, 10, 148.9083504063543, 158.876538710689},
        {"backbone_data.csv", {1, 2}, LoadingDirection::Negative, 10, 0, 10, 158.8782434390371, 158.876538710689},
        {"spc1_clt_connection_cyclic.csv",
         {2, 1},
         LoadingDirection::Positive,
         28,
         0,
         8,
         27658.522180519492,
         28035.900850000016},
        {"spc1_clt_connection_cyclic.csv",
         {2, 1},
         LoadingDirection::Negative,
         27,
         0,
         8,
         25310.095824999997,
         28035.900850000016},
    };
    for (const RealCycles& c : cases) {
        const CycleTable table = cyclesOf(realRecord(c.file, c.columns), c.direction);
        EXPECT_EQ(table.summary.cycles, c.cycles) << c.file;
        EXPECT_EQ(table.summary.unresolvedCycles, c.unresolved) << c.file;
        EXPECT_EQ(table.summary.phases, c.phases) << c.file;
        EXPECT_NEAR(table.summary.dissipatedEnergy, c.dissipatedEnergy, 1e-9 * c.dissipatedEnergy) << c.file;
        EXPECT_NEAR(table.summary.recordEnergy, c.recordEnergy, 1e-9 * c.recordEnergy) << c.file;
    }
}

} // namespace
} // namespace quarvex
