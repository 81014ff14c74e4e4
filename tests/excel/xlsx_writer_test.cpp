/*
 * Builds workbooks through the spreadsheet server, saves them as real .xlsx files and looks for
 * pieces of XML in the package. Most tests fill cells and charts with toolkit calls, then part()
 * saves the latest workbook and reads one member of the archive. A chart's shape must be selected
 * before ActiveChart is asked for. The last two tests call writeWorkbookFile directly to see what
 * a failed write leaves behind and reports.
 */
#include "excel/myexceltoolkit.h"
#include "excel/spreadsheet_server.h"
#include "excel/xlsx_package.h"
#include "excel/xlsx_writer.h"
#include "platform/errors.h"
#include "platform/file_writing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

namespace quarvex {
namespace {

using testing_support::readPackagePart;

// Each test gets a new application with one added workbook, its Sheet1, and a file path of its
// own.
class XlsxWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without unzip, readPackagePart would return empty text and the checks would fail for no
        // fault of the writer. The skip leaves SetUp at once and keeps the test body from running.
        if (!testing_support::unzipAvailable())
            GTEST_SKIP() << "the unzip program is not installed";
        // Lives only until SetUp ends; the tests reach the server through the application Variant.
        AutomationRegistry registry;
        registerSpreadsheetServer(registry, SpreadsheetServerSettings{NumberFormat{"."}, {}, {}});
        application = registry.create("Excel.Application");
        sheet = application.get("Workbooks").call("Add").get("Sheets", {"Sheet1"});
        // The test's name is part of the file name, so tests of this suite that run at the same
        // time do not overwrite each other's file.
        path = (std::filesystem::temp_directory_path() /
                ("quarvex-writer-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                 ".xlsx"))
                   .string();
    }

    // A missing file is no error for remove, so tests that never save here need no special case.
    void TearDown() override { std::filesystem::remove(path); }

    // Saves again on each call, so it shows changes made since the last one. To read a second part
    // of the same save, call readPackagePart directly.
    std::string part(const std::string& name) {
        saveLatestWorkbook(application, path);
        return readPackagePart(path, name);
    }

    Variant application;
    Variant sheet;
    std::string path;
};

// All three values go in as strings. Those that read as numbers are stored as numbers, so "1E-5"
// comes back as 1E-05, while "X" becomes a shared string: t="s" marks the cell's 0 as an index
// into sharedStrings.xml, not a value.
TEST_F(XlsxWriterTest, NumbersAreWrittenAsNumbersAndTextsAsSharedStrings) {
    SetCellValue(sheet, 1, 1, "X");
    SetCellValue(sheet, 2, 1, "2.5");
    SetCellValue(sheet, 3, 2, "1E-5");
    const std::string cells = part("xl/worksheets/sheet1.xml");
    EXPECT_NE(cells.find("<c r=\"A1\" t=\"s\"><v>0</v></c>"), std::string::npos) << cells;
    EXPECT_NE(cells.find("<c r=\"A2\"><v>2.5</v></c>"), std::string::npos) << cells;
    EXPECT_NE(cells.find("<c r=\"B3\"><v>1E-05</v></c>"), std::string::npos) << cells;
    EXPECT_NE(readPackagePart(path, "xl/sharedStrings.xml").find("<t>X</t>"), std::string::npos);
}

TEST_F(XlsxWriterTest, HiddenLinesMarkersOffAndThemeColoursAreWritten) {
    SetCellValue(sheet, 2, 1, "1");
    SetCellValue(sheet, 2, 2, "2");
    const Variant shape = AddScatterChart(sheet, 0, 0, 360, 216);
    // Makes this shape's chart the ActiveChart read on the next line.
    shape.perform("Select");
    const Variant chart = application.get("ActiveChart");
    const Variant series = chart.call("SeriesCollection").call("NewSeries");
    // A name without a leading "=" is a literal, so the file holds it as c:v and not as a
    // reference.
    SetSeriesData(series, "Curve", "=Sheet1!$A$2:$A$3", "=Sheet1!$B$2:$B$3");
    SetSeriesMarker(series, -4142, 2);
    SetPlotAreaLine(chart, false);
    SetYAxisLine(chart, true);
    SetChartHasTitle(chart, false);
    const std::string xml = part("xl/charts/chart1.xml");
    EXPECT_NE(xml.find("<c:tx><c:v>Curve</c:v></c:tx>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<c:symbol val=\"none\"/>"), std::string::npos) << xml;
    // The match runs from the end of the last axis to the end of the plot area, so the unfilled
    // line found is the plot area's own and not an axis's.
    EXPECT_NE(xml.find("</c:valAx><c:spPr><a:ln><a:noFill/></a:ln></c:spPr></c:plotArea>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<c:axPos val=\"l\"/>"), std::string::npos);
    // The shown Y axis line asks for theme colour 13, which the file holds as plain RGB black.
    EXPECT_NE(xml.find("<a:srgbClr val=\"000000\"/>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<c:autoTitleDeleted val=\"1\"/>"), std::string::npos) << xml;
}

// The library keeps widths in quarter points and drops one that rounds to nothing, which the reader then
// draws at its own, thicker default: a weight too thin for the file is written as its thinnest line.
TEST_F(XlsxWriterTest, EveryLineWeightKeepsAWidth) {
    // A point is 12700 EMU, so the thinnest line of 0.25 points is 3175 and 1.5 points is 19050.
    // 0.124 is just under half a quarter point and would round to nothing.
    const std::pair<float, const char*> cases[] = {
        {0.0F, "3175"}, {0.1F, "3175"}, {0.124F, "3175"}, {0.25F, "3175"}, {0.5F, "6350"}, {1.5F, "19050"},
    };
    for (const auto& [weight, emu] : cases) {
        // Holds the sheet, not the workbook. A new workbook for each weight leaves one chart in
        // the latest one, so part() finds it as chart1.xml again.
        const Variant book = application.get("Workbooks").call("Add").get("Sheets", {"Sheet1"});
        SetCellValue(book, 2, 1, "1");
        AddScatterChart(book, 0, 0, 360, 216).perform("Select");
        const Variant series = application.get("ActiveChart").call("SeriesCollection").call("NewSeries");
        SetSeriesData(series, "Curve", "=Sheet1!$A$2", "=Sheet1!$A$2");
        SetSeriesMarker(series, -4142, 2);
        SetSeriesLineWeight(series, weight);
        const std::string xml = part("xl/charts/chart1.xml");
        EXPECT_NE(xml.find("<c:spPr><a:ln w=\"" + std::string(emu) + "\">"), std::string::npos) << weight << "\n"
                                                                                                << xml;
    }
}

// Axis and chart titles keep their "=" behind a zero-width space, U+200B, which the reader does
// not see. A series name that begins with "=" is a reference instead, and is written as one
// without the sign.
TEST_F(XlsxWriterTest, TitlesThatBeginWithAnEqualsSignStayTexts) {
    SetCellValue(sheet, 2, 1, "1");
    AddScatterChart(sheet, 0, 0, 360, 216).perform("Select");
    const Variant chart = application.get("ActiveChart");
    const Variant series = chart.call("SeriesCollection").call("NewSeries");
    SetSeriesData(series, "=Sheet1!$A$1", "=Sheet1!$A$2", "=Sheet1!$A$2");
    SetXAxisTitle(chart, "=F/A");
    // Needed first, since SetChartTitle does nothing while HasTitle is false.
    SetChartHasTitle(chart, true);
    SetChartTitle(chart, "=Sheet1!$A$2");
    const std::string xml = part("xl/charts/chart1.xml");
    EXPECT_NE(xml.find("<a:t>\u200B=F/A</a:t>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<a:t>\u200B=Sheet1!$A$2</a:t>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<c:tx><c:strRef><c:f>Sheet1!$A$1</c:f>"), std::string::npos) << xml;
}

// The first chart has no series. The second has three: one without ranges, one with values only,
// and one complete. Only the complete one is written, and its chart takes the number 1, so there
// is no chart2.xml.
TEST_F(XlsxWriterTest, ASeriesWithoutRangesAndAChartWithoutSeriesAreLeftOut) {
    SetCellValue(sheet, 2, 1, "1");
    AddScatterChart(sheet, 0, 0, 360, 216);
    const Variant shape = AddScatterChart(sheet, 0, 0, 360, 216);
    shape.perform("Select");
    const Variant collection = application.get("ActiveChart").call("SeriesCollection");
    collection.call("NewSeries");
    collection.call("NewSeries").put("Values", "=Sheet1!$A$2");
    const Variant complete = collection.call("NewSeries");
    complete.put("XValues", "=Sheet1!$A$2");
    complete.put("Values", "=Sheet1!$A$2");
    EXPECT_EQ(testing_support::occurrences(part("xl/charts/chart1.xml"), "<c:ser>"), 1u);
    EXPECT_EQ(readPackagePart(path, "xl/charts/chart2.xml"), "");
}

// The local path hides the fixture's, so this file is apart from the one that TearDown removes.
// Its content need not be a real package, since it is compared byte for byte.
TEST_F(XlsxWriterTest, AWorkbookThatCannotBeWrittenLeavesTheExistingFileWhole) {
    const std::string path = testing::TempDir() + "kept.xlsx";
    writeWholeFile(path, "the user's workbook");
    // The library refuses a sheet name it cannot write, after the temporary file was begun.
    excel::Workbook broken;
    broken.sheets.push_back(std::make_shared<excel::Worksheet>());
    broken.sheets.back()->name = "bad/name";
    EXPECT_THROW(excel::writeWorkbookFile(broken, path), FileError);
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the user's workbook");
}

// The folder does not exist, so the system's own reason must appear after the path. The error is
// caught by hand because its message is checked, not just its type.
TEST_F(XlsxWriterTest, AFileThatCannotBeMadeIsAFileErrorNamingThePathAndTheReason) {
    const std::string missing = "/nonexistent-quarvex-folder/Book1.xlsx";
    try {
        excel::writeWorkbookFile(latestWorkbook(application), missing);
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.message(), "Cannot create file \"" + missing + "\". No such file or directory");
    }
}

} // namespace
} // namespace quarvex
