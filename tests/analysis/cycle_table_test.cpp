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

CycleTable cyclesOf(const std::vector<Point>& points, LoadingDirection direction = LoadingDirection::Positive) {
    return computeCycleTable(DirectedRecord(points, direction), PhaseSettings{});
}

// An elastic–perfectly-plastic record of two full loops to ±2 at a load of ±10, then a reload to (−1, 0).
// X = 2, so t = 0.5 % · 2 = 0.01.
// Turning points: the rise reaches x = 2 at index 2 and 1 < 2 − t at index 3 makes index 2 a peak; the fall
// reaches −2 at index 5 and −1 > −2 + t at index 6 makes index 5 a valley; likewise peak 8, valley 11,
// and the rise still running at the end makes index 12 a peak. Peaks 2, 8, 12; valleys 5, 11.
// Cycles: 0–5 holding peak 2, 5–11 holding peak 8; after valley 11 nothing complete.
// Cycle 1: tips (2, 10) and (−2, −10), K_pp = 20 / 4 = 5. Its trapezoids: (0,0)→(1,10) 5·1 = 5,
// (1,10)→(2,10) 10·1 = 10, (2,10)→(1,0) 5·(−1) = −5, (1,0)→(0,−10) −5·(−1) = 5, (0,−10)→(−2,−10)
// −10·(−2) = 20: E_D = 35, and ξ = 35 / (π (10·2 + (−10)(−2))) = 35 / (40π).
// Cycle 2: (−2,−10)→(−1,0) −5, (−1,0)→(0,10) 5, (0,10)→(2,10) 20, (2,10)→(1,0) −5, (1,0)→(0,−10) 5,
// (0,−10)→(−2,−10) 20: E_D = 40, the parallelogram, ξ = 40 / (40π) = 1/π, ΣE_D = 75.
// Phases: A = 0, peak 2 at x = 2 > 0 + max(0, 0.01) begins phase 1; A = 2; peak 8 at 2 ≤ 2 + max(0.1,
// 0.01) begins none, so cycle 2 lies in phase 1 with strength 10/10 and −10/−10; peak 12 at −1 neither.
TEST(CycleTable, WorkedCheck) {
    const std::vector<Point> record = {{0, 0},  {1, 10}, {2, 10}, {1, 0},   {0, -10},  {-2, -10}, {-1, 0},
                                       {0, 10}, {2, 10}, {1, 0},  {0, -10}, {-2, -10}, {-1, 0}};
    const CycleTable table = cyclesOf(record);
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
    EXPECT_NEAR(first.energy, 35, kTolerance);
    EXPECT_NEAR(first.cumulativeEnergy, 35, kTolerance);
    ASSERT_TRUE(first.damping);
    EXPECT_NEAR(*first.damping, 0.278521150410621, 1e-12);
    EXPECT_EQ(first.strengthPos, 1.0);
    EXPECT_EQ(first.strengthNeg, 1.0);

    const CycleRow& second = table.rows[1];
    EXPECT_EQ(second.cycle, 2u);
    EXPECT_EQ(second.start, 5u);
    EXPECT_EQ(second.peak, 8u);
    EXPECT_EQ(second.valley, 11u);
    EXPECT_EQ(second.phase, 1u);
    EXPECT_NEAR(second.kpp, 5, kTolerance);
    EXPECT_NEAR(second.energy, 40, kTolerance);
    EXPECT_NEAR(second.cumulativeEnergy, 75, kTolerance);
    ASSERT_TRUE(second.damping);
    EXPECT_NEAR(*second.damping, 1 / std::numbers::pi, kTolerance);
    EXPECT_EQ(second.strengthPos, 1.0);
    EXPECT_EQ(second.strengthNeg, 1.0);

    EXPECT_EQ(table.summary.cycles, 2u);
    EXPECT_EQ(table.summary.phases, 1u);
    EXPECT_NEAR(table.summary.dissipatedEnergy, 75, kTolerance);
}

struct ExpectedCycle {
    std::size_t phase;
    std::optional<double> strengthPos;
    std::optional<double> strengthNeg;
    bool damped;
};

struct CycleCase {
    std::string name;
    std::vector<Point> record;
    LoadingDirection direction;
    std::vector<ExpectedCycle> cycles;
    std::size_t phases;
    double dissipatedEnergy;
};

