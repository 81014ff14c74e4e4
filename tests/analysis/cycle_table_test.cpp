#include "analysis/cycle_spans.h"
#include "analysis/cycle_table.h"
#include "analysis/loading_phases.h"
#include "data/test_record.h"
#include "support/turning_point_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace quarvex {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr auto kPositive = LoadingDirection::Positive;
constexpr auto kNegative = LoadingDirection::Negative;
using Curve = std::vector<Point>;

CycleTable cyclesOf(const Curve& points, LoadingDirection direction = kPositive) {
    return computeCycleTable(DirectedRecord(points, direction), PhaseSettings{});
}

using testing_support::turns;

Curve negated(Curve points) {
    for (Point& point : points)
        point = {-point.x, -point.y};
    return points;
}

void expectNear(const std::optional<double>& actual, const std::optional<double>& expected, const std::string& what) {
    ASSERT_EQ(actual.has_value(), expected.has_value()) << what;
    if (expected) {
        EXPECT_NEAR(*actual, *expected, 1e-12 * std::max(1.0, std::abs(*expected))) << what;
    }
}

struct ExpectedCycle {
    std::size_t start; // the record point at or before the cycle's start
    std::size_t peak;
    std::size_t valley;
    std::size_t phase;
    double kpp;
    bool resolved;
    std::optional<double> energy;
    std::optional<double> chordEnergy;
    std::optional<double> damping;
    std::optional<DampingNote> dampingNote;
    std::optional<double> strengthPos;
    std::optional<double> strengthNeg;
};

struct WorkedCheck {
    std::string name;
    Curve record;
    std::string turningPoints;
    std::vector<ExpectedCycle> cycles;
    std::size_t phases;
    double dissipatedEnergy;
    double recordEnergy;
    std::vector<CycleNote> notes;
};

constexpr auto kUnresolved = DampingNote::Unresolved;
constexpr auto kOneSided = DampingNote::OneSided;
constexpr auto kBeyondTips = DampingNote::LoopBeyondItsTips;

// Elastic–perfectly-plastic, two cycles to ±2 at ±10.
const Curve kC1 = {{0, 0},  {1, 10}, {2, 10}, {1, 0},   {0, -10},  {-2, -10}, {-1, 0},
                   {0, 10}, {2, 10}, {1, 0},  {0, -10}, {-2, -10}, {-1, 0}};

// The round-4 envelope record.
const Curve kC2 = {{0, 0}, {1, 10}, {-1, -10}, {3, 25}, {2.5, 27}, {-3, -25}, {3.05, 26}, {-3, -24}, {6, 30}, {0, 0}};

// Step-down: ±8 once, then ±2 twice, the last at 80 % load.
const Curve kC3 = {{0, 0},   {1, 10},   {8, 10}, {7, 0},    {6, -10}, {-8, -10}, {-7, 0},   {-6, 10}, {2, 10},  {1, 0},
                   {0, -10}, {-2, -10}, {-1, 0}, {-0.2, 8}, {2, 8},   {1.2, 0},  {0.4, -8}, {-2, -8}, {-1.2, 0}};

// A back-step without load reversal, a lead-in dip, and the pairs taken from the second turning point.
const Curve kC4 = {{0, 0},    {-0.5, -5}, {0, 0},   {1, 10},   {3, 10}, {2.5, 10}, {4, 10},   {3, 0},  {2, -10},
                   {-4, -10}, {-3, 0},    {-2, 10}, {4, 10},   {3, 0},  {2, -10},  {-4, -10}, {-3, 0}, {-2, 10},
                   {6, 10},   {5, 0},     {4, -10}, {-6, -10}, {-5, 0}, {-4, 10},  {3, -2}};

// A one-sided first cycle; the last cycle ends at the record's end.
const Curve kC5 = {{0, 0},    {1, 10}, {3, 10}, {2, 0},   {1, -10},  {0.5, -10}, {1.5, 0},
                   {2.5, 10}, {5, 10}, {4, 0},  {3, -10}, {-2, -10}, {-1.5, -4}};

Curve c5b() {
    Curve record = kC5;
    record.back() = {-1.7, -8};
    return record;
}

// A one-sided cycle between two two-sided ones at the same amplitude.
const Curve kC6 = {{0, 0},   {1, 10},    {3, 10},  {2, 0},   {1, -10}, {-3, -10}, {-2, 0},   {-1, 10}, {3, 10},  {2, 0},
                   {1, -10}, {0.5, -10}, {1.5, 0}, {2.5, 8}, {3, 8},   {2.2, 0},  {1.4, -8}, {-3, -8}, {-2.2, 0}};

Curve withJunkFirstRow() {
    Curve record = kC1;
    record.insert(record.begin(), Point{1000, 0});
    return record;
}

