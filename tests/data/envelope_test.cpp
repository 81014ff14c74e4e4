#include "data/envelope.h"
#include "data/load_displacement_file.h"
#include "data/test_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace quarvex {
namespace {

const NumberFormat kDot{"."};
using Curve = std::vector<Point>;
constexpr auto kPositive = LoadingDirection::Positive;
constexpr auto kNegative = LoadingDirection::Negative;

std::vector<Point> fixtureRecord(const std::string& file) {
    return readTestRecordFile(QUARVEX_FIXTURES "/records/" + file, {}, kDot).points;
}

struct FixtureCase {
    const char* file;
    EnvelopeKind kind;
    LoadingDirection direction;
    Curve curve; // in envelope order
    PhaseSettings settings{};
};

void PrintTo(const FixtureCase& c, std::ostream* out) {
    *out << c.file << " kind " << static_cast<int>(c.kind) << " direction " << static_cast<int>(c.direction)
         << " tolerance " << c.settings.reversalTolerance << " % growth " << c.settings.phaseGrowth << " %";
}

class EnvelopeFixtureTest : public testing::TestWithParam<FixtureCase> {};

TEST_P(EnvelopeFixtureTest, TakesTheCurveTheRulesGive) {
    const FixtureCase& c = GetParam();
    EXPECT_EQ(analysedCurve(fixtureRecord(c.file), c.kind, c.direction, c.settings), c.curve);
}

INSTANTIATE_TEST_SUITE_P(
    Records, EnvelopeFixtureTest,
    testing::Values(
        // The first of equal loads wins. The second phase's window holds the load of 110 at 2, short of
        // the amplitude of 10 reached before, so that phase takes its highest load beyond 10.
        FixtureCase{"tie.csv", EnvelopeKind::Peaks, kPositive, {{0, 0}, {8, 100}, {12, 105}}},
        FixtureCase{"tie.csv", EnvelopeKind::Tips, kPositive, {{0, 0}, {10, 100}, {12, 105}}},
        FixtureCase{"tie.csv", EnvelopeKind::Outer, kPositive, {{0, 0}, {8, 100}, {10, 100}, {12, 105}}},
        // Steps back of 0.1 are beyond t = 0.5 % of 10.1 (0.0505) but undo less than a quarter of the
        // excursion, capped at 5 % of 10.1 (0.505): dents, not reversals, so 5 is no phase. 10.1 grows less
        // than 5 % beyond 10 and starts none.
        FixtureCase{"noisy_reversal.csv", EnvelopeKind::Peaks, kPositive, {{0, 0}, {10, 100}}},
        // Within a tolerance of 2 % (0.202) they are noise.
        FixtureCase{"noisy_reversal.csv", EnvelopeKind::Peaks, kPositive, {{0, 0}, {10, 100}}, {2.0, 5.0}},
        FixtureCase{
            "noisy_reversal.csv", EnvelopeKind::Outer, kPositive, {{0, 0}, {5, 50}, {7, 70}, {10, 100}, {10.1, 101}}},
        // Cycles that never return to zero are still told apart by their valleys.
        FixtureCase{"drift.csv", EnvelopeKind::Peaks, kPositive, {{0, 0}, {10, 100}, {12, 110}, {14, 105}}},
        // Only the first cycle at each amplitude counts.
        FixtureCase{"repeated_cycles.csv", EnvelopeKind::Peaks, kPositive, {{0, 0}, {5, 50}, {10, 80}}},
        FixtureCase{"repeated_cycles.csv", EnvelopeKind::Peaks, kNegative, {{0, 0}, {5, 50}, {10, 80}}},
        FixtureCase{"negative_direction.csv", EnvelopeKind::Peaks, kPositive, {{0, 0}, {4, 40}, {6, 50}}},
        FixtureCase{"negative_direction.csv", EnvelopeKind::Peaks, kNegative, {{0, 0}, {3, 35}, {6, 60}}},
        FixtureCase{"negative_direction.csv", EnvelopeKind::Outer, kNegative, {{0, 0}, {3, 35}, {6, 60}}},
        FixtureCase{"negative_direction.csv",
                    EnvelopeKind::None,
                    kNegative,
                    {{0, 0}, {-4, -40}, {3, 35}, {-6, -50}, {6, 60}, {-2, -10}}},
        FixtureCase{"negative_direction.csv",
                    EnvelopeKind::None,
                    kPositive,
                    {{0, 0}, {4, 40}, {-3, -35}, {6, 50}, {-6, -60}, {2, 10}}}));

struct CurveCase {
    const char* name;
    Curve record;
    EnvelopeKind kind;
    LoadingDirection direction;
    Curve curve;
};

class EnvelopeEdgeTest : public testing::TestWithParam<CurveCase> {};

TEST_P(EnvelopeEdgeTest, TakesTheCurveTheRulesGive) {
    const CurveCase& c = GetParam();
    EXPECT_EQ(analysedCurve(c.record, c.kind, c.direction), c.curve);
}

INSTANTIATE_TEST_SUITE_P(
    Records, EnvelopeEdgeTest,
    testing::Values(
        CurveCase{"EmptyNone", {}, EnvelopeKind::None, kPositive, {}},
        CurveCase{"EmptyOuter", {}, EnvelopeKind::Outer, kPositive, {{0, 0}}},
        CurveCase{"EmptyPeaks", {}, EnvelopeKind::Peaks, kNegative, {{0, 0}}},
        CurveCase{"OnePoint", {{2, 3}}, EnvelopeKind::Peaks, kPositive, {{0, 0}, {2, 3}}},
        CurveCase{"NothingPositive", {{0, 1}, {-2, -3}}, EnvelopeKind::Peaks, kPositive, {{0, 0}}},
        CurveCase{"OuterNeedsAPositiveStart",
                  {{0, 5}, {-1, -1}, {0.5, 2}, {0.5, 3}, {0.2, 9}, {1, 4}},
                  EnvelopeKind::Outer,
                  kPositive,
                  {{0, 0}, {0.5, 2}, {1, 4}}},
        // A monotonic record is one cycle: its highest load at a positive displacement.
        CurveCase{"Monotonic", {{0, 0}, {1, 8}, {2, 12}, {3, 10}}, EnvelopeKind::Peaks, kPositive, {{0, 0}, {2, 12}}},
        // The window reaches back to the record's start, but not to points at negative
        // displacement however high their load.
        CurveCase{"WindowSkipsNegativeDisplacements",
                  {{-1, 50}, {0, 40}, {4, 20}, {3, 25}},
                  EnvelopeKind::Peaks,
                  kPositive,
                  {{0, 0}, {3, 25}}},
        // The amplitude grows with every peak, so peaks creeping outward by less than the tolerance
        // each start no new phase.
        CurveCase{"CreepingAmplitude",
                  {{0, 0}, {10, 100}, {0, 0}, {10.15, 101}, {0, 0}, {10.3, 102}, {0, 0}},
                  EnvelopeKind::Peaks,
                  kPositive,
                  {{0, 0}, {10, 100}}},
        CurveCase{"HighestLoadAfterThePeak",
                  {{0, 0}, {5, 40}, {4.5, 50}, {0, 0}, {-5, -40}, {0, 0}},
                  EnvelopeKind::Peaks,
                  kPositive,
                  {{0, 0}, {4.5, 50}}},
        // The largest displacement is 50, so the tolerance is 0.5 % of it, 0.25: a step back of exactly
        // 0.25 from 20 keeps the record rising, one of more turns it into a loading phase of its own.
        CurveCase{"AStepBackOfTheToleranceIsNoTurn",
                  {{0, 0}, {20, 10}, {19.75, 9}, {50, 20}},
                  EnvelopeKind::Peaks,
                  kPositive,
                  {{0, 0}, {50, 20}}},
        // The gate after the excursion from 0 to 20 is min(20/4, 5 % of 50) = 2.5: a step back to 17.5 keeps
        // the record rising, one to 17.4 turns it.
        CurveCase{"AStepBackOfTheGateIsNoTurn",
                  {{0, 0}, {20, 10}, {17.5, 9}, {50, 20}},
                  EnvelopeKind::Peaks,
                  kPositive,
                  {{0, 0}, {50, 20}}},
        CurveCase{"AStepBackBeyondTheGateIsATurn",
                  {{0, 0}, {20, 10}, {17.4, 9}, {50, 20}},
                  EnvelopeKind::Peaks,
                  kPositive,
                  {{0, 0}, {20, 10}, {50, 20}}},
        // The same on the way back: a rise of exactly 0.25 from 10 is no valley, so the phase's window
        // still holds the load of 30 at 10.25.
        CurveCase{"ARiseOfTheToleranceIsNoTurn",
                  {{0, 0}, {50, 20}, {10, 5}, {10.25, 30}, {-10, -5}, {0, 0}},
                  EnvelopeKind::Peaks,
                  kPositive,
                  {{0, 0}, {10.25, 30}}},
        // A cycle that first goes negative: its peak is the start, at zero, which starts no phase.
        CurveCase{"StartsDownwards",
                  {{0, 0}, {-5, -10}, {5, 10}, {-5, -9}},
                  EnvelopeKind::Peaks,
                  kPositive,
                  {{0, 0}, {5, 10}}}),
    [](const testing::TestParamInfo<CurveCase>& info) { return std::string(info.param.name); });

// The worked check: R = 6, t = 0.03, the gate's cap 0.3.
// Turning points: rising 0 -> 1; at -1, c = max(0.03, min((1 - 0)/4, 0.3)) = 0.25 and -1 < 1 - 0.25, so peak 1
// (x = 1) and falling; 3 climbs above -1 + 0.3 (c = min(2/4, 0.3)), so valley 2 and rising; at 2.5,
// c = max(0.03, min((3 + 1)/4, 0.3)) = 0.3 and 2.5 < 3 - 0.3: peak 3; -3 valley 5; 3.05 peak 6; -3 valley 7;
// 6 peak 8 (the last drop to 0 ends the rise).
// Phases (A starts at 0): x = 1 > 0 + max(0, 0.03) starts one, A = 1; x = 3 > 1 + max(0.05, 0.03) starts
// one, A = 3; x = 3.05 is not above 3 + max(0.15, 0.03), A = 3.05; x = 6 > 3.05 + 0.1525 starts one.
// Windows: phase 1 runs from point 0 to valley 2, phase 2 from valley 2 to valley 5, phase 3 from valley 7
// to the last point.
const Curve kWorkedCheck{{0, 0},    {1, 10},    {-1, -10}, {3, 25}, {2.5, 27},
                         {-3, -25}, {3.05, 26}, {-3, -24}, {6, 30}, {0, 0}};

TEST(WorkedCheck, PeaksTakeTheHighestLoadBeyondTheAmplitudeBefore) {
    // Phase 2: beyond A' = 1 lie (3, 25) and (2.5, 27); the load of 27 is the highest.
    EXPECT_EQ(analysedCurve(kWorkedCheck, EnvelopeKind::Peaks, kPositive),
              (Curve{{0, 0}, {1, 10}, {2.5, 27}, {6, 30}}));
}

TEST(WorkedCheck, TipsTakeEachPhasesPeak) {
    EXPECT_EQ(analysedCurve(kWorkedCheck, EnvelopeKind::Tips, kPositive), (Curve{{0, 0}, {1, 10}, {3, 25}, {6, 30}}));
}

TEST(WorkedCheck, BothAgreeOnTheMirroredRecord) {
    // Mirrored: x = 0, -1, 1, -3, -2.5, 3, -3.05, 3, -6, 0 (R = 6 still, t = 0.03); loads likewise negated.
    // Peaks at points 0 (x = 0), 2 (1), 5 (3), 7 (3), 9 (0), valleys at 1, 3, 6, 8. Phases: x = 1 (window
    // points 1 to 3, of which only (1, 10) lies beyond 0) and x = 3 (window 3 to 6, beyond 1 only (3, 25)).
    for (const EnvelopeKind kind : {EnvelopeKind::Peaks, EnvelopeKind::Tips})
        EXPECT_EQ(analysedCurve(kWorkedCheck, kind, kNegative), (Curve{{0, 0}, {1, 10}, {3, 25}}));
}

TEST(WorkedCheck, TurningPointsByTheExcursionGate) {
    const LoadingHistory history = readLoadingHistory(DirectedRecord(kWorkedCheck, kPositive), PhaseSettings{});
    EXPECT_EQ(history.turns.peaks, (std::vector<std::size_t>{1, 3, 6, 8}));
    EXPECT_EQ(history.turns.valleys, (std::vector<std::size_t>{2, 5, 7}));
}

// The phase's own A′ is the amplitude just before its peak, raised by peaks that start no phase. R = 20,
// t = 0.1: peaks at 10, 10.4 and 20. 10.4 is not beyond 10 + max(0.5, 0.1) but raises A to 10.4, so the third
// phase's window (from the valley at −10 to the end) takes only (20, 100) beyond it; with A′ = 10, the
// previous phase's peak, (10.2, 999) would lead.
TEST(LoadingPhases, ThePeaksEnvelopeTakesTheAmplitudeJustBeforeThePhasesPeak) {
    const Curve record{{0, 0}, {10, 50}, {-10, -50}, {10.4, 60}, {-10, -60}, {10.2, 999}, {20, 100}, {0, 0}};
    EXPECT_EQ(analysedCurve(record, EnvelopeKind::Peaks, kPositive), (Curve{{0, 0}, {10, 50}, {20, 100}}));
}

struct TurnCase {
    const char* name;
    Curve record; // only x matters
    std::vector<std::size_t> peaks;
    std::vector<std::size_t> valleys;
};

class TurningPointTest : public testing::TestWithParam<TurnCase> {};

TEST_P(TurningPointTest, FindsThePeaksAndValleys) {
    const TurnCase& c = GetParam();
    const LoadingHistory history = readLoadingHistory(DirectedRecord(c.record, kPositive), PhaseSettings{});
    EXPECT_EQ(history.turns.peaks, c.peaks);
    EXPECT_EQ(history.turns.valleys, c.valleys);
}

// With the default ρ = 0.5 %: R = 10 gives t = 0.05 and a cap of 0.5.
INSTANTIATE_TEST_SUITE_P(
    Records, TurningPointTest,
    testing::Values(
        // A step back of 0.3 at the tip of an excursion of 10 is under the cap: jitter, no reversal.
        TurnCase{"JitterAtATipIsNoTurn", {{0, 0}, {10, 0}, {9.7, 0}, {10, 0}, {0, 0}}, {1}, {}},
        // R = 12, cap 0.6: an unloading by 0.4 from 10 and a reload beyond it is one rise.
        TurnCase{"PartialUnloadingIsNoTurn", {{0, 0}, {10, 0}, {9.6, 0}, {12, 0}, {0, 0}}, {3}, {}},
        // After the valley at −10, the excursion of 1 to −9 sets a gate of 0.25: the step back of 0.3 turns,
        // and the climb of 9.3 from there turns again.
        TurnCase{"ASmallLoopAfterALargeOneTurns",
                 {{0, 0}, {10, 0}, {-10, 0}, {-9, 0}, {-9.3, 0}, {0, 0}},
                 {1, 3, 5},
                 {2, 4}},
        // On an excursion of 0.1 a quarter is 0.025, below t: t decides, 0.05 is no turn, 0.06 one.
        TurnCase{"TheGateIsAtLeastT", {{0, 0}, {0.1, 0}, {0.05, 0}, {10, 0}}, {3}, {}},
        TurnCase{"AStepBackBeyondTTurnsASmallExcursion", {{0, 0}, {0.1, 0}, {0.04, 0}, {10, 0}}, {1, 3}, {2}},
        // t is of the largest |x|, here −10 (t = 0.05), not of the largest x, 1: the step back of 0.04 after an
        // excursion of 0.1 is noise.
        TurnCase{"TIsOfTheLargestMagnitude", {{0, 0}, {0.1, 0}, {0.06, 0}, {1, 0}, {-10, 0}, {0, 0}}, {3, 5}, {4}},
        // Still falling at the end: a climb beyond t after the lowest point closes the loop at the highest
        // point after it, the first of equals; a climb of t or less does not.
        TurnCase{"AFinalClimbBeyondTTurns", {{0, 0}, {10, 0}, {-10, 0}, {-9.9, 0}, {-9.8, 0}}, {1, 4}, {2}},
        TurnCase{"AFinalClimbWithinTIsNoTurn", {{0, 0}, {10, 0}, {-10, 0}, {-9.95, 0}}, {1}, {}},
        TurnCase{"TheFirstHighestAfterTheLastValley",
                 {{0, 0}, {10, 0}, {-10, 0}, {-9.8, 0}, {-9.9, 0}, {-9.8, 0}},
                 {1, 3},
                 {2}},
        // A record that first goes down has its start as its first peak.
        TurnCase{"StartsDownwards", {{0, 0}, {-5, 0}, {5, 0}}, {0, 2}, {1}},
        TurnCase{"NeverAboveZero", {{0, 0}, {-5, 0}, {-1, 0}, {-6, 0}}, {}, {}}),
    [](const testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

// Where the turning points and the phases fall, told by the envelopes they give in the positive direction.
struct PhaseCase {
    const char* name;
    Curve record;
    PhaseSettings settings;
    Curve peaks;
    Curve tips;
};

class LoadingPhaseTest : public testing::TestWithParam<PhaseCase> {};

TEST_P(LoadingPhaseTest, GivesThePhasePoints) {
    const PhaseCase& c = GetParam();
    EXPECT_EQ(analysedCurve(c.record, EnvelopeKind::Peaks, kPositive, c.settings), c.peaks);
    EXPECT_EQ(analysedCurve(c.record, EnvelopeKind::Tips, kPositive, c.settings), c.tips);
}

// With the defaults and X = 400, t = 2 exactly; a growth of 5 % on A = 100 is 5 exactly.
INSTANTIATE_TEST_SUITE_P(
    Records, LoadingPhaseTest,
    testing::Values(
        // Equal loads: the first wins. Equal displacements: the first is the peak.
        PhaseCase{"ATie", {{0, 0}, {4, 50}, {5, 50}, {5, 40}, {0, 0}}, {}, {{0, 0}, {4, 50}}, {{0, 0}, {5, 50}}},
        // 100 -> 98 steps back by exactly t: no reversal, so 100 is no peak and its phase is 400's.
        PhaseCase{"AStepBackOfExactlyT",
                  {{0, 0}, {100, 10}, {98, 50}, {400, 40}, {0, 0}},
                  {},
                  {{0, 0}, {98, 50}},
                  {{0, 0}, {400, 40}}},
        // Beyond t but short of the gate, min(100/4, 5 % of 400) = 20: a dent, no reversal.
        PhaseCase{"AStepBackBeyondTShortOfTheGate",
                  {{0, 0}, {100, 10}, {97.5, 50}, {400, 40}, {0, 0}},
                  {},
                  {{0, 0}, {97.5, 50}},
                  {{0, 0}, {400, 40}}},
        PhaseCase{"AStepBackOfExactlyTheCappedGate",
                  {{0, 0}, {100, 10}, {80, 50}, {400, 40}, {0, 0}},
                  {},
                  {{0, 0}, {80, 50}},
                  {{0, 0}, {400, 40}}},
        // 100 − 79 is beyond the gate: 100 is a peak, the window of its phase holds (79, 50).
        PhaseCase{"AStepBackBeyondTheCappedGate",
                  {{0, 0}, {100, 10}, {79, 50}, {400, 40}, {0, 0}},
                  {},
                  {{0, 0}, {79, 50}, {400, 40}},
                  {{0, 0}, {100, 10}, {400, 40}}},
        // Below the cap a quarter of the excursion decides: from 0 to 40 the gate is 10.
        PhaseCase{"AStepBackOfAQuarterOfTheExcursion",
                  {{0, 0}, {40, 10}, {30, 50}, {400, 40}, {0, 0}},
                  {},
                  {{0, 0}, {30, 50}},
                  {{0, 0}, {400, 40}}},
        PhaseCase{"AStepBackBeyondAQuarterOfTheExcursion",
                  {{0, 0}, {40, 10}, {29.9, 50}, {400, 40}, {0, 0}},
                  {},
                  {{0, 0}, {29.9, 50}, {400, 40}},
                  {{0, 0}, {40, 10}, {400, 40}}},
        // The valley at 0 climbs by exactly t to 2 and back: no reversal, the fall goes on to -1, and the
        // first phase's window with it.
        PhaseCase{"AClimbOfExactlyT",
                  {{0, 0}, {400, 40}, {0, 0}, {2, 50}, {-1, -5}, {100, 60}, {0, 0}},
                  {},
                  {{0, 0}, {2, 50}},
                  {{0, 0}, {400, 40}}},
        // 105 lies exactly 5 % beyond the amplitude of 100: the same phase. 105.5 lies beyond it.
        PhaseCase{"GrowthOfExactlyG",
                  {{0, 0}, {100, 10}, {0, 0}, {105, 20}, {0, 0}, {400, 40}, {0, 0}},
                  {},
                  {{0, 0}, {100, 10}, {400, 40}},
                  {{0, 0}, {100, 10}, {400, 40}}},
        PhaseCase{"GrowthBeyondG",
                  {{0, 0}, {100, 10}, {0, 0}, {105.5, 20}, {0, 0}, {400, 40}, {0, 0}},
                  {},
                  {{0, 0}, {100, 10}, {105.5, 20}, {400, 40}},
                  {{0, 0}, {100, 10}, {105.5, 20}, {400, 40}}},
        // On a small amplitude t outweighs g: 12 is exactly t = 2 beyond 10, 14.5 more than t beyond 12.
        PhaseCase{"SmallGrowthBelowT",
                  {{0, 0}, {10, 1}, {0, 0}, {12, 2}, {0, 0}, {14.5, 3}, {0, 0}, {400, 40}, {0, 0}},
                  {},
                  {{0, 0}, {10, 1}, {14.5, 3}, {400, 40}},
                  {{0, 0}, {10, 1}, {14.5, 3}, {400, 40}}},
        // Each peak grows by less than 5 % of the amplitude reached, which grows with it: one phase.
        PhaseCase{"CreepingAmplitude",
                  {{0, 0}, {100, 10}, {0, 0}, {104, 11}, {0, 0}, {108, 12}, {0, 0}, {112, 13}, {0, 0}},
                  {},
                  {{0, 0}, {100, 10}},
                  {{0, 0}, {100, 10}}},
        // Cycles at 75 % after the largest start no phase, however high their load.
        PhaseCase{"TrailingCyclesAt75Percent",
                  {{0, 0}, {200, 100}, {-200, -100}, {400, 150}, {-400, -150}, {300, 160}, {-300, -140}, {0, 0}},
                  {},
                  {{0, 0}, {200, 100}, {400, 150}},
                  {{0, 0}, {200, 100}, {400, 150}}},
        // A load in the window at a displacement the earlier phases reached never leads the envelope.
        PhaseCase{"AHighLoadShortOfTheAmplitudeBefore",
                  {{0, 0}, {200, 100}, {0, 0}, {400, 120}, {150, 150}, {0, 0}},
                  {},
                  {{0, 0}, {200, 100}, {400, 120}},
                  {{0, 0}, {200, 100}, {400, 120}}},
        // Elastic cycles of 1.25 % and 2.5 % of the amplitude are phases of their own.
        PhaseCase{"SmallElasticCycles",
                  {{0, 0}, {5, 20}, {-5, -20}, {10, 35}, {-10, -35}, {400, 200}, {0, 0}},
                  {},
                  {{0, 0}, {5, 20}, {10, 35}, {400, 200}},
                  {{0, 0}, {5, 20}, {10, 35}, {400, 200}}},
        // A tolerance of 2 % (t = 8) still sees both cycles turn, but neither reaches t beyond the one
        // before: both phases are lost. A growth of 200 % joins 10 to the phase of 5.
        PhaseCase{"SmallElasticCyclesWithinTwoPercent",
                  {{0, 0}, {5, 20}, {-5, -20}, {10, 35}, {-10, -35}, {400, 200}, {0, 0}},
                  {2.0, 5.0},
                  {{0, 0}, {400, 200}},
                  {{0, 0}, {400, 200}}},
        PhaseCase{"SmallElasticCyclesWithGrowthOf200Percent",
                  {{0, 0}, {5, 20}, {-5, -20}, {10, 35}, {-10, -35}, {400, 200}, {0, 0}},
                  {0.5, 200.0},
                  {{0, 0}, {5, 20}, {400, 200}},
                  {{0, 0}, {5, 20}, {400, 200}}},
        PhaseCase{"NoPositiveDisplacement", {{0, 0}, {-3, -5}, {0, 0}}, {}, {{0, 0}}, {{0, 0}}}),
    [](const testing::TestParamInfo<PhaseCase>& info) { return std::string(info.param.name); });

// Mirroring a zero must not give a −0, which the export would write as "-0".
TEST(EnvelopeEdge, MirroredZeroHasNoSign) {
    const Curve curve = analysedCurve(Curve{{0, 0}}, EnvelopeKind::None, kNegative);
    EXPECT_FALSE(std::signbit(curve[0].x));
    EXPECT_FALSE(std::signbit(curve[0].y));
}

TEST(EnvelopeCsv, WritesAHeaderAndOneLinePerPoint) {
    EXPECT_EQ(envelopeCsvText(Curve{{0, 0}, {0.1, -2.5}, {1e22, 3}}),
              "Displacement,Load\r\n0,0\r\n0.1,-2.5\r\n1e+22,3\r\n");
    EXPECT_EQ(envelopeCsvText({}), "Displacement,Load\r\n");
}

TEST(EnvelopeCsv, ReadsBackAsTheSameCurveThroughTheStandardImport) {
    Curve curve = analysedCurve(fixtureRecord("tie.csv"), EnvelopeKind::Peaks, kPositive);
    // Values whose short decimal forms are not the doubles nearest to them.
    curve.insert(curve.end(), {{0.1 + 0.2, 1.0 / 3.0},
                               {2.2250738585072014e-308, -4.9e-324},
                               {123456.789e10, -0.000123456789},
                               {1.7976931348623157e308, 0.30000000000000004}});
    const LoadDisplacementData data = parseLoadDisplacementText(envelopeCsvText(curve), kDot);
    EXPECT_FALSE(data.stoppedAtLine);
    SeriesPointList imported;
    imported.assign(data.points);
    SeriesPointList expected;
    expected.assign(curve);
    ASSERT_EQ(imported.Count(), expected.Count());
    for (std::size_t i = 0; i < expected.Count(); ++i) {
        EXPECT_EQ(imported.X(i), expected.X(i)) << i;
        EXPECT_EQ(imported.Y(i), expected.Y(i)) << i;
    }
}

} // namespace
} // namespace quarvex