// On the elastic line y = 10x every trapezoid is exact, so a stretch from x_a to x_b takes 5 (x_b² − x_a²)
// and the complete cycles together take 5 x² at the last valley.
const std::vector<CycleCase> kCycleCases = {
    // X = 2, t = 0.01. Peaks 1, 3, 5, 7 at x = 1, 2, 1.5, 0; valleys 2, 4, 6. Phases begin at x = 1 and at
    // 2 > 1 + 0.05; 1.5 repeats the second at 75 %: its loads 15 and −15 over 20 and −20.
    {"TrailingCyclesAt75Percent",
     {{0, 0}, {1, 10}, {-1, -10}, {2, 20}, {-2, -20}, {1.5, 15}, {-1.5, -15}, {0, 0}},
     LoadingDirection::Positive,
     {{1, 1.0, 1.0, true}, {2, 1.0, 1.0, true}, {2, 0.75, 0.75, true}},
     2,
     5 * 1.5 * 1.5},
    // Peaks 1 and 3, one valley at 2: the fall after the second peak never turns, so one cycle, two phases.
    {"EndingMidCycle",
     {{0, 0}, {1, 10}, {-1, -10}, {2, 20}, {0.5, 5}},
     LoadingDirection::Positive,
     {{1, 1.0, 1.0, true}},
     2,
     5.0},
    // A single rise and fall: a peak at index 3, no valley, so no cycle but one phase.
    {"OneSidedWithoutValley",
     {{0, 0}, {1, 10}, {2, 15}, {3, 18}, {2, 10}, {1, 2}},
     LoadingDirection::Positive,
     {},
     1,
     0.0},
    // Mirrored: (0,0) (−1,−10) (2,16) (−1,−10) (2,16) (0,0). It goes down first, so its start is the first
    // peak and 0–1 holds none: no cycle. Cycle 1 runs 1–3 over the segment (−1,−10)↔(2,16) and back,
    // which takes 0; peak 2 at x = 2 begins the only phase, peak 4 repeats it.
    {"NegativeDirection",
     {{0, 0}, {1, 10}, {-2, -16}, {1, 10}, {-2, -16}, {0, 0}},
     LoadingDirection::Negative,
     {{1, 1.0, 1.0, true}},
     1,
     0.0},
    // X = 2, t = 0.01: the first peak at x = 0.005 is a turn (−1 < 0.005 − t) but not beyond t, so it
    // begins no phase: its cycle has phase 0 and no strength. Cycle 1: 0.5·0.005 + (−4.5)(−1.005) = 4.525;
    // cycle 2: (−1,−10)→(2,20) 5·3 = 15, (2,20)→(−2,−20) 0.
    {"PeakBeforeTheFirstPhase",
     {{0, 0}, {0.005, 1}, {-1, -10}, {2, 20}, {-2, -20}, {0, 0}},
     LoadingDirection::Positive,
     {{0, std::nullopt, std::nullopt, true}, {1, 1.0, 1.0, true}},
     1,
     4.525 + 15},
    // The first cycle's valley carries no load: no strength ratio against it, for that cycle too.
    // Cycle 1: 5 + 10·(−2)/2 = −5; cycle 2: (−1,0)→(1,10) 10, (1,10)→(−1,−5) 2.5·(−2) = −5.
    {"FirstCycleWithoutLoad",
     {{0, 0}, {1, 10}, {-1, 0}, {1, 10}, {-1, -5}, {0, 0}},
     LoadingDirection::Positive,
     {{1, 1.0, std::nullopt, true}, {1, 1.0, std::nullopt, true}},
     1,
     0.0},
    // Without load, F⁺d⁺ + F⁻d⁻ = 0: no damping ratio.
    {"NoLoadNoDamping",
     {{0, 0}, {1, 0}, {-1, 0}, {0, 0}},
     LoadingDirection::Positive,
     {{1, std::nullopt, std::nullopt, false}},
     1,
     0.0},
};

class CycleCases : public testing::TestWithParam<CycleCase> {};