const std::vector<WorkedCheck> kWorkedChecks = {
    // R = 2, t = 0.01, γR = 0.1. Gate: x = 1 > 0 + t at index 1 sets it rising from base 1; at index 3, 1 < 2 − 0.1:
    // P2 is a peak; at index 6, −1 > −2 + 0.1: P5 a valley; likewise P8 and V11, and the rise still running at
    // the end makes P12 a peak. P12 is the last: its load of 0 is exempt.
    // Levels P2* and V5* only: no pair misplaced either way, so the pairs start at the first, (P2, V5) and
    // (P8, V11). Start: no y_j ≤ 0 before index 2 but y_0 = 0, so P0. Ends: y_6 = 0 after V5, so P6; P12.
    // E_D: 5 + 10 − 5 + 5 + 20 − 5 = 30, then 5 + 20 − 5 + 5 + 20 − 5 = 40, no chord at zero load.
    // K_pp = 20/4 = 5; both fit their rectangle of 80; ξ = 30/(40π) and 40/(40π). One level: ratios 1.
    // ΣE_D = 70 = W, no note.
    {"C1",
     kC1,
     "P2 V5 P8 V11 P12",
     {{0, 2, 5, 1, 5, true, 30, std::nullopt, 30 / (40 * kPi), std::nullopt, 1, 1},
      {6, 8, 11, 1, 5, true, 40, std::nullopt, 1 / kPi, std::nullopt, 1, 1}},
     1,
     70,
     70,
     {}},
    // R = 3.05 (the second-largest |x|), t = 0.01525, γR = 0.1525. At index 4, rising from base −1 with
    // hi = 3: c = max(t, min(4/4, 0.1525)) = 0.1525 and 2.5 < 3 − 0.1525: P3 is a peak. Turning points P1, V2,
    // P3, V5, P6, V7, P8 and V9, the last at load 0.
    // Levels P1*, V2*, P3* (3 > 1.05), V5*, P8* (6 > 3.2025): from the first none is misplaced, from the second
    // (V7, P8) is, so the pairs start at the first; (P8, V9) is no cycle, V9's load being 0.
    // Ends on segments 2–3, 5–6 and 7–8; the first halves are 1, 1 and 1: all unresolved.
    // K_pp 10, 50/6 and 50/6.05; cycle 3 continues cycle 2's level, |3.05 − 3| ≤ 0.15: 26/25 and −24/−25.
    // Phases at P1, P3 and P8. W = 5 + 0 + 30 − 13 − 5.5 + 3.025 − 6.05 + 27 − 90 = −49.525. The record runs
    // beyond ±0.1525 both ways and resolves nothing: note 1.
    {"C2",
     kC2,
     "P1 V2 P3 V5 P6 V7 P8 V9",
     {{0, 1, 2, 1, 10, false, std::nullopt, std::nullopt, std::nullopt, kUnresolved, 1, 1},
      {2, 3, 5, 2, 50 / 6.0, false, std::nullopt, std::nullopt, std::nullopt, kUnresolved, 1, 1},
      {5, 6, 7, 2, 50 / 6.05, false, std::nullopt, std::nullopt, std::nullopt, kUnresolved, 26.0 / 25, 24.0 / 25}},
     3,
     0,
     -49.525,
     {{CycleNoteCode::NoResolvedCycle}}},
    // R = 8, t = 0.04, γR = 0.4: turning points P2, V5, P8, V11, P14, V17, P18 (the last). Levels P2* and V5*
    // only: pairs from the first. Boundaries P0, P6, P12 and P18, each at load 0.
    // E_D: 5 + 70 − 5 + 5 + 140 − 5 = 210; 5 + 80 − 5 + 5 + 20 − 5 = 100; 3.2 + 17.6 − 3.2 + 3.2 + 19.2 − 3.2 =
    // 36.8. ξ: 210/(160π); cycle 2's 100 exceeds (10 + 10)(2 + 2) = 80, its path starting at −7, beyond its
    // valley at −2: no ξ; 36.8/(32π). K_pp: 20/16, 20/4, 16/4. Cycle 2 starts a level (|2 − 8| > 0.4), cycle 3
    // continues it: 8/10 and −8/−10. ΣE_D = 346.8 = W.
    {"C3",
     kC3,
     "P2 V5 P8 V11 P14 V17 P18",
     {{0, 2, 5, 1, 1.25, true, 210, std::nullopt, 210 / (160 * kPi), std::nullopt, 1, 1},
      {6, 8, 11, 1, 5, true, 100, std::nullopt, std::nullopt, kBeyondTips, 1, 1},
      {12, 14, 17, 1, 4, true, 36.8, std::nullopt, 36.8 / (32 * kPi), std::nullopt, 0.8, 0.8}},
     1,
     346.8,
     346.8,
     {}},
    // R = 6, t = 0.03, γR = 0.3. Index 1 (−0.5 < 0 − t) sets it falling from −0.5; index 2 (0 > −0.5 + 0.03)
    // makes V1 a valley. The back-step turns: at index 5, 2.5 < 3 − 0.3 (P4); at 6, 4 > 2.5 + 0.125 (V5). The
    // gate gives V1 P4 V5 P6 V9 P12 V15 P18 V21 P24. V5 carries 10, off its side; of (P4, V5), range 0.5, and
    // (V5, P6), range 1.5, the first goes. Levels V1* (0.5 > 0.03), P6*, V9* (4 > 0.53), P18* (6 > 4.2), V21*:
    // from the first (V15, P18) is misplaced, from the second none, so the pairs are (P6, V9), (P12, V15),
    // (P18, V21); V1 leads in and P24 is left over. Start: the last y_j ≤ 0 before index 6 is y_2 = 0, so P2;
    // ends P10, P16, P22. E_D: 5 + 20 − 5 + 15 − 5 + 5 + 60 − 5 = 90 (the back-step adds −5 + 15, as a straight
    // 3 → 4 would), 120 and 180; ξ 90/(80π), 120/(80π), 180/(120π); K_pp 20/8, 20/8, 20/12. Cycles 1 and 2 are
    // one level, cycle 3 another: ratios 1. Phases at P6 and P18. The dip P0 → P2 does 0, the tail P22 → P24
    // 5 + 28 = 33: W = 423.
    {"C4",
     kC4,
     "V1 P6 V9 P12 V15 P18 V21 P24",
     {{2, 6, 9, 1, 2.5, true, 90, std::nullopt, 90 / (80 * kPi), std::nullopt, 1, 1},
      {10, 12, 15, 1, 2.5, true, 120, std::nullopt, 120 / (80 * kPi), std::nullopt, 1, 1},
      {16, 18, 21, 2, 20.0 / 12, true, 180, std::nullopt, 180 / (120 * kPi), std::nullopt, 1, 1}},
     2,
     390,
     423,
     {}},
    // R = 4 (|x| = 5 once, 4 once), t = 0.02, γR = 0.2: P2, V5, P8, V11 and P12, the last (y = −4, exempt).
    // Levels P2*, P8* (5 > 3.15), V11* (2 > 0.02); V5 lies at x = 0.5 > 0, no level. From the second (V5, P8)
    // is misplaced: pairs from the first. Cycle 1, P0–P6: 5 + 20 − 5 + 5 + 5 − 5 = 25, one-sided (d⁻ = 0.5): no
    // ξ, no ratios; K_pp = 20/2.5. Cycle 2: no y_i ≥ 0 after index 11 and |y_12| = 4 ≤ ½·10, so it ends at P12:
    // path 5 + 25 − 5 + 5 + 50 − 3.5 = 76.5, chord (−4 + 0)/2 · (1.5 + 1.5) = −6, E_D = 70.5, ξ = 70.5/(70π)
    // (70.5 ≤ 20·7), a new level. W = 101.5.
    {"C5",
     kC5,
     "P2 V5 P8 V11 P12",
     {{0, 2, 5, 1, 8, true, 25, std::nullopt, std::nullopt, kOneSided, std::nullopt, std::nullopt},
      {6, 8, 11, 2, 20.0 / 7, true, 70.5, -6, 70.5 / (70 * kPi), std::nullopt, 1, 1}},
     2,
     95.5,
     101.5,
     {}},
    // As C5, the last point (−1.7, −8): −1.7 > −2 + 0.2 still turns V11, but |y_12| = 8 > 5 leaves (P8, V11)
    // an incomplete half-loop. W = 25 + 77.3, and 25 < 102.3/2: note 2.
    {"C5b",
     c5b(),
     "P2 V5 P8 V11 P12",
     {{0, 2, 5, 1, 8, true, 25, std::nullopt, std::nullopt, kOneSided, std::nullopt, std::nullopt}},
     2,
     25,
     102.3,
     {{CycleNoteCode::CyclesHoldLittleWork}}},
    // R = 3, t = 0.015, γR = 0.15: P2, V5, P8, V11, P14, V17 and P18; levels P2* and V5* only. Boundaries P0,
    // P6, P12, P18. E_D: 5 + 20 − 5 + 5 + 40 − 5 = 60; 5 + 40 − 5 + 5 + 5 − 5 = 45; 4 + 4 − 3.2 + 3.2 + 35.2 −
    // 3.2 = 40. ξ: 60/(60π); none for the one-sided cycle 2 (d⁻ = 0.5); 40/(48π). Cycle 2 ends both levels,
    // so cycle 3 starts new ones at 1 and 1: carried across it, cycle 1's would give 0.8 and 0.8.
    {"C6",
     kC6,
     "P2 V5 P8 V11 P14 V17 P18",
     {{0, 2, 5, 1, 20.0 / 6, true, 60, std::nullopt, 1 / kPi, std::nullopt, 1, 1},
      {6, 8, 11, 1, 8, true, 45, std::nullopt, std::nullopt, kOneSided, std::nullopt, std::nullopt},
      {12, 14, 17, 1, 16.0 / 6, true, 40, std::nullopt, 40 / (48 * kPi), std::nullopt, 1, 1}},
     1,
     145,
     145,
     {}},
    // No point: no turning point, no cycle, no work, no note.
    {"EmptyRecord", {}, "", {}, 0, 0, 0, {}},
    // R = 1, t = 0.005: rising from index 1, still rising at the end: P2 alone, the last, and a phase. No
    // cycle. W = 2.5 + 6.5 = 9, all outside the cycles; not cyclic, so no note.
    {"MonotonicPush", {{0, 0}, {1, 5}, {2, 8}}, "P2", {}, 1, 0, 9, {}},
    // R = 2 still, the second-largest |x|; t = 5 of the largest would confirm no turning point. From x = 1000
    // the fall to 0 sets it falling; 1 > 0 + t makes P1 a valley, at load 0: wrong-signed and first, it goes.
    // The rest is C1 a point later; cycle 1 starts at P1, the last point before P3 with y ≤ 0. The segment
    // from the junk row does no work. 1000 > 2·2: note 3 names point 0.
    {"JunkFirstRow",
     withJunkFirstRow(),
     "P3 V6 P9 V12 P13",
     {{1, 3, 6, 1, 5, true, 30, std::nullopt, 30 / (40 * kPi), std::nullopt, 1, 1},
      {7, 9, 12, 1, 5, true, 40, std::nullopt, 1 / kPi, std::nullopt, 1, 1}},
     1,
     70,
     70,
     {{CycleNoteCode::OutlyingPoint, 0}}},
};

