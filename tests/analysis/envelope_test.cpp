#include "analysis/envelope.h"
#include "analysis/series_point_list.h"
#include "data/load_displacement_file.h"
#include "data/test_record.h"
#include "support/turning_point_text.h"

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

using testing_support::turns;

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
        // The first of equal loads wins. The valley at (2, −20) reverses the load; the second phase's window
        // holds the load of 110 at 2, short of the amplitude of 10 reached before, so that phase takes its
        // highest load beyond 10.
        FixtureCase{"tie.csv", EnvelopeKind::Peaks, kPositive, {{0, 0}, {8, 100}, {12, 105}}},
        FixtureCase{"tie.csv", EnvelopeKind::Tips, kPositive, {{0, 0}, {10, 100}, {12, 105}}},
        FixtureCase{"tie.csv", EnvelopeKind::Outer, kPositive, {{0, 0}, {8, 100}, {10, 100}, {12, 105}}},
        // R = 10, t = 0.05. The step back of 0.1 from 5 turns at the gate, but the load stays at 48: a dent
        // that joins the excursion around it, so 5 is no phase. 10.1 grows less than 5 % beyond 10 and starts
        // none.
        FixtureCase{"noisy_reversal.csv", EnvelopeKind::Peaks, kPositive, {{0, 0}, {10, 100}}},
        // Within a tolerance of 2 % (0.2) the steps back are noise to the gate itself.
        FixtureCase{"noisy_reversal.csv", EnvelopeKind::Peaks, kPositive, {{0, 0}, {10, 100}}, {2.0, 5.0}},
        FixtureCase{
            "noisy_reversal.csv", EnvelopeKind::Outer, kPositive, {{0, 0}, {5, 50}, {7, 70}, {10, 100}, {10.1, 101}}},
        // Cycles whose load never falls below zero are one excursion: the valleys at loads 10 and 20 go with
        // their nearest peaks, (P1, V2) and (P3, V4), both 8 apart, leaving one phase up to 14 whose window,
        // the whole record, has its highest load at 12.
        FixtureCase{"drift.csv", EnvelopeKind::Peaks, kPositive, {{0, 0}, {12, 110}}},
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
        // A single point moves nowhere: no turning point, no phase.
        CurveCase{"OnePoint", {{2, 3}}, EnvelopeKind::Peaks, kPositive, {{0, 0}}},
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
                  {{0, 0}, {10, 100}, {-10, -100}, {10.15, 101}, {-10, -100}, {10.3, 102}, {0, 0}},
                  EnvelopeKind::Peaks,
                  kPositive,
                  {{0, 0}, {10, 100}}},
        CurveCase{"HighestLoadAfterThePeak",
                  {{0, 0}, {5, 40}, {4.5, 50}, {0, 0}, {-5, -40}, {0, 0}},
                  EnvelopeKind::Peaks,
                  kPositive,
                  {{0, 0}, {4.5, 50}}},
        // R = 20, t = 0.1: the step back from 20 to 10 turns at the gate, but the load stays at 9, so it is no
        // reversal and 20 no phase of its own.
        CurveCase{"AStepBackWithoutLoadReversalIsNoTurn",
                  {{0, 0}, {20, 10}, {10, 9}, {50, 20}},
                  EnvelopeKind::Peaks,
                  kPositive,
                  {{0, 0}, {50, 20}}},
        // The same step back to a load of −1 reverses it: 20 is a phase, its window up to the valley.
        CurveCase{"AStepBackWithLoadReversalIsATurn",
                  {{0, 0}, {20, 10}, {10, -1}, {50, 20}},
                  EnvelopeKind::Peaks,
                  kPositive,
                  {{0, 0}, {20, 10}, {50, 20}}},
        // On the way back: R = 10.25 and the gate after the fall from 50 is capped at 5 % of it, 0.5125. The
        // rise of 0.25 from 10 is no valley, so the phase's window still holds the load of 30 at 10.25.
        CurveCase{"ARiseOfTheToleranceIsNoTurn",
                  {{0, 0}, {50, 20}, {10, 5}, {10.25, 30}, {-10, -5}, {0, 0}},
                  EnvelopeKind::Peaks,
                  kPositive,
                  {{0, 0}, {10.25, 30}}},
        // Seen in the negative direction the record starts out at its far end: (401, 5) (−80, 0) (45, 5)
        // (−40, −5) (401, 5) (−80, 0) (80, 10). R = 401 (twice), t = 2.005, γR = 20.05. The start at 401 is no
        // turning point (the gate is undecided there); the gate gives V1, P2, V3, P4, V5 and P6, of which V1
        // (load 0, first) goes, then V5 (load 0) with P6, its nearer partner. The phases are P2 (45) and P4
        // (401). The first phase's window runs from the record's start to V3 and holds the start, at 401 far
        // beyond its peak: a point no farther than the peak, (45, 5), stands for it, so that the second,
        // (80, 10) of the window V3 to the end, lies beyond it.
        CurveCase{"AStartBeyondTheFirstPeakLeadsNoPhase",
                  {{-401, -5}, {80, 0}, {-45, -5}, {40, 5}, {-401, -5}, {80, 0}, {-80, -10}},
                  EnvelopeKind::Peaks,
                  kNegative,
                  {{0, 0}, {45, 5}, {80, 10}}},
        CurveCase{"AStartBeyondTheFirstPeakIsNoTip",
                  {{-401, -5}, {80, 0}, {-45, -5}, {40, 5}, {-401, -5}, {80, 0}, {-80, -10}},
                  EnvelopeKind::Tips,
                  kNegative,
                  {{0, 0}, {45, 5}, {401, 5}}},
        // A cycle that first goes negative: its first turning point is the valley, and the peak at 5 the phase.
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
    EXPECT_EQ(history.turns, turns("P1 V2 P3 V5 P6 V7 P8 V9"));
}

