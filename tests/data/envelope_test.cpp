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
};

void PrintTo(const FixtureCase& c, std::ostream* out) {
    *out << c.file << " kind " << static_cast<int>(c.kind) << " direction " << static_cast<int>(c.direction);
}

class EnvelopeFixtureTest : public testing::TestWithParam<FixtureCase> {};

TEST_P(EnvelopeFixtureTest, TakesTheCurveTheRulesGive) {
    const FixtureCase& c = GetParam();
    EXPECT_EQ(analysedCurve(fixtureRecord(c.file), c.kind, c.direction), c.curve);
}

INSTANTIATE_TEST_SUITE_P(
    Records, EnvelopeFixtureTest,
    testing::Values(
        // The first of equal loads wins, and a valley reached twice keeps its first point, so the second
        // cycle's window holds the load of 110.
        FixtureCase{"tie.csv", EnvelopeKind::Peaks, kPositive, {{0, 0}, {8, 100}, {2, 110}}},
        FixtureCase{"tie.csv", EnvelopeKind::Outer, kPositive, {{0, 0}, {8, 100}, {10, 100}, {12, 105}}},
        // Steps back of 0.1 are within 2 % of 10.1: no extra cycle, and 10.1 is no new amplitude.
        FixtureCase{"noisy_reversal.csv", EnvelopeKind::Peaks, kPositive, {{0, 0}, {10, 100}}},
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
        // The largest displacement is 50, so the tolerance is 1: a step back of exactly 1 from 20 keeps
        // the record rising, one of more turns it into a cycle of its own.
        CurveCase{"AStepBackOfTheToleranceIsNoTurn",
                  {{0, 0}, {20, 10}, {19, 9}, {50, 20}},
                  EnvelopeKind::Peaks,
                  kPositive,
                  {{0, 0}, {50, 20}}},
        CurveCase{"AStepBackBeyondTheToleranceIsATurn",
                  {{0, 0}, {20, 10}, {18.9, 9}, {50, 20}},
                  EnvelopeKind::Peaks,
                  kPositive,
                  {{0, 0}, {20, 10}, {50, 20}}},
        // The same on the way back: a rise of exactly 1 from 10 is no valley, so the cycle's window still
        // holds the load of 30 at 11.
        CurveCase{"ARiseOfTheToleranceIsNoTurn",
                  {{0, 0}, {50, 20}, {10, 5}, {11, 30}, {-10, -5}, {0, 0}},
                  EnvelopeKind::Peaks,
                  kPositive,
                  {{0, 0}, {11, 30}}},
        // A cycle that first goes negative: its peak is the start, at zero, which starts no phase.
        CurveCase{"StartsDownwards",
                  {{0, 0}, {-5, -10}, {5, 10}, {-5, -9}},
                  EnvelopeKind::Peaks,
                  kPositive,
                  {{0, 0}, {5, 10}}}),
    [](const testing::TestParamInfo<CurveCase>& info) { return std::string(info.param.name); });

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