class WorkedChecks : public testing::TestWithParam<WorkedCheck> {};

TEST_P(WorkedChecks, GiveTheCyclesDerivedByHand) {
    const WorkedCheck& c = GetParam();
    const CycleTable table = cyclesOf(c.record);
    EXPECT_EQ(table.turns, turns(c.turningPoints));
    ASSERT_EQ(table.rows.size(), c.cycles.size());
    double cumulative = 0.0;
    for (std::size_t j = 0; j < c.cycles.size(); ++j) {
        const CycleRow& row = table.rows[j];
        const ExpectedCycle& expected = c.cycles[j];
        const std::string what = c.name + " cycle " + std::to_string(j + 1);
        EXPECT_EQ(row.cycle, j + 1) << what;
        EXPECT_EQ(row.start, expected.start) << what;
        EXPECT_EQ(row.peak, expected.peak) << what;
        EXPECT_EQ(row.valley, expected.valley) << what;
        EXPECT_EQ(row.dPos, c.record[expected.peak].x) << what;
        EXPECT_EQ(row.fPos, c.record[expected.peak].y) << what;
        EXPECT_EQ(row.dNeg, c.record[expected.valley].x) << what;
        EXPECT_EQ(row.fNeg, c.record[expected.valley].y) << what;
        EXPECT_EQ(row.phase, expected.phase) << what;
        expectNear(row.kpp, expected.kpp, what + " K_pp");
        EXPECT_EQ(row.resolved, expected.resolved) << what;
        expectNear(row.energy, expected.energy, what + " E_D");
        expectNear(row.chordEnergy, expected.chordEnergy, what + " chord");
        expectNear(row.chordShare,
                   expected.chordEnergy ? std::optional(*expected.chordEnergy / *expected.energy) : std::nullopt,
                   what + " chord share");
        cumulative += expected.energy.value_or(0.0);
        expectNear(row.cumulativeEnergy, cumulative, what + " ΣE_D");
        expectNear(row.damping, expected.damping, what + " ξ_eq");
        EXPECT_EQ(row.dampingNote, expected.dampingNote) << what;
        expectNear(row.strengthPos, expected.strengthPos, what + " strength +");
        expectNear(row.strengthNeg, expected.strengthNeg, what + " strength −");
    }
    std::size_t unresolved = 0;
    for (const ExpectedCycle& cycle : c.cycles)
        unresolved += cycle.resolved ? 0 : 1;
    EXPECT_EQ(table.summary.cycles, c.cycles.size());
    EXPECT_EQ(table.summary.unresolvedCycles, unresolved);
    EXPECT_EQ(table.summary.phases, c.phases);
    expectNear(table.summary.dissipatedEnergy, c.dissipatedEnergy, c.name + " ΣE_D");
    expectNear(table.summary.recordEnergy, c.recordEnergy, c.name + " W");
    ASSERT_TRUE(table.summary.workOutsideCycles);
    EXPECT_NEAR(*table.summary.workOutsideCycles, c.recordEnergy - c.dissipatedEnergy, 1e-12 * 1000);
    EXPECT_EQ(table.summary.notes, c.notes);
}