struct EnvelopeCheck {
    const char* name;
    Curve record;
    Curve tips;
    Curve peaks;
};

class WorkedEnvelopeTest : public testing::TestWithParam<EnvelopeCheck> {};

TEST_P(WorkedEnvelopeTest, TakeThePhasesOfTheTurningPointsAcrossWhichTheLoadReverses) {
    const EnvelopeCheck& c = GetParam();
    EXPECT_EQ(analysedCurve(c.record, EnvelopeKind::Tips, kPositive), c.tips);
    EXPECT_EQ(analysedCurve(c.record, EnvelopeKind::Peaks, kPositive), c.peaks);
    // With all signs negated, the negative direction gives the same curves.
    Curve negated = c.record;
    for (Point& point : negated)
        point = {-point.x, -point.y};
    for (const EnvelopeKind kind : {EnvelopeKind::Tips, EnvelopeKind::Peaks})
        EXPECT_EQ(analysedCurve(negated, kind, kNegative), analysedCurve(c.record, kind, kPositive));
}

INSTANTIATE_TEST_SUITE_P(
    Records, WorkedEnvelopeTest,
    testing::Values(
        // Two plastic loops to ±2 at ±10: one phase at P2; its window P0–V5 has load 10 first at (1, 10).
        EnvelopeCheck{"TwoPlasticLoops",
                      {{0, 0},
                       {1, 10},
                       {2, 10},
                       {1, 0},
                       {0, -10},
                       {-2, -10},
                       {-1, 0},
                       {0, 10},
                       {2, 10},
                       {1, 0},
                       {0, -10},
                       {-2, -10},
                       {-1, 0}},
                      {{0, 0}, {2, 10}},
                      {{0, 0}, {1, 10}}},
        // The back-step to 2.5 at load 10 is no reversal: the phases are at P6 (4, window V1–V9, first load 10
        // at (1, 10)) and P18 (6, window V15–V21, beyond 4 only (6, 10)); the gate's P4 at 3 is none.
        EnvelopeCheck{"BackStepWithoutLoadReversal",
                      {{0, 0},    {-0.5, -5}, {0, 0},   {1, 10},   {3, 10}, {2.5, 10}, {4, 10},   {3, 0},  {2, -10},
                       {-4, -10}, {-3, 0},    {-2, 10}, {4, 10},   {3, 0},  {2, -10},  {-4, -10}, {-3, 0}, {-2, 10},
                       {6, 10},   {5, 0},     {4, -10}, {-6, -10}, {-5, 0}, {-4, 10},  {3, -2}},
                      {{0, 0}, {4, 10}, {6, 10}},
                      {{0, 0}, {1, 10}, {6, 10}}},
        // Phases at P2 (3) and P8 (5); the valley V5 at x = 0.5 carries load −10 and so reverses it.
        EnvelopeCheck{"OneSidedFirstCycle",
                      {{0, 0},
                       {1, 10},
                       {3, 10},
                       {2, 0},
                       {1, -10},
                       {0.5, -10},
                       {1.5, 0},
                       {2.5, 10},
                       {5, 10},
                       {4, 0},
                       {3, -10},
                       {-2, -10},
                       {-1.5, -4}},
                      {{0, 0}, {3, 10}, {5, 10}},
                      {{0, 0}, {1, 10}, {5, 10}}},
        EnvelopeCheck{"Empty", {}, {{0, 0}}, {{0, 0}}},
        // P2, the last and only turning point, starts the one phase.
        EnvelopeCheck{"MonotonicPush", {{0, 0}, {1, 5}, {2, 8}}, {{0, 0}, {2, 8}}, {{0, 0}, {2, 8}}},
        // Never positive: its cycles are one-sided, and it has no phase in this direction.
        EnvelopeCheck{"NeverPositive", {{0, 0}, {-1, -5}, {-0.5, 2}, {-2, -8}, {-0.2, 1}}, {{0, 0}}, {{0, 0}}}),
    [](const testing::TestParamInfo<EnvelopeCheck>& info) { return std::string(info.param.name); });

