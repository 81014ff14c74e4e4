/*
 * Runs laboratory records through the path from file to envelope: a record is read with given
 * columns, found to be cyclic, and reduced to an envelope by peaks, tips or outer points in each
 * loading direction. The parameterized tests share one table of files with the expected header
 * lines, sample counts and envelope sizes, and each test reads its file anew. Two further tests
 * take one of these files through the preview, which finds its columns and header, and through the
 * plain load-displacement import, which gets no points from it.
 */
#include "analysis/cyclic_record.h"
#include "analysis/envelope.h"
#include "data/load_displacement_file.h"
#include "data/test_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// The laboratory records a user would open, read and reduced as a user would.
namespace quarvex {
namespace {

const NumberFormat kDot{"."};

// What is known of one file. The counts belong to the file as it stands, so they must be updated
// if the fixture is replaced.
struct RealCase {
    const char* file;
    RecordColumns columns;
    std::size_t headerLines;
    std::size_t points;
    // Envelope points, (0, 0) included: one per loading phase, for peaks and tips alike.
    std::size_t positivePoints;
    std::size_t negativePoints;
};

void PrintTo(const RealCase& c, std::ostream* out) {
    *out << c.file;
}

TestRecord readReal(const RealCase& c) {
    return readTestRecordFile(std::string(QUARVEX_FIXTURES "/real/") + c.file, {c.columns, std::nullopt}, kDot);
}

class RealRecordTest : public testing::TestWithParam<RealCase> {};

TEST_P(RealRecordTest, ReadsEverySampleAfterTheHeaderFound) {
    const RealCase& c = GetParam();
    const TestRecord record = readReal(c);
    EXPECT_EQ(record.headerLines, c.headerLines);
    EXPECT_EQ(record.points.size(), c.points);
    // A line set here would mean that the reading broke off before the end of the file.
    EXPECT_FALSE(record.stoppedAtLine);
    EXPECT_TRUE(isCyclic(record.points));
}

// The envelope goes out step by step from the origin, in the order the record loads it.
void expectOutward(const std::vector<Point>& curve) {
    // A fatal failure in a helper returns from the helper alone; the calling test goes on.
    ASSERT_GE(curve.size(), 3u);
    EXPECT_EQ(curve.front(), (Point{0, 0}));
    // The search looks for a neighbour that does not go farther out, so reaching the end means
    // there is none; equal displacements count as a failure too.
    EXPECT_TRUE(std::adjacent_find(curve.begin(), curve.end(),
                                   [](const Point& a, const Point& b) { return a.x >= b.x; }) == curve.end())
        << "the displacements strictly increase";
}

// A backbone: rising loads up to the peak, falling after it, reaching the record's highest load in that
// direction.
void expectBackbone(std::vector<Point> curve, double peakLoad) {
    expectOutward(curve);
    // Of equal largest loads this is the first, so a flat top fails the falling check below.
    const auto peak =
        std::max_element(curve.begin(), curve.end(), [](const Point& a, const Point& b) { return a.y < b.y; });
    // Compared exactly: the envelope has to contain the record's extreme load itself, not an
    // interpolated or rounded one.
    EXPECT_EQ(peak->y, peakLoad);
    // Stops one point short of the end because each step looks at the point after it.
    for (auto p = curve.begin(); p + 1 != curve.end(); ++p) {
        if (p < peak)
            EXPECT_LT(p->y, (p + 1)->y) << "rising at " << *p;
        else
            EXPECT_GT(p->y, (p + 1)->y) << "falling at " << *p;
    }
}

TEST_P(RealRecordTest, PeaksGiveABackboneInBothDirections) {
    const RealCase& c = GetParam();
    const TestRecord record = readReal(c);
    // Ordered by load, not by displacement: these are the extreme loads of the whole record, one
    // for each direction.
    const auto [lowest, highest] = std::minmax_element(record.points.begin(), record.points.end(),
                                                       [](const Point& a, const Point& b) { return a.y < b.y; });

    const std::vector<Point> positive = analysedCurve(record.points, EnvelopeKind::Peaks, LoadingDirection::Positive);
    EXPECT_EQ(positive.size(), c.positivePoints);
    expectBackbone(positive, highest->y);

    const std::vector<Point> negative = analysedCurve(record.points, EnvelopeKind::Peaks, LoadingDirection::Negative);
    EXPECT_EQ(negative.size(), c.negativePoints);
    // The negative direction comes out mirrored, so its peak is the lowest load with the sign
    // turned.
    expectBackbone(negative, -lowest->y);
}

// Tips are held to the same point counts as peaks, but not to the backbone shape: their loads need
// not rise up to one peak and fall after it.
TEST_P(RealRecordTest, TipsGoOutwardInBothDirections) {
    const RealCase& c = GetParam();
    const TestRecord record = readReal(c);
    const std::vector<Point> positive = analysedCurve(record.points, EnvelopeKind::Tips, LoadingDirection::Positive);
    EXPECT_EQ(positive.size(), c.positivePoints);
    expectOutward(positive);
    const std::vector<Point> negative = analysedCurve(record.points, EnvelopeKind::Tips, LoadingDirection::Negative);
    EXPECT_EQ(negative.size(), c.negativePoints);
    expectOutward(negative);
}

TEST_P(RealRecordTest, OuterEnvelopeRunsOutwardFromTheOrigin) {
    const TestRecord record = readReal(GetParam());
    for (const LoadingDirection direction : {LoadingDirection::Positive, LoadingDirection::Negative}) {
        const std::vector<Point> outer = analysedCurve(record.points, EnvelopeKind::Outer, direction);
        // No point count is kept for this envelope in the table, only that it has a point beyond
        // the origin.
        ASSERT_GE(outer.size(), 2u);
        EXPECT_EQ(outer.front(), (Point{0, 0}));
        EXPECT_TRUE(
            std::is_sorted(outer.begin(), outer.end(), [](const Point& a, const Point& b) { return a.x <= b.x; }));
    }
}

// After the columns come the header lines, the samples, and the positive and negative envelope
// points. The two counts can differ, as with 10 and 12 in the second file.
INSTANTIATE_TEST_SUITE_P(Laboratory, RealRecordTest,
                         testing::Values(RealCase{"spc1_clt_connection_cyclic.csv", {2, 1}, 2, 33028, 9, 9},
                                         // Mirrored, the step to 0.0069 after 0.0048 is less than a reversal
                                         // beyond t of R, so it joins the phase before it.
                                         RealCase{"ts1_shear_cyclic.csv", {1, 2}, 0, 9281, 10, 12},
                                         RealCase{"backbone_data.csv", {1, 2}, 0, 308, 11, 11}));

TEST(RealRecord, TheHeaderNamesTheColumnsOfTheConnectionTest) {
    const RecordPreview preview =
        previewTestRecordFile(QUARVEX_FIXTURES "/real/spc1_clt_connection_cyclic.csv", {2, 1}, kDot);
    ASSERT_EQ(preview.lines.size(), kPreviewLines);
    // The names in the first line lead to the same columns that the table above gives by hand for
    // this file.
    EXPECT_EQ(columnsFromHeader(preview.lines[0]), (RecordColumns{2, 1}));
    EXPECT_EQ(preview.headerLines, 2u);
}

TEST(RealRecord, TheStandardImportStopsAtTheUnitsLine) {
    const LoadDisplacementData data =
        readLoadDisplacementFile(QUARVEX_FIXTURES "/real/spc1_clt_connection_cyclic.csv", kDot);
    // The stop falls within the two header lines, before the first sample, which is why no point
    // is read.
    EXPECT_EQ(data.stoppedAtLine, 1u);
    EXPECT_TRUE(data.points.empty());
}

} // namespace
} // namespace quarvex