// Every rule treats both ways alike: the record with all signs negated, read in the negative direction, is
// the original read as it is, to the last bit.
TEST_P(WorkedChecks, NegatedAndReadNegativeGiveTheSameTable) {
    const WorkedCheck& c = GetParam();
    EXPECT_EQ(cyclesOf(negated(c.record), kNegative), cyclesOf(c.record)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Records, WorkedChecks, testing::ValuesIn(kWorkedChecks),
                         [](const testing::TestParamInfo<WorkedCheck>& info) { return info.param.name; });

struct ExpectedRow {
    std::size_t phase;
    bool resolved;
    std::optional<double> energy;
    bool damped;
    std::optional<double> strengthPos;
    std::optional<double> strengthNeg;
};

struct CycleCase {
    std::string name;
    Curve record;
    LoadingDirection direction;
    std::vector<ExpectedRow> cycles;
    std::size_t phases;
    double recordEnergy;
    std::vector<CycleNote> notes;
};

// On the elastic line y = 10x every loop encloses nothing and ∫F dx from x_a to x_b is 5 (x_b² − x_a²). In
// each, the excursions are of whole steps, so that each tip turns at the gate's first point back.
const std::vector<CycleCase> kCycleCases = {
    // R = 2, t = 0.01. Turning points P2 (1), V4 (−1), P7 (2), V9 (−2), P12 (1.5), V14 (−1.5) and P15, the last;
    // levels P2*, V4*, P7*, V9*: no pair misplaced, pairs from the first, each ending at the next zero load.
    // The phases begin at 1 and 2, and the 75 % trailing cycle, in phase 2, is a level of its own
    // (|1.5 − 2| > 0.1), not 15/20 of the cycle before.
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
     kPositive,
     {{1, true, 0.0, true, 1.0, 1.0}, {2, true, 0.0, true, 1.0, 1.0}, {2, true, 0.0, true, 1.0, 1.0}},
     2,
     0.0,
     {}},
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
     kPositive,
     {{1, true, 0.0, true, 1.0, 1.0}, {1, true, 0.0, true, 0.9, 0.8}, {1, true, 0.0, true, 0.85, 0.75}},
     1,
     0.0,
     {}},
    // Tips creeping to 2.08 and 2.16 (R = 2.08): the level is kept against its first tip, 2, so 2.08 stays
    // (0.08 ≤ 0.1) and 2.16 starts a level (0.16 > 0.1) though it lies within 5 % of 2.08. The negative tips
    // stay at −2. A loop to d at F takes F/4 + 3F(d − 1)/4 − Fd/2 = F(d − 2)/4: 18 · 0.08/4 = 0.36,
    // 17 · 0.16/4 = 0.68.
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
     kPositive,
     {{1, true, 0.0, true, 1.0, 1.0}, {1, true, 0.36, true, 0.9, 0.8}, {1, true, 0.68, true, 1.0, 0.75}},
     1,
     1.04,
     {}},
    // R = 2. After the cycle ending at P5 the record rises to 2.5 (P7, a second phase) and falls back to 1,
    // where it ends: the last turning point V8 carries load 10, off its side, so (P7, V8) is no cycle.
    // ∫F dx = 5 · 1². The one elastic cycle holds none of that work: note 2.
    {"EndingMidCycle",
     {{0, 0}, {1, 10}, {2, 20}, {0, 0}, {-2, -20}, {0, 0}, {1, 10}, {2.5, 25}, {1, 10}},
     kPositive,
     {{1, true, 0.0, true, 1.0, 1.0}},
     2,
     5.0,
     {{CycleNoteCode::CyclesHoldLittleWork}}},
    // A single rise and fall: the peak P3 and the last point V5 at load 2, so no cycle but one phase.
    // ∫F dx = 5 + 12.5 + 16.5 − 14 − 6 = 14.
    {"OneSidedWithoutValley", {{0, 0}, {1, 10}, {2, 15}, {3, 18}, {2, 10}, {1, 2}}, kPositive, {}, 1, 14.0, {}},
    // Mirrored: x = 0, −1, 2, −1, 2, 0. Falling first: V1, P2, V3, P4 and V5, the last; levels V1* and P2*,
    // pairs from the first, (V1, P2) and (V3, P4). Each first tip lies one step after the cycle's start (P0,
    // then the zero crossing on segment 2–3): both unresolved, with tips (2, 16) and (−1, −10). ∫F dx =
    // 5 + 9 − 9 + 9 − 16 = −2 either way. Cyclic, and nothing resolved: note 1.
    {"NegativeDirection",
     {{0, 0}, {1, 10}, {-2, -16}, {1, 10}, {-2, -16}, {0, 0}},
     kNegative,
     {{1, false, std::nullopt, false, 1.0, 1.0}, {1, false, std::nullopt, false, 1.0, 1.0}},
     1,
     -2.0,
     {{CycleNoteCode::NoResolvedCycle}}},
    // The first valley, V4 at (−1, 0), carries no load: it goes with P2, the tie (both 2 away) taking the
    // earlier pair. One cycle (P6, V8) is left, from P4, the last zero load before P6, to P9: 2.5 + 7.5 − 6.25 +
    // 1.25 − 2.5 = 2.5. ∫F dx = 1.25 + 3.75 − 7.5 − 2.5 + 2.5 = −2.5.
    {"AValleyWithoutLoadIsNoReversal",
     {{0, 0}, {0.5, 5}, {1, 10}, {0, 5}, {-1, 0}, {0, 5}, {1, 10}, {0, 2.5}, {-1, -5}, {0, 0}},
     kPositive,
     {{1, true, 2.5, true, 1.0, 1.0}},
     1,
     -2.5,
     {}},
    // Without load nothing reverses: P2 and then V4 are each the first and wrong-signed, and go. The record
    // runs both ways and resolves no cycle: note 1. The one turning point left, the last, lies at 0, and
    // point 2 at 1 beyond twice that: note 3.
    {"WithoutLoadNoCycle",
     {{0, 0}, {0.5, 0}, {1, 0}, {0, 0}, {-1, 0}, {0, 0}},
     kPositive,
     {},
     0,
     0.0,
     {{CycleNoteCode::NoResolvedCycle}, {CycleNoteCode::OutlyingPoint, 2}}},
    // Never above 0: V1, P2 (at load 0), V3 and P4; (V1, P2), 0.5 apart, goes, and the last pair ends at no
    // load. No cycle, no phase. ∫F dx = 2.5 − 1.25 + 6 − 8 = −0.75.
    {"NeverAboveZero", {{0, 0}, {-1, -5}, {-0.5, 0}, {-2, -8}, {0, 0}}, kPositive, {}, 0, -0.75, {}},
    // The peak at 1 carries load −3 and the valley at −1 load 2: neither reverses the load, so no cycle (and no
    // damping ratio with a denominator below zero). ∫F dx = −0.25 − 1 + 1.25 − 1.25 + 1.5 = 0.25. Notes 1 and
    // 3, as without load.
    {"LoadsThatNeverReverse",
     {{0, 0}, {0.5, -1}, {1, -3}, {0, 0.5}, {-1, 2}, {0, 1}},
     kPositive,
     {},
     0,
     0.25,
     {{CycleNoteCode::NoResolvedCycle}, {CycleNoteCode::OutlyingPoint, 2}}},
    // Valleys at loads 2 and 4 never unload the specimen: (P2, V4), 1.5 apart, goes, then (P6, V8), 2 apart,
    // leaving P9 alone, one phase and no cycle. ∫F dx = 2.75 + 3.5 + 21.25 = 27.5.
    {"ValleysAboveZeroLoad",
     {{0, 0}, {1, 6}, {2, 10}, {1.25, 5}, {0.5, 2}, {2, 8}, {3, 12}, {2, 6}, {1, 4}, {3.5, 13}},
     kPositive,
     {},
     1,
     27.5,
     {}},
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
     kPositive,
     {{1, true, 30.0, true, 1.0, 1.0}, {1, false, std::nullopt, false, 1.0, 1.0}, {1, true, 40.0, true, 1.0, 1.0}},
     1,
     80.0,
     {}},
    // Between two points the boundary is interpolated: the partial trapezoid up to it counts, the rest of the
    // segment belongs to what follows. R = 2: P2, V4 (−2, −20) and P7. The load rises through zero between P4
    // and P5 (−1, 20) at f = 20/40 = 0.5, so at (−1.5, 0): 5 + 15 − 20 + 20 + (−20 + 0)/2 · 0.5 = 15. ∫F dx =
    // 5 + 15 − 20 + 20 + 0 + 22.5 + 55 = 97.5, of which the cycle holds less than half: note 2.
    {"InterpolatedBoundary",
     {{0, 0}, {1, 10}, {2, 20}, {0, 0}, {-2, -20}, {-1, 20}, {0, 25}, {2, 30}},
     kPositive,
     {{1, true, 15.0, true, 1.0, 1.0}},
     1,
     97.5,
     {{CycleNoteCode::CyclesHoldLittleWork}}},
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
        const ExpectedRow& expected = c.cycles[j];
        const std::string what = "cycle " + std::to_string(j + 1);
        EXPECT_EQ(row.phase, expected.phase) << what;
        EXPECT_EQ(row.resolved, expected.resolved) << what;
        expectNear(row.energy, expected.energy, what + " E_D");
        resolvedSum += expected.energy.value_or(0.0);
        unresolved += expected.resolved ? 0 : 1;
        expectNear(row.cumulativeEnergy, resolvedSum, what + " ΣE_D");
        EXPECT_EQ(row.damping.has_value(), expected.damped) << what;
        expectNear(row.strengthPos, expected.strengthPos, what + " strength +");
        expectNear(row.strengthNeg, expected.strengthNeg, what + " strength −");
    }
    EXPECT_EQ(table.summary.unresolvedCycles, unresolved);
    EXPECT_EQ(table.summary.phases, c.phases);
    expectNear(table.summary.dissipatedEnergy, resolvedSum, "ΣE_D");
    expectNear(table.summary.recordEnergy, c.recordEnergy, "W");
    EXPECT_EQ(table.summary.notes, c.notes);
}