TEST_P(CycleCases, PhasesStrengthAndEnergy) {
    const CycleCase& c = GetParam();
    const CycleTable table = cyclesOf(c.record, c.direction);
    ASSERT_EQ(table.rows.size(), c.cycles.size());
    for (std::size_t j = 0; j < c.cycles.size(); ++j) {
        const CycleRow& row = table.rows[j];
        EXPECT_EQ(row.cycle, j + 1);
        EXPECT_EQ(row.phase, c.cycles[j].phase) << "cycle " << j + 1;
        EXPECT_EQ(row.strengthPos, c.cycles[j].strengthPos) << "cycle " << j + 1;
        EXPECT_EQ(row.strengthNeg, c.cycles[j].strengthNeg) << "cycle " << j + 1;
        EXPECT_EQ(row.damping.has_value(), c.cycles[j].damped) << "cycle " << j + 1;
        EXPECT_LT(row.start, row.peak);
        EXPECT_LT(row.peak, row.valley);
    }
    EXPECT_EQ(table.summary.cycles, c.cycles.size());
    EXPECT_EQ(table.summary.phases, c.phases);
    EXPECT_NEAR(table.summary.dissipatedEnergy, c.dissipatedEnergy, 1e-9);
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

std::vector<Point> realRecord(const char* file, RecordColumns columns) {
    return readTestRecordFile(std::string(QUARVEX_FIXTURES "/real/") + file, {columns, std::nullopt}, NumberFormat{"."})
        .points;
}

// ts1_shear_cyclic.csv, positive direction. Its first 8,400 lines are noise about x = −0.0031 before the
// loading starts, so its first cycles lie before the first phase (their peaks stay below t = 0.5 % of
// X = 0.18171 ≈ 0.00091). Cycles 2 and 3 by hand, from lines 8408–8414 (indices 8407–8413):
//   8407 (−0.00507746, −3081.6695)  8408 (−0.0048387, −3452.577)  8409 (−0.0035687, 1144.273)
//   8410 (−0.0054356, 1687.44)      8411 (−0.00567436, −4671.165) 8412 (−0.00384556, 4257.4485)
//   8413 (−0.00618998, −2843.194)
// Cycle 2 runs 8407–8411 with its peak at 8409: −3267.12325 · 0.00023876 = −0.780058,
//   −1154.152 · 0.00127 = −1.465773, 1415.8565 · (−0.0018669) = −2.643263, −1491.8625 · (−0.00023876) = 0.356197;
//   E_D = −4.532897. K_pp = (1144.273 + 4671.165) / (−0.0035687 + 0.00567436) = 2,761,812.
// Cycle 3 runs 8411–8413 with its peak at 8412: −206.85825 · 0.0018288 = −0.378302,
//   707.12725 · (−0.00234442) = −1.657803; E_D = −2.036106.
TEST(CycleTable, RealShearRecordByHand) {
    const std::vector<Point> record = realRecord("ts1_shear_cyclic.csv", {1, 2});
    const CycleTable table = cyclesOf(record);
    ASSERT_GE(table.rows.size(), 3u);
    const CycleRow& second = table.rows[1];
    EXPECT_EQ(second.start, 8407u);
    EXPECT_EQ(second.peak, 8409u);
    EXPECT_EQ(second.valley, 8411u);
    EXPECT_EQ(second.phase, 0u);
    EXPECT_FALSE(second.strengthPos);
    EXPECT_NEAR(second.energy, -4.532897, 1e-6);
    EXPECT_NEAR(second.kpp, 2761812, 1);
    const CycleRow& third = table.rows[2];
    EXPECT_EQ(third.peak, 8412u);
    EXPECT_EQ(third.valley, 8413u);
    EXPECT_NEAR(third.energy, -2.036106, 1e-6);
    EXPECT_NEAR(third.cumulativeEnergy, table.rows[0].energy - 4.532897 - 2.036106, 1e-5);
}

struct RealCycles {
    const char* file;
    RecordColumns columns;
    LoadingDirection direction;
    std::size_t cycles;
    std::size_t phases;
    double dissipatedEnergy;
};

// The three laboratory records, as a separate reading of the same definitions counts them.
TEST(CycleTable, RealRecordsInBothDirections) {
    const RealCycles cases[] = {
        {"ts1_shear_cyclic.csv", {1, 2}, LoadingDirection::Positive, 36, 9, 20855.24551290823},
        {"ts1_shear_cyclic.csv", {1, 2}, LoadingDirection::Negative, 35, 12, 21431.173516815736},
        {"backbone_data.csv", {1, 2}, LoadingDirection::Positive, 10, 10, 149.80315245324383},
        {"backbone_data.csv", {1, 2}, LoadingDirection::Negative, 10, 10, 159.57967579690333},
        {"spc1_clt_connection_cyclic.csv", {2, 1}, LoadingDirection::Positive, 28, 8, 27850.34805},
        {"spc1_clt_connection_cyclic.csv", {2, 1}, LoadingDirection::Negative, 27, 8, 25500.47225},
    };
    for (const RealCycles& c : cases) {
        const CycleTable table = cyclesOf(realRecord(c.file, c.columns), c.direction);
        EXPECT_EQ(table.summary.cycles, c.cycles) << c.file;
        EXPECT_EQ(table.summary.phases, c.phases) << c.file;
        EXPECT_NEAR(table.summary.dissipatedEnergy, c.dissipatedEnergy, 1e-9 * c.dissipatedEnergy) << c.file;
    }
}

} // namespace
} // namespace quarvex
