/*
 * Imports small test records through the workbench and compares what it then reports and shows. A
 * test fills a RecordImport, passes it with a CSV path to importRecord, and reads the outcome back
 * from the events taken, the record the workbench keeps and the points it draws. The last test
 * ends with a standard import, after which the record is gone again.
 */
#include "workbench/record_message.h"
#include "workbench/workbench_fixture.h"

namespace quarvex {
namespace {

using testing_support::WorkbenchTest;

class RecordImportTest : public WorkbenchTest {
protected:
    static std::string fixture(const std::string& name) { return std::string(QUARVEX_FIXTURES) + "/records/" + name; }
};

TEST_F(RecordImportTest, ForceFirstWithTwoHeaderLinesFoundByThemselves) {
    RecordImport import;
    import.layout.columns = {2, 1};
    // Columns are given as displacement, then load, so {2, 1} turns a file that has the load in
    // front into points such as {1, 10}.
    EXPECT_EQ(bench.importRecord(fixture("force_first_two_headers.csv"), import), 4u);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"Information: Read 4 points after 2 header lines. The curve is "
                                                      "the record as read, 4 points."}));
    ASSERT_TRUE(bench.record());
    EXPECT_EQ(bench.record()->headerLines, 2u);
    EXPECT_EQ(points(SeriesId::Curve), (std::vector<Point>{{0, 0}, {1, 10}, {2, 20}, {3, 15}}));
    EXPECT_EQ(edit(Field::MaxLoad), "20");
    EXPECT_FALSE(bench.cyclic());
    EXPECT_TRUE(bench.calculate());
    EXPECT_TRUE(bench.standardYields().definitions[0].result);
}

TEST_F(RecordImportTest, AStopFollowedByDataIsNamedWithItsLine) {
    RecordImport import;
    import.envelope = EnvelopeKind::Outer;
    bench.importRecord(fixture("stop_then_data.csv"), import);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{
                                "Information: Read 3 points after 1 header line; line 5 (\"end of test,--\") is "
                                "not a data line, so the record ends there. The outer envelope has 3 points."}));
    EXPECT_EQ(bench.record()->stoppedAtLine, 5u);
}

TEST_F(RecordImportTest, TheNegativeDirectionIsSaidAndDrawnMirrored) {
    importText("d,f\n0,0\n1,10\n-2,-30\n3,20\n");
    EXPECT_TRUE(bench.cyclic());
    RecordImport import;
    import.direction = LoadingDirection::Negative;
    import.envelope = EnvelopeKind::Peaks;
    bench.importRecord(writeCurve("cycle.csv", "d,f\n0,0\n1,10\n-2,-30\n3,20\n"), import);
    const std::vector<std::string> events = takeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find("mirrored for the negative direction"), std::string::npos) << events[0];
    // With both signs changed, {-2, -30} becomes {2, 30}, the one point left on the positive side
    // and so the single peak expected below.
    EXPECT_EQ(std::vector<Point>(bench.recordPoints().begin(), bench.recordPoints().end()),
              (std::vector<Point>{{0, 0}, {-1, -10}, {2, 30}, {-3, -20}}));
    EXPECT_EQ(points(SeriesId::PeakPoint), (std::vector<Point>{{2, 30}}));
    // A standard import ends the record's view.
    importText(testing_support::kWorkedExampleFile);
    EXPECT_FALSE(bench.record());
    EXPECT_TRUE(bench.recordPoints().empty());
}

} // namespace
} // namespace quarvex