INSTANTIATE_TEST_SUITE_P(Records, CycleCases, testing::ValuesIn(kCycleCases),
                         [](const testing::TestParamInfo<CycleCase>& info) { return info.param.name; });

// The tips of the negative direction are those of the mirrored record: (2, 16) and (−1, −10).
TEST(CycleTable, NegativeDirectionMirrorsTheTips) {
    const CycleTable table = cyclesOf({{0, 0}, {1, 10}, {-2, -16}, {1, 10}, {-2, -16}, {0, 0}}, kNegative);
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].dPos, 2.0);
    EXPECT_EQ(table.rows[0].fPos, 16.0);
    EXPECT_EQ(table.rows[0].dNeg, -1.0);
    EXPECT_EQ(table.rows[0].fNeg, -10.0);
    ASSERT_TRUE(table.rows[0].kpp);
    EXPECT_NEAR(*table.rows[0].kpp, 26.0 / 3, 1e-12);
}

// C1 with all signs negated: the turning points V2, P5, V8, P11 and V12; the cycles (V2, P5) and (V8, P11)
// with the boundaries, energies 30 and 40 and damping ratios of C1. It is C1's negative direction.
TEST(CycleTable, NegatedRecordHasTheSameLoops) {
    const CycleTable table = cyclesOf(negated(kC1));
    EXPECT_EQ(table.turns, turns("V2 P5 V8 P11 V12"));
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].start, 0u);
    EXPECT_EQ(table.rows[0].peak, 5u);
    EXPECT_EQ(table.rows[0].valley, 2u);
    EXPECT_EQ(table.rows[1].start, 6u);
    EXPECT_EQ(table.rows[0].energy, 30.0);
    EXPECT_EQ(table.rows[1].energy, 40.0);
    EXPECT_EQ(table.rows[0].damping, cyclesOf(kC1).rows[0].damping);
    EXPECT_EQ(table.rows[1].damping, cyclesOf(kC1).rows[1].damping);
    EXPECT_EQ(table, cyclesOf(kC1, kNegative));
}

