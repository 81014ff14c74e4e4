/*
 * Checks what importing a curve does to the workbench: the stored points, the peak found, the edit
 * texts, the chart series, the folders and the messages sent to the view. A test writes a short
 * text file or names a fixture file, hands it to importFile or openFile, and compares what the
 * bench then shows. The cases of importFile cover full, partial, empty and unreadable files, and
 * what an earlier curve leaves behind. Those of openFile cover its choice between importing at
 * once and returning nothing, which leaves the file to the record dialog. Events gather in the
 * view, so a test that expects exact messages has to take or clear the earlier ones first.
 */
#include "workbench/workbench_fixture.h"

namespace quarvex {
namespace {

using testing_support::kWorkedExampleFile;
using testing_support::WorkbenchTest;
using Events = std::vector<std::string>;

class ImportTest : public WorkbenchTest {};

TEST_F(ImportTest, ConstructionDefaults) {
    const MainWindowState& s = bench.state();
    EXPECT_EQ(s.MaxLoadIndex, -1);
    EXPECT_EQ(s.MaxDispIndex, -1.0);
    EXPECT_EQ(s.ShownMethod, ShownMethod::None);
    EXPECT_EQ(s.LoadReductionFactor, 0.15);
    EXPECT_EQ(s.SecantLoadFactor, 0.1);
    EXPECT_EQ(s.ParkLoadFactor, 0.75);
    EXPECT_TRUE(s.StiffnessValid);
    EXPECT_FALSE(s.UltimateFound);
    EXPECT_EQ(edit(Field::LoadReductionFactor), "0.15");
    EXPECT_EQ(edit(Field::SecantLoadFactor), "0.1");
    EXPECT_EQ(edit(Field::ParkLoadFactor), "0.75");
    for (std::size_t i = 0; i < kSeriesCount; ++i)
        EXPECT_TRUE(bench.series(static_cast<SeriesId>(i)).Active);
    // Until a file is imported, both folders are the one the bench was constructed with.
    EXPECT_EQ(bench.folders().open, "/opt/quarvex/");
    EXPECT_EQ(bench.folders().picture, "/opt/quarvex/");
}

TEST_F(ImportTest, StoresTheCurveAndShowsItsPeak) {
    const std::string path = writeCurve("worked.example.csv", kWorkedExampleFile);
    // The count includes the header line: the worked example has seven points, so eight lines are
    // reported.
    EXPECT_EQ(bench.importFile(path), 8u);
    EXPECT_EQ(takeEvents(), Events{"Information: 8 Lines of date have been imported!"});
    const MainWindowState& s = bench.state();
    EXPECT_EQ(s.MaxLoad, 20);
    EXPECT_EQ(s.MaxLoadDisp, 4);
    EXPECT_EQ(s.MaxLoadIndex, 4);
    EXPECT_EQ(s.MaxDisp, 6);
    EXPECT_EQ(s.MaxDispIndex, 6.0);
    EXPECT_EQ(edit(Field::MaxLoad), "20");
    EXPECT_EQ(edit(Field::MaxDisplacement), "6");
    EXPECT_EQ(points(SeriesId::PeakPoint), (std::vector<Point>{{4, 20}}));
    EXPECT_EQ(s.DataFileStem, "worked.example");
    EXPECT_EQ(s.DataFilePath, path);
    EXPECT_EQ(bench.chartTitle(), "worked.example");
    EXPECT_EQ(bench.folders().open, testFolder());
    EXPECT_EQ(bench.folders().save, testFolder());
    EXPECT_EQ(bench.folders().picture, testFolder());
}

TEST_F(ImportTest, AFallingFileIsStoredByDisplacement) {
    // The peak is the third point in the file but has index 4 once the points are stored by rising
    // displacement.
    importText("d,f\n6,15\n5,18\n4,20\n3,19\n2,16\n1,10\n0,0\n");
    EXPECT_EQ(bench.curve()[0], (Point{0, 0}));
    EXPECT_EQ(bench.state().MaxLoadIndex, 4);
    EXPECT_EQ(bench.state().MaxDispIndex, 6.0);
}

TEST_F(ImportTest, TheFirstOfTwoEqualPeaksIsTheMaximum) {
    // "First" means first by displacement, not in the file: 2,20 is read before 1,20, yet the peak
    // is at displacement 1, stored at index 1.
    importText("d,f\n0,0\n2,20\n1,20\n3,5\n");
    EXPECT_EQ(bench.state().MaxLoadIndex, 1);
    EXPECT_EQ(bench.state().MaxLoadDisp, 1);
}

// A file's text with the message its import must give. A maxLoadIndex of -1 stands for an import
// that stored no point.
struct StopCase {
    const char* text;
    const char* message;
    std::int32_t maxLoadIndex;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Printing the text
// as a std::string quotes it and escapes its line breaks, so a failing case stays on one line.
void PrintTo(const StopCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(c.text));
}

class ImportMessageTest : public WorkbenchTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ImportMessageTest, ReportsTheLinesRead) {
    bench.importFile(writeCurve("lines.csv", GetParam().text));
    EXPECT_EQ(takeEvents(), Events{GetParam().message});
    EXPECT_EQ(bench.state().MaxLoadIndex, GetParam().maxLoadIndex);
}

// Reading stops at the first line after the header that is not two numbers parted by a comma, and
// the message then gives both counts. In "d,f\n1,2\n3,4\n\n" the empty fourth line stops it: 4
// lines in the file, 3 imported, and the peak 4 at index 1. A units row or a semicolon stops it
// right after the header, so no point is stored.
INSTANTIATE_TEST_SUITE_P(
    Files, ImportMessageTest,
    ::testing::Values(StopCase{"", "Information: 0 Lines of date have been imported!", -1},
                      StopCase{"header only", "Information: 1 Lines of date have been imported!", -1},
                      StopCase{"d,f\n1,2\n3,4\n\n",
                               "Information: This File contains 4 Lines. Only 3 Lines of date have been imported!", 1},
                      StopCase{"Force,Displacement\nkN,mm\n0.02,0.00\n",
                               "Information: This File contains 3 Lines. Only 1 Lines of date have been imported!", -1},
                      StopCase{"d;f\n1;2\n",
                               "Information: This File contains 2 Lines. Only 1 Lines of date have been imported!", -1},
                      StopCase{"d,f\n5,7\n", "Information: 2 Lines of date have been imported!", 0}));

TEST_F(ImportTest, AnUnreadableFileClearsTheResultsAndKeepsItsName) {
    importText(kWorkedExampleFile);
    bench.calculate();
    // Drops what the calculation may have reported, so that the error below has to be the only
    // event.
    view.events.clear();
    EXPECT_EQ(bench.importFile("/nonexistent/lab/run7.csv"), 0u);
    EXPECT_EQ(takeEvents(), Events{"Error: Cannot open file \"/nonexistent/lab/run7.csv\". No such file or directory"});
    EXPECT_EQ(bench.state().MaxLoadIndex, -1);
    // The name and the folder are taken from the path even though the file could not be opened.
    EXPECT_EQ(bench.state().DataFileStem, "run7");
    EXPECT_EQ(bench.folders().open, "/nonexistent/lab/");
    EXPECT_EQ(bench.curve().size(), 0u);
    EXPECT_EQ(edit(Field::GeometricYieldLoad), "");
}

TEST_F(ImportTest, ANewImportClearsEditsAndSeriesButKeepsOtherResults) {
    importText(kWorkedExampleFile);
    bench.calculate();
    bench.chooseMethod(ShownMethod::Park);
    // A file with a header alone brings no point, so whatever is still set afterwards comes from
    // the first curve.
    importText("only a header\n");
    const MainWindowState& s = bench.state();
    EXPECT_EQ(s.MaxLoadIndex, -1);
    EXPECT_FALSE(s.StiffnessValid);
    EXPECT_FALSE(s.UltimateFound);
    // MaxLoad still holds 20 although no curve is loaded, so it cannot tell whether there is a
    // peak; MaxLoadIndex at -1 does.
    EXPECT_EQ(s.MaxLoad, 20);                    // kept from the previous curve
    EXPECT_EQ(s.geometric.yieldLoad, 17.5);      // kept
    EXPECT_EQ(s.ShownMethod, ShownMethod::Park); // the choice stays
    for (const Field id : kResultFields)
        EXPECT_EQ(edit(id), "") << editName(id);
    for (std::size_t i = 0; i < kSeriesCount; ++i)
        EXPECT_EQ(bench.series(static_cast<SeriesId>(i)).points.Count(), 0u);
    // Each series starts active, but with Park still chosen the geometric line stays off after the
    // import.
    EXPECT_FALSE(bench.series(SeriesId::GeometricLine).Active);
}

TEST_F(ImportTest, AOnePointCurveIsItsOwnPeak) {
    importText("d,f\n2.5,7\n");
    EXPECT_EQ(edit(Field::MaxLoad), "7");
    EXPECT_EQ(edit(Field::MaxDisplacement), "2.5");
    EXPECT_EQ(points(SeriesId::PeakPoint), (std::vector<Point>{{2.5, 7}}));
}

TEST_F(ImportTest, ANameThatIsOnlyAnExtensionGivesAnEmptyStem) {
    // The stem is what precedes the extension, here nothing. std::filesystem would call ".csv"
    // itself the stem, so its stem() is no drop-in replacement.
    importText("d,f\n1,2\n", ".csv");
    EXPECT_EQ(bench.state().DataFileStem, "");
    EXPECT_EQ(bench.chartTitle(), "");
    EXPECT_EQ(bench.suggestedReportName(), "_YieldingPoint.csv");
}

} // namespace
} // namespace quarvex

