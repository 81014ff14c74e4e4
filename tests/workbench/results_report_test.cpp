/*
 * Compares the results report, line by line, with the state of the workbench before an import,
 * after one, and after Calculate. BuildResultsReport turns the state, a source path, a time text
 * and a number format into lines; exportResults writes a report to disk, and the tests read its
 * bytes back. Yield results appear once calculate has run on the current curve, so a test that
 * expects them imports first and calculates second. Many checks address lines by index, so a line
 * added to the report shifts them.
 */
#include "export/report_file.h"
#include "export/results_report.h"
#include "workbench/workbench_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace quarvex {
namespace {

using testing_support::kWorkedExampleFile;
using testing_support::WorkbenchTest;
using Lines = std::vector<std::string>;

// Binary mode keeps the carriage returns as they are on disk; text mode would turn CR LF into LF
// on Windows and hide what the export test counts.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ResultsReportTest : public WorkbenchTest {
protected:
    // The time is passed in as fixed text, so the lines do not depend on the clock and can be
    // compared whole.
    Lines report() const {
        return BuildResultsReport(bench.state(), bench.state().DataFilePath, "15/12/2026 03:20:43",
                                  bench.numberFormat());
    }
};

TEST_F(ResultsReportTest, AfterCalculate) {
    const std::string path = writeCurve("worked.csv", kWorkedExampleFile);
    bench.importFile(path);
    bench.calculate();
    // A method's ductility is the ultimate displacement over its yield displacement: 5.3333 / 2.5
    // = 2.1333 and 5.3333 / 2.4444 = 2.1818. The mean ductility averages the three ductilities,
    // (2.1333 + 2.1333 + 2.1818) / 3 = 2.1495; dividing 5.3333 by the mean yield displacement
    // 2.4815 would give 2.1493 instead.
    const Lines expected = {"Report Time:,15/12/2026 03:20:43",
                            "Source Data:," + path,
                            "",
                            "PeakLoad:,20",
                            "PeakDisp:, 4",
                            "MaxDisp:, 6",
                            "",
                            "Ultimate Displacement:",
                            "Load Reduction factor:, 0.15",
                            "Ultimate Disp is found?, YES",
                            "Ultimate Disp:, 5.33333333333333",
                            "",
                            "Initial Stiffness:",
                            "Load Factor for Secant:, 0.1",
                            "Initial Stifness:,10",
                            "",
                            "YieldlingPoint:",
                            "Method-1:,Geometric Graphic Method",
                            "YieldLoad:,17.5",
                            "YieldDisp:,2.5",
                            "Ductility:,2.13333333333333",
                            "",
                            "Method-2:,Energy Equivalence Principle Method",
                            "YieldLoad:,17.5",
                            "YieldDisp:,2.5",
                            "Ductility:,2.13333333333333",
                            "",
                            "Method-3:,R.Park Method",
                            "Yielding Load Factor:,0.75",
                            "YieldLoad:,17.3333333333333",
                            "YieldDisp:,2.44444444444444",
                            "Ductility:,2.18181818181818",
                            "",
                            "Mean Value:",
                            "YieldLoad:,17.4444444444444",
                            "YieldDisp:,2.48148148148148",
                            "Ductility:,2.14949494949495"};
    EXPECT_EQ(report(), expected);
}

TEST_F(ResultsReportTest, BeforeAnyImportNoResultIsWritten) {
    const Lines lines = report();
    // The full layout has 37 lines even without a curve: the result cells stay blank, while the
    // factors already show their values.
    ASSERT_EQ(lines.size(), 37u);
    EXPECT_EQ(lines[1], "Source Data:,");
    EXPECT_EQ(lines[3], "PeakLoad:,");
    EXPECT_EQ(lines[8], "Load Reduction factor:, 0.15");
    EXPECT_EQ(lines[9], "Ultimate Disp is found?, ");
    EXPECT_EQ(lines[13], "Load Factor for Secant:, 0.1");
    EXPECT_EQ(lines[14], "Initial Stifness:,");
    EXPECT_EQ(lines[18], "YieldLoad:,");
    EXPECT_EQ(lines[20], "Ductility:,");
    EXPECT_EQ(lines[28], "Yielding Load Factor:,0.75");
    EXPECT_EQ(lines[36], "Ductility:,");
    EXPECT_EQ(bench.suggestedReportName(), "_YieldingPoint.csv");
}