// The boundaries of C2 between record points, at load 0 where the segment after each valley crosses zero:
// on 2–3 at f = 10/35 = 2/7, x = −1 + (2/7)·4 = 1/7; on 5–6 at f = 25/51, x = −3 + (25/51)·6.05; on 7–8 at
// f = 24/54 = 4/9, x = −3 + (4/9)·9 = 1.
TEST(CycleSpans, BoundariesBetweenPointsLieAtZeroLoad) {
    const DirectedRecord record(kC2, kPositive);
    const LoadingHistory history = readLoadingHistory(record, PhaseSettings{});
    const std::vector<CycleSpan> spans = findCycles(record, history.turns, history.gate.tolerance, 0.05);
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[0].start.before, 0u);
    EXPECT_EQ(spans[0].start.at, (Point{0, 0}));
    const double ends[] = {1.0 / 7, -3 + 25.0 / 51 * 6.05, 1};
    const std::size_t befores[] = {2, 5, 7};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(spans[k].end.before, befores[k]) << k;
        EXPECT_NEAR(spans[k].end.at.x, ends[k], 1e-15) << k;
        EXPECT_EQ(spans[k].end.at.y, 0.0) << k;
        if (k > 0) {
            EXPECT_EQ(spans[k].start.at, spans[k - 1].end.at) << k;
        }
    }
}

// The pairs of C4 start at the second turning point; those of C2 at the first, where from the second
// (V7, P8) would be misplaced. Two turning points are always paired from the first.
TEST(CycleSpans, PairsStartWithTheTipThatOpensALevel) {
    const auto fromTheSecond = [](const Curve& points) {
        const DirectedRecord record(points, kPositive);
        const LoadingHistory history = readLoadingHistory(record, PhaseSettings{});
        return pairsFromTheSecond(record, history.turns, history.gate.tolerance, 0.05);
    };
    EXPECT_TRUE(fromTheSecond(kC4));
    EXPECT_FALSE(fromTheSecond(kC2));
    EXPECT_FALSE(fromTheSecond(kC1));
    // V1 (0.5) then P2 (10): the second starts a level and the first does too, but with two there is no choice.
    EXPECT_FALSE(fromTheSecond({{0, 0}, {-0.5, -5}, {10, 10}, {9, 1}}));
    // R = 3, t = 0.015: P2 (3), V3 (2.5), P4 (3), V5 (−2), P6 (0). V3 lies at a positive displacement: it
    // reaches no negative amplitude, so V5 at −2 starts the valleys' first level. P4 repeats P2's 3. From the
    // first, (P4, V5) is misplaced; from the second, (V3, P4) and (V5, P6) are not.
    EXPECT_TRUE(fromTheSecond({{0, 0}, {1.5, 5}, {3, 10}, {2.5, -10}, {3, 10}, {-2, -10}, {0, 0}}));
}

// In the negative direction C4's peaks are its valleys V1, V9, V15 and V21: phases at 0.5, 4 and 6, so its
// three cycles lie in phases 2, 2 and 3. The loops themselves are those of the positive direction.
TEST(CycleTable, PhasesAreCountedPerDirection) {
    const CycleTable negative = cyclesOf(kC4, kNegative);
    EXPECT_EQ(negative.summary.phases, 3u);
    ASSERT_EQ(negative.rows.size(), 3u);
    EXPECT_EQ(negative.rows[0].phase, 2u);
    EXPECT_EQ(negative.rows[1].phase, 2u);
    EXPECT_EQ(negative.rows[2].phase, 3u);
    EXPECT_EQ(negative.rows[2].energy, cyclesOf(kC4).rows[2].energy);

    // C5's negative peaks: V5 at −0.5 starts no phase, V11 at 2 does; cycle 1 comes before it.
    const CycleTable c5 = cyclesOf(kC5, kNegative);
    EXPECT_EQ(c5.summary.phases, 1u);
    ASSERT_EQ(c5.rows.size(), 2u);
    EXPECT_EQ(c5.rows[0].phase, 0u);
    EXPECT_EQ(c5.rows[1].phase, 1u);
}