// The phase's own A′ is the amplitude just before its peak, raised by peaks that start no phase. R = 20,
// t = 0.1: peaks at 10, 10.4 and 20. 10.4 is not beyond 10 + max(0.5, 0.1) but raises A to 10.4, so the third
// phase's window (from the valley at −10 to the end) takes only (20, 100) beyond it; with A′ = 10, the
// previous phase's peak, (10.2, 999) would lead.
TEST(LoadingPhases, ThePeaksEnvelopeTakesTheAmplitudeJustBeforeThePhasesPeak) {
    const Curve record{{0, 0}, {10, 50}, {-10, -50}, {10.4, 60}, {-10, -60}, {10.2, 999}, {20, 100}, {0, 0}};
    EXPECT_EQ(analysedCurve(record, EnvelopeKind::Peaks, kPositive), (Curve{{0, 0}, {10, 50}, {20, 100}}));
}

struct ScaleCase {
    const char* name;
    Curve record; // only x matters
    double scale;
};

class RecordScaleTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(RecordScaleTest, IsTheSecondLargestMagnitude) {
    EXPECT_EQ(recordScale(DirectedRecord(GetParam().record, kPositive)), GetParam().scale);
    EXPECT_EQ(recordScale(DirectedRecord(GetParam().record, kNegative)), GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(Records, RecordScaleTest,
                         testing::Values(ScaleCase{"NoPoint", {}, 0}, ScaleCase{"OnePoint", {{-3, 0}}, 3},
                                         ScaleCase{"EitherSign", {{1, 0}, {-5, 0}, {4, 0}}, 4},
                                         // The largest twice is counted twice.
                                         ScaleCase{"LargestTwice", {{5, 0}, {-5, 0}, {1, 0}}, 5},
                                         // One junk row far from the rest does not set it.
                                         ScaleCase{"JunkRow", {{0, 0}, {1000, 0}, {2, 0}, {-2, 0}}, 2}),
                         [](const testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

struct TurnCase {
    const char* name;
    Curve record; // only x matters
    std::string turns;
};

class ExcursionGateTest : public testing::TestWithParam<TurnCase> {};

TEST_P(ExcursionGateTest, FindsThePeaksAndValleys) {
    const TurnCase& c = GetParam();
    const DirectedRecord record(c.record, kPositive);
    EXPECT_EQ(findExcursionTurns(record, reversalGate(record, PhaseSettings{})), turns(c.turns));
}

// With the default ρ = 0.5 %: R = 10 gives t = 0.05 and a cap of 0.5.
INSTANTIATE_TEST_SUITE_P(
    Records, ExcursionGateTest,
    testing::Values(
        // Rising from base 5 at index 1, the step back of 0.3 at 10 is within the gate min((10 − 5)/4, 0.5) =
        // 0.5: jitter, no reversal. The fall to 0 turns at P2, and the record ends falling: V5.
        TurnCase{"JitterAtATipIsNoTurn", {{0, 0}, {5, 0}, {10, 0}, {9.7, 0}, {10, 0}, {0, 0}}, "P2 V5"},
        // R = 10, the second-largest: an unloading by 0.4 from 10 and a reload beyond it is one rise.
        TurnCase{"PartialUnloadingIsNoTurn", {{0, 0}, {5, 0}, {10, 0}, {9.6, 0}, {12, 0}, {0, 0}}, "P4 V5"},
        // Rising from base 10 at index 1 (the whole rise in one step), −10 < 10 − t turns P1. After the valley at
        // −10 (−9 > −10 + 0.5), the excursion of 1 to −9 sets a gate of 0.25: the step back of 0.3 turns, and the
        // climb from −9.3 (gate max(t, 0.3/4)) turns again; the record ends rising at P5.
        TurnCase{
            "ASmallLoopAfterALargeOneTurns", {{0, 0}, {10, 0}, {-10, 0}, {-9, 0}, {-9.3, 0}, {0, 0}}, "P1 V2 P3 V4 P5"},
        // Rising from base 0.1, the excursion is 0, so t decides: a step back of exactly 0.05 is no turn, one of
        // 0.06 is.
        TurnCase{"TheGateIsAtLeastT", {{0, 0}, {0.1, 0}, {0.05, 0}, {10, 0}, {-10, 0}}, "P3 V4"},
        TurnCase{
            "AStepBackBeyondTTurnsASmallExcursion", {{0, 0}, {0.1, 0}, {0.04, 0}, {10, 0}, {-10, 0}}, "P1 V2 P3 V4"},
        // Rising from base 0.25 to 1.25, a quarter of the excursion, 0.25, is under the cap: a step back to
        // exactly 1 is no turn, one to 0.99 is.
        TurnCase{
            "AStepBackOfAQuarterOfTheExcursion", {{0, 0}, {0.25, 0}, {1.25, 0}, {1, 0}, {10, 0}, {-10, 0}}, "P4 V5"},
        TurnCase{"AStepBackBeyondAQuarterOfTheExcursion",
                 {{0, 0}, {0.25, 0}, {1.25, 0}, {0.99, 0}, {10, 0}, {-10, 0}},
                 "P2 V3 P4 V5"},
        // Rising from 0.5 to 4.5, a quarter is 1, capped at 0.5: exactly 4 is no turn, 3.99 is.
        TurnCase{"AStepBackOfTheCap", {{0, 0}, {0.5, 0}, {4.5, 0}, {4, 0}, {10, 0}, {-10, 0}}, "P4 V5"},
        TurnCase{"AStepBackBeyondTheCap", {{0, 0}, {0.5, 0}, {4.5, 0}, {3.99, 0}, {10, 0}, {-10, 0}}, "P2 V3 P4 V5"},
        // Undecided while within t = 0.05 of every point so far: hi = 1 (0.03) and lo = 2 (−0.02) turn nothing;
        // −0.02 is exactly t below 0.03. At 10 it rises, and the last fall ends it at V5.
        TurnCase{"NothingTurnsUntilTheRecordMovesBeyondT",
                 {{0, 0}, {0.03, 0}, {-0.02, 0}, {0.02, 0}, {10, 0}, {-10, 0}},
                 "P4 V5"},
        // R = 5, t = 0.025: falling first, so the first turning point is a valley.
        TurnCase{"StartsDownwards", {{0, 0}, {-5, 0}, {5, 0}}, "V1 P2"},
        // R = 2, t = 0.01: never more than t from the points before, so undecided to the end.
        TurnCase{"NeverDecided", {{2, 0}, {2.004, 0}, {1.998, 0}}, ""},
        // The first of equal tips turns.
        TurnCase{"TheFirstOfEqualTips", {{0, 0}, {10, 0}, {10, 0}, {0, 0}, {-10, 0}}, "P1 V4"}),
    [](const testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

struct ReversalCase {
    const char* name;
    Curve record;
    std::string gate; // the turning points before
    std::string kept;
};

class LoadReversalTest : public testing::TestWithParam<ReversalCase> {};

TEST_P(LoadReversalTest, KeepsTheTurningPointsAcrossWhichTheLoadReverses) {
    const ReversalCase& c = GetParam();
    EXPECT_EQ(keepLoadReversals(DirectedRecord(c.record, kPositive), turns(c.gate)), turns(c.kept));
    // Mirrored, the same points go: the rule is the same for peaks and valleys.
    std::vector<TurningPoint> mirrored = turns(c.gate);
    std::vector<TurningPoint> kept = turns(c.kept);
    for (std::vector<TurningPoint>* list : {&mirrored, &kept}) {
        for (TurningPoint& turn : *list)
            turn.kind = turn.kind == TurnKind::Peak ? TurnKind::Valley : TurnKind::Peak;
    }
    EXPECT_EQ(keepLoadReversals(DirectedRecord(c.record, kNegative), mirrored), kept);
}

INSTANTIATE_TEST_SUITE_P(
    Records, LoadReversalTest,
    testing::Values(
        // The first, at load 0, is wrong-signed and goes alone; the last, at load 0 too, stays.
        ReversalCase{"TheFirstGoesAlone", {{0, 0}, {5, 10}, {-5, -10}, {0, 0}}, "V0 P1 V2 P3", "P1 V2 P3"},
        // V2 carries load 10: of (P1, V2), 0.5 apart, and (V2, P3), 1.5 apart, the nearer pair goes.
        ReversalCase{"TheNearerPairGoes",
                     {{-1, -5}, {3, 10}, {2.5, 10}, {4, 10}, {-4, -10}, {0, 5}},
                     "V0 P1 V2 P3 V4 P5",
                     "V0 P3 V4 P5"},
        // Both pairs 0.5 apart: the earlier goes.
        ReversalCase{"OnATieTheEarlierPairGoes",
                     {{-1, -5}, {3, 10}, {2.5, 10}, {3, 10}, {-4, -10}, {0, 5}},
                     "V0 P1 V2 P3 V4 P5",
                     "V0 P3 V4 P5"},
        // The last is where the record ends, whatever its load.
        ReversalCase{"TheLastStays", {{-1, -5}, {3, 10}, {2, 4}}, "V0 P1 V2", "V0 P1 V2"},
        // Two back-steps: (P1, V2), 0.2 apart, goes first, then (V4, P5), 0.5 apart; the neighbours they leave,
        // (V0, P3) and (P3, V6), reverse the load.
        ReversalCase{"EveryOneGoes",
                     {{-1, -5}, {3, 10}, {2.8, 10}, {4, 10}, {-4, -10}, {-3.5, -10}, {-5, -10}, {1, 3}},
                     "V0 P1 V2 P3 V4 P5 V6 P7",
                     "V0 P3 V6 P7"}),
    [](const testing::TestParamInfo<ReversalCase>& info) { return std::string(info.param.name); });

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

// With the defaults, a growth of 5 % on A = 100 is 5 exactly. Valleys carry load below zero, so that each
// reverses the load.
INSTANTIATE_TEST_SUITE_P(
    Records, LoadingPhaseTest,
    testing::Values(
        // Equal loads: the first wins. Equal displacements: the first is the peak.
        PhaseCase{"ATie", {{0, 0}, {4, 50}, {5, 50}, {5, 40}, {0, 0}}, {}, {{0, 0}, {4, 50}}, {{0, 0}, {5, 50}}},
        // R = 400, t = 2: the step back from 100 to 50 turns at the gate, but at a load of 50 it is a dent, no
        // reversal: (P1, V2), 50 apart, goes, and the phase of 400 takes the load of 50 in its window.
        PhaseCase{"ADentAtPositiveLoadIsNoReversal",
                  {{0, 0}, {100, 10}, {50, 50}, {400, 40}, {-400, -40}},
                  {},
                  {{0, 0}, {50, 50}},
                  {{0, 0}, {400, 40}}},
        // The same step back to a load of −5 reverses it: 100 is a phase of its own.
        PhaseCase{"AStepBackWithLoadReversal",
                  {{0, 0}, {100, 10}, {50, -5}, {400, 40}, {-400, -40}},
                  {},
                  {{0, 0}, {100, 10}, {400, 40}},
                  {{0, 0}, {100, 10}, {400, 40}}},
        // R = 100, t = 0.5: after the fall from 400 the climb from 0 to 2 is within the gate, min(400/4, 5 % of
        // R) = 5, so no valley: the fall goes on to −1, and the first phase's window with it.
        PhaseCase{"AClimbWithinTheGate",
                  {{0, 0}, {400, 40}, {0, 0}, {2, 50}, {-1, -5}, {100, 60}, {0, 0}},
                  {},
                  {{0, 0}, {2, 50}},
                  {{0, 0}, {400, 40}}},
        // 105 lies exactly 5 % beyond the amplitude of 100: the same phase. 105.5 lies beyond it.
        PhaseCase{"GrowthOfExactlyG",
                  {{0, 0}, {100, 10}, {-100, -10}, {105, 20}, {-100, -10}, {400, 40}, {0, 0}},
                  {},
                  {{0, 0}, {100, 10}, {400, 40}},
                  {{0, 0}, {100, 10}, {400, 40}}},
        PhaseCase{"GrowthBeyondG",
                  {{0, 0}, {100, 10}, {-100, -10}, {105.5, 20}, {-100, -10}, {400, 40}, {0, 0}},
                  {},
                  {{0, 0}, {100, 10}, {105.5, 20}, {400, 40}},
                  {{0, 0}, {100, 10}, {105.5, 20}, {400, 40}}},
        // On a small amplitude t outweighs g: with R = 400, 12 is exactly t = 2 beyond 10, 14.5 more than t
        // beyond 12.
        PhaseCase{"SmallGrowthBelowT",
                  {{0, 0}, {10, 1}, {0, -1}, {12, 2}, {0, -1}, {14.5, 3}, {0, -1}, {400, 40}, {-400, -40}},
                  {},
                  {{0, 0}, {10, 1}, {14.5, 3}, {400, 40}},
                  {{0, 0}, {10, 1}, {14.5, 3}, {400, 40}}},
        // Each peak grows by less than 5 % of the amplitude reached, which grows with it: one phase.
        PhaseCase{"CreepingAmplitude",
                  {{0, 0}, {100, 10}, {0, -1}, {104, 11}, {0, -1}, {108, 12}, {0, -1}, {112, 13}, {0, 0}},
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
                  {{0, 0}, {200, 100}, {0, -10}, {400, 120}, {150, 150}, {0, 0}},
                  {},
                  {{0, 0}, {200, 100}, {400, 120}},
                  {{0, 0}, {200, 100}, {400, 120}}},
        // Elastic cycles of 1.25 % and 2.5 % of the amplitude are phases of their own.
        PhaseCase{"SmallElasticCycles",
                  {{0, 0}, {5, 20}, {-5, -20}, {10, 35}, {-10, -35}, {400, 200}, {0, 0}},
                  {},
                  {{0, 0}, {5, 20}, {10, 35}, {400, 200}},
                  {{0, 0}, {5, 20}, {10, 35}, {400, 200}}},
        // R = 400 and a tolerance of 3 % (t = 12): the first cycle never takes the record t from where it was,
        // and the second's peak at 10 lies within t of zero: both phases are lost. A growth of 200 % joins 10
        // to the phase of 5.
        PhaseCase{"SmallElasticCyclesWithinThreePercent",
                  {{0, 0}, {5, 20}, {-5, -20}, {10, 35}, {-10, -35}, {400, 200}, {-400, -200}},
                  {3.0, 5.0},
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