TEST_F(ResultsReportTest, AfterANewImportNoEarlierResultIsWritten) {
    importText(kWorkedExampleFile);
    bench.calculate();
    importText("d,f\n0,0\n1,5\n2,4\n");
    const Lines lines = report();
    ASSERT_EQ(lines.size(), 36u); // the method-one block is short until Calculate finds a stiffness
    EXPECT_EQ(lines[3], "PeakLoad:,5");
    EXPECT_EQ(lines[9], "Ultimate Disp is found?, ");
    EXPECT_EQ(lines[10], "Ultimate Disp:, ");
    EXPECT_EQ(lines[14], "Initial Stifness:,");
    EXPECT_EQ(lines[18], "YieldLoad:,");
    EXPECT_EQ(lines[19], "YieldDisp:,");
    EXPECT_EQ(lines[20], "");
    EXPECT_EQ(lines[22], "YieldLoad:,"); // not the previous curve's 17.5
    EXPECT_EQ(lines[35], "Ductility:,");
    bench.calculate();
    EXPECT_EQ(report()[14], "Initial Stifness:,5"); // 0.1 * 5 reached at 0.1
}

// A path that would split into further cells or rows is quoted as one CSV field: a spreadsheet must not
// read a line of its own, such as one starting with "=", out of a file name.
TEST_F(ResultsReportTest, TheSourcePathIsOneField) {
    const std::pair<std::string, std::string> cases[] = {
        {"/data/run 1.csv", "/data/run 1.csv"},
        {"/data/a,b.csv", "\"/data/a,b.csv\""},
        {"/data/say \"hi\".csv", "\"/data/say \"\"hi\"\".csv\""},
        {"/data/x\n=1+1.csv", "\"/data/x\n=1+1.csv\""},
        {"/data/x\r\n,=HYPERLINK(1).csv", "\"/data/x\r\n,=HYPERLINK(1).csv\""},
        {"/data/=1+1.csv", "/data/=1+1.csv"},
    };
    for (const auto& [path, field] : cases) {
        const Lines lines = BuildResultsReport(bench.state(), path, "15/12/2026 03:20:43", bench.numberFormat());
        // A line break inside the path stays within its one element, so the count does not change;
        // quotes inside a quoted field are doubled.
        ASSERT_EQ(lines.size(), 37u);
        EXPECT_EQ(lines[1], "Source Data:," + field) << path;
        EXPECT_EQ(lines[0], "Report Time:,15/12/2026 03:20:43");
    }
}

TEST_F(ResultsReportTest, SmallPeakLoadsInGeneralForm) {
    importText("d,f\n0,0.00001\n");
    EXPECT_EQ(report()[3], "PeakLoad:,1E-5");
    importText("d,f\n0,0.0001\n");
    EXPECT_EQ(report()[3], "PeakLoad:,0.0001");
}

TEST_F(ResultsReportTest, ExportWritesCrLfAfterEveryLineWithoutByteOrderMark) {
    importText(kWorkedExampleFile);
    bench.calculate();
    const std::string folder = testFolder() + "reports/";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "worked_YieldingPoint"; // typed without extension: used as typed
    ASSERT_TRUE(bench.exportResults(path));
    const std::string bytes = readBytes(path);
    // A byte order mark would stand before the R and shift this text.
    EXPECT_EQ(bytes.substr(0, 12), "Report Time:");
    EXPECT_TRUE(bytes.ends_with("\r\nDuctility:,2.14949494949495\r\n"));
    std::size_t lineBreaks = 0;
    // Stopping one short of the end keeps i + 1 inside the string. The 37 pairs are one for each
    // line of the full report.
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
        lineBreaks += bytes[i] == '\r' && bytes[i + 1] == '\n';
    EXPECT_EQ(lineBreaks, 37u);
    EXPECT_EQ(bytes.find('\n', 0), bytes.find("\r\n") + 1);
    EXPECT_EQ(bench.folders().open, folder);
    EXPECT_EQ(bench.folders().picture, folder);
}

TEST_F(ResultsReportTest, AnExistingReportIsOverwritten) {
    // The old content is far longer than a report, so a # left behind would show that the file was
    // not cut to its new length.
    const std::string path = writeCurve("old_report.csv", std::string(10000, '#'));
    ASSERT_TRUE(bench.exportResults(path));
    EXPECT_EQ(readBytes(path).find('#'), std::string::npos);
}

TEST_F(ResultsReportTest, AFileThatCannotBeCreatedIsAWarning) {
    EXPECT_FALSE(bench.exportResults("/nonexistent/folder/r.csv"));
    EXPECT_EQ(takeEvents(),
              Lines{"Warning: Cannot create file \"/nonexistent/folder/r.csv\". No such file or directory"});
    // The folder is remembered although the export failed.
    EXPECT_EQ(bench.folders().save, "/nonexistent/folder/");
}

} // namespace
} // namespace quarvex