// Loads of 1e308: F⁺ − F⁻, each trapezoid and the record's work overflow. They are left empty, with the
// note, never inf or nan; the strength ratios 1e308/1e308 stay.
TEST(CycleTable, OverflowIsLeftEmptyWithANote) {
    Curve record = kC1;
    for (Point& point : record)
        point.y *= 1e307;
    const CycleTable table = cyclesOf(record);
    ASSERT_EQ(table.rows.size(), 2u);
    for (const CycleRow& row : table.rows) {
        EXPECT_FALSE(row.kpp);
        EXPECT_FALSE(row.energy);
        EXPECT_FALSE(row.cumulativeEnergy);
        EXPECT_FALSE(row.damping);
        EXPECT_EQ(row.strengthPos, 1.0);
    }
    EXPECT_FALSE(table.summary.recordEnergy);
    EXPECT_FALSE(table.summary.dissipatedEnergy);
    EXPECT_FALSE(table.summary.workOutsideCycles);
    EXPECT_EQ(table.summary.notes, std::vector<CycleNote>{{CycleNoteCode::Overflow}});
}

// The boundary after a valley between loads of ±1e308: their difference overflows, yet the segment is
// still crossed half way, at x = 1.5 rather than at its first point.
TEST(CycleSpans, AZeroCrossingBetweenHugeLoadsIsHalfWay) {
    const Curve points = {{0, 0}, {1, 1e308}, {2, 1e308}, {0, -1e308}, {-2, -1e308}, {-1, -1e308}, {2, 1e308}, {3, 1}};
    const DirectedRecord record(points, kPositive);
    const LoadingHistory history = readLoadingHistory(record, PhaseSettings{});
    const std::vector<CycleSpan> spans = findCycles(record, history.turns, history.gate.tolerance, 0.05);
    ASSERT_FALSE(spans.empty());
    EXPECT_EQ(spans[0].end.before, 5u);
    EXPECT_EQ(spans[0].end.at, (Point{0.5, 0}));
}

// The negative direction shows every point (x, y) as (−x, −y): its peaks are the positive direction's
// valleys, its d⁺ and F⁺ the mirrored d⁻ and F⁻, its strength ratios swapped; all else but the phases is
// the same, to the bit.
CycleRow mirrored(CycleRow row) {
    std::swap(row.peak, row.valley);
    const double dPos = row.dPos;
    const double fPos = row.fPos;
    row.dPos = -row.dNeg + 0.0;
    row.fPos = -row.fNeg + 0.0;
    row.dNeg = -dPos + 0.0;
    row.fNeg = -fPos + 0.0;
    std::swap(row.strengthPos, row.strengthNeg);
    return row;
}

Curve realRecord(const char* file, RecordColumns columns) {
    return readTestRecordFile(std::string(QUARVEX_FIXTURES "/real/") + file, {columns, std::nullopt}, NumberFormat{"."})
        .points;
}

// ts1_shear_cyclic.csv, positive direction. Its first 8,400 lines are noise about x = −0.0031, within t of
// each other: nothing turns there, and the valley at index 8407 leads in. Then, by hand (indices, not lines):
//   8408 (−0.0048387, −3452.577)    8409 (−0.0035687, 1144.273)     8410 (−0.0054356, 1687.44)
//   8411 (−0.00567436, −4671.165)
// Cycle 1 is (P8409, V8411): the load rises through zero between 8408 and 8409, one step before the peak, so
// it is unresolved, with K_pp = (1144.273 + 4671.165)/(−0.0035687 + 0.00567436) = 2,761,812.
// Cycle 9 is the first resolved one, from 8429 (−0.00872998, −6314.105) to the boundary after its valley 8433
// (−0.01055624, −10169.14):
//   8430 (−0.00110744, 9940.41)     8431 (0.00040132, 7648.66) peak 8432 (−0.00845312, −8645.46)
//   8434 (−0.0032512, 5701.34)
// Its start lies at f = 6314.105/16254.515 = 0.3884524 along 8429–8430, x = −0.00576899; its end at
// f = 10169.14/15870.48 = 0.6407582 along 8433–8434, x = −0.00587548. Trapezoids: 4970.205 · 0.00466155 =
// 23.168840, 8794.535 · 0.00150876 = 13.268843, −498.4 · (−0.00885444) = 4.413053, −9407.3 · (−0.00210312) =
// 19.784681, −5084.57 · 0.00468076 = −23.799673; the chord between two zero loads adds 0: E_D = 36.835743.
TEST(CycleTable, RealShearRecordByHand) {
    const CycleTable table = cyclesOf(realRecord("ts1_shear_cyclic.csv", {1, 2}));
    ASSERT_GE(table.rows.size(), 9u);
    ASSERT_FALSE(table.turns.empty());
    EXPECT_EQ(table.turns[0], (TurningPoint{8407, TurnKind::Valley}));
    const CycleRow& first = table.rows[0];
    EXPECT_EQ(first.start, 8408u);
    EXPECT_EQ(first.peak, 8409u);
    EXPECT_EQ(first.valley, 8411u);
    EXPECT_FALSE(first.resolved);
    EXPECT_FALSE(first.energy);
    ASSERT_TRUE(first.kpp);
    EXPECT_NEAR(*first.kpp, 2761812, 1);
    const CycleRow& ninth = table.rows[8];
    EXPECT_EQ(ninth.start, 8429u);
    EXPECT_EQ(ninth.peak, 8431u);
    EXPECT_EQ(ninth.valley, 8433u);
    ASSERT_TRUE(ninth.energy);
    EXPECT_NEAR(*ninth.energy, 36.835743, 1e-6);
    // Cycles 1 to 8 are unresolved: the running total starts here.
    ASSERT_TRUE(ninth.cumulativeEnergy);
    EXPECT_NEAR(*ninth.cumulativeEnergy, 36.835743, 1e-6);
}