namespace quarvex {
namespace {

using testing_support::WorkbenchTest;

class OpenFileTest : public WorkbenchTest {};

// An empty optional from openFile means that nothing was imported and the caller has to ask how to
// read the file.
TEST_F(OpenFileTest, AFileTheStandardImportWouldMisreadIsLeftToTheRecordDialogUntouched) {
    const struct {
        const char* file;
        bool recordDialog;
    } cases[] = {
        {QUARVEX_FIXTURES "/records/units_row.csv", true},               // stops at the units row
        {QUARVEX_FIXTURES "/records/semicolon_decimal_comma.csv", true}, // stops at the first decimal comma
        {QUARVEX_FIXTURES "/workbooks/record.xlsx", true},
        {QUARVEX_FIXTURES "/workbooks/record.ods", true},
        {QUARVEX_FIXTURES "/records/repeated_cycles.csv", true}, // back and forth through zero
        {QUARVEX_EXAMPLE, false},
        {QUARVEX_FIXTURES "/records/stop_then_data.csv", false}, // stops, but no other layout reads on
    };
    for (const auto& c : cases) {
        // Imported anew for each case, so that a file left to the dialog can be seen to have
        // changed neither the path nor the seven points. The check for no events below also relies
        // on importText leaving none behind.
        importText(testing_support::kWorkedExampleFile, "before.csv");
        const std::string before = bench.state().DataFilePath;
        const std::optional<std::size_t> lines = bench.openFile(c.file);
        EXPECT_EQ(!lines, c.recordDialog) << c.file;
        if (c.recordDialog) {
            EXPECT_TRUE(view.events.empty()) << c.file;
            EXPECT_EQ(bench.state().DataFilePath, before) << c.file;
            EXPECT_EQ(bench.curve().size(), 7U) << c.file;
        } else {
            // As the standard import takes it, with its message.
            EXPECT_EQ(bench.state().DataFilePath, c.file);
            // Stops the test here if there is no event, since front() on an empty list is
            // undefined.
            ASSERT_FALSE(view.events.empty()) << c.file;
            EXPECT_NE(view.events.front().text.find("Lines of date have been imported!"), std::string::npos);
        }
    }
}

TEST_F(OpenFileTest, AFileThatCannotBeReadIsReportedAsTheStandardImportReportsIt) {
    const std::string missing = testFolder() + "missing.csv";
    // A missing file gives a count of 0, not an empty optional: there is nothing the record dialog
    // could read either.
    EXPECT_EQ(bench.openFile(missing), std::optional<std::size_t>(0));
    // A second bench on the same view, so both report to one event list. The events of the first
    // have to be taken before the second imports, or the two could not be compared.
    Workbench other(view, NumberFormat{"."}, "/opt/quarvex/");
    const std::vector<std::string> opened = takeEvents();
    other.importFile(missing);
    EXPECT_EQ(takeEvents(), opened);
    EXPECT_EQ(bench.state().DataFilePath, missing);
}

} // namespace
} // namespace quarvex