struct RealCycles {
    const char* file;
    RecordColumns columns;
    std::size_t cycles;
    std::size_t unresolved;
    std::size_t positivePhases;
    std::size_t negativePhases;
    double dissipatedEnergy;
    double recordEnergy;
};

// The three laboratory records: both directions give the same loops row by row, and their energies add up
// to the record's work. ts1 is noisy: its 8,400 first lines hover about x = −0.0031 before the test starts,
// its first eight cycles are one or two points a half, and it ends in a push to 0.18 that closes no loop.
TEST(CycleTable, RealRecordsMirrorEachOtherRowByRow) {
    const RealCycles cases[] = {
        {"ts1_shear_cyclic.csv", {1, 2}, 35, 8, 9, 11, 15145.110954223583, 25425.665426610693},
        {"backbone_data.csv", {1, 2}, 10, 0, 10, 10, 148.90833450260826, 158.876538710689},
        {"spc1_clt_connection_cyclic.csv", {2, 1}, 28, 0, 8, 8, 27658.522180519492, 28035.900850000016},
    };
    for (const RealCycles& c : cases) {
        const Curve points = realRecord(c.file, c.columns);
        const CycleTable positive = cyclesOf(points);
        const CycleTable negative = cyclesOf(points, kNegative);
        ASSERT_EQ(negative.rows.size(), positive.rows.size()) << c.file;
        for (std::size_t j = 0; j < positive.rows.size(); ++j) {
            CycleRow expected = mirrored(positive.rows[j]);
            expected.phase = negative.rows[j].phase;
            EXPECT_EQ(negative.rows[j], expected) << c.file << " cycle " << j + 1;
        }
        CycleSummary summary = positive.summary;
        summary.phases = negative.summary.phases;
        EXPECT_EQ(negative.summary, summary) << c.file;

        EXPECT_EQ(positive.summary.cycles, c.cycles) << c.file;
        EXPECT_EQ(positive.summary.unresolvedCycles, c.unresolved) << c.file;
        EXPECT_EQ(positive.summary.phases, c.positivePhases) << c.file;
        EXPECT_EQ(negative.summary.phases, c.negativePhases) << c.file;
        expectNear(positive.summary.dissipatedEnergy, c.dissipatedEnergy, c.file);
        expectNear(positive.summary.recordEnergy, c.recordEnergy, c.file);
        EXPECT_EQ(*positive.summary.workOutsideCycles,
                  *positive.summary.recordEnergy - *positive.summary.dissipatedEnergy)
            << c.file;
        // No cycle's load fails to reverse, and no K_pp is below zero.
        for (const CycleRow& row : positive.rows) {
            EXPECT_GT(row.fPos, 0.0) << c.file << " cycle " << row.cycle;
            EXPECT_LT(row.fNeg, 0.0) << c.file << " cycle " << row.cycle;
            EXPECT_GT(*row.kpp, 0.0) << c.file << " cycle " << row.cycle;
        }
    }
}

// Noisy records of every kind, from a fixed seed: jittered sweeps of growing and falling amplitude, drifts,
// runs of equal values and loads that lag or lead. Whatever the record, the two directions mirror each other,
// every cycle's load reverses between its tips, and the energies add up to the record's work.
TEST(CycleTable, RandomRecordsKeepTheRulesInvariants) {
    std::mt19937 random(20261218);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int record = 0; record < 300; ++record) {
        const int points = 2 + static_cast<int>(random() % 400);
        const double jitter = std::pow(10.0, unit(random) * 2 - 2);
        const double lag = unit(random);
        const double drift = unit(random) * 0.01;
        Curve curve;
        for (int i = 0; i < points; ++i) {
            const double amplitude = 1 + 5 * std::abs(std::sin(i / 97.0 + record));
            const double phase = i * (0.05 + 0.3 * std::abs(unit(random)));
            double x = amplitude * std::sin(phase) + jitter * unit(random) + drift * i;
            if (random() % 17 == 0 && !curve.empty())
                x = curve.back().x; // a run of equal displacements
            const double y = 10 * std::sin(phase + lag) + jitter * 10 * unit(random);
            curve.push_back({x, y});
        }
        const CycleTable positive = cyclesOf(curve);
        const CycleTable negative = cyclesOf(curve, kNegative);
        ASSERT_EQ(negative.rows.size(), positive.rows.size()) << record;
        for (std::size_t j = 0; j < positive.rows.size(); ++j) {
            CycleRow expected = mirrored(positive.rows[j]);
            expected.phase = negative.rows[j].phase;
            EXPECT_EQ(negative.rows[j], expected) << record << " cycle " << j + 1;
            const CycleRow& row = positive.rows[j];
            EXPECT_GT(row.fPos, 0.0) << record;
            EXPECT_LT(row.fNeg, 0.0) << record;
            EXPECT_GT(row.dPos, row.dNeg) << record;
            ASSERT_TRUE(row.kpp) << record;
            EXPECT_GT(*row.kpp, 0.0) << record;
            EXPECT_LE(row.start, std::min(row.peak, row.valley)) << record;
            EXPECT_EQ(row.damping.has_value(), !row.dampingNote.has_value()) << record;
        }
        CycleSummary summary = positive.summary;
        summary.phases = negative.summary.phases;
        EXPECT_EQ(negative.summary, summary) << record;
        EXPECT_EQ(*positive.summary.workOutsideCycles,
                  *positive.summary.recordEnergy - *positive.summary.dissipatedEnergy)
            << record;
        for (std::size_t k = 0; k + 1 < positive.turns.size(); ++k) {
            EXPECT_NE(positive.turns[k].kind, positive.turns[k + 1].kind) << record;
            EXPECT_LT(positive.turns[k].index, positive.turns[k + 1].index) << record;
            EXPECT_TRUE(loadOnItsSide(DirectedRecord(curve, kPositive), positive.turns[k])) << record;
        }
    }
}

} // namespace
} // namespace quarvex
