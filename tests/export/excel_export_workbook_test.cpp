/*
 * Runs the Excel export against a spreadsheet server registered in the fixture's own registry and
 * reads the resulting workbook back as XML. SetUp gives the server a scratch folder and a callback
 * that records the path of each workbook it shows. A test adjusts the options, exports a set of
 * series, then unpacks the sheet, chart or drawing part and compares fragments of it. The expected
 * numbers follow from the default options and from the points that calculatedSeries or
 * importedCurve supply, so a change to either moves them.
 */
#include "excel/automation_errors.h"
#include "excel/spreadsheet_server.h"
#include "excel/xlsx_package.h"
#include "export/excel_export.h"
#include "export/myexceloperation.h"
#include "export/series_set_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quarvex {
namespace {

using testing_support::occurrences;
using testing_support::readPackagePart;

// Lets an export run without a user: the export requires a sink, and this one drops whatever it is
// given.
struct IgnoredBoxes : MessageBoxSink {
    void showMessageBox(const std::string&, const std::string&, int) override {}
};

// Every series holds points, as after Calculate: the curve, three constructions and five points.
testing_support::SeriesPoints calculatedSeries() {
    testing_support::SeriesPoints data;
    // The inner bound gives series 0 five points, series 1 to 3 two points and the rest one. Point
    // j of series i is (j + i/2, 10j), so the second point of series 0 is (1, 10) and the single
    // point of series 8 is (4, 0); the cell checks below rely on both.
    for (std::size_t i = 0; i < kSeriesCount; ++i)
        for (std::size_t j = 0; j <= (i == 0 ? 4 : i < 4 ? 1 : 0); ++j)
            data.points[i].push_back(Point{static_cast<double>(j) + 0.5 * static_cast<double>(i), 10.0 * j});
    return data;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class ExcelExportWorkbook : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here returns from SetUp and keeps the test body from running, but TearDown
        // still runs, with the folder path left empty.
        if (!testing_support::unzipAvailable())
            GTEST_SKIP() << "the unzip program is not installed";
        // The test's name is part of the path, so tests of this fixture that run at the same time
        // in separate processes do not delete each other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("quarvex-export-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // An earlier run that ended before TearDown may have left workbooks here.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The callback takes the place of opening the workbook for a user: it just notes the path,
        // which is how the tests find the file.
        registerSpreadsheetServer(
            registry, SpreadsheetServerSettings{NumberFormat{"."}, folder.string(),
                                                [this](const std::string& path) { opened.push_back(path); }});
        // This does not touch MarkerColorMode, which keeps the record's initial value until a test
        // sets it.
        SetDefaultExportOptions(options);
    }

    void TearDown() override { std::filesystem::remove_all(folder); }

    // Exports and returns the path of the workbook shown to the user.
    std::string exportShown(const testing_support::SeriesPoints& data) {
        // The expectation on the number of shown workbooks does not end the test, so the empty
        // list is handled on return: calling back() on it would be undefined.
        ExportToExcel(data.set(), options, {registry, boxes, NumberFormat{"."}});
        EXPECT_EQ(opened.size(), 1u);
        return opened.empty() ? std::string() : opened.back();
    }

    std::filesystem::path folder;
    AutomationRegistry registry;
    IgnoredBoxes boxes;
    ExcelExportOptions options;
    std::vector<std::string> opened;
};

// In single output series i takes two columns, x then y, with its title in row 1 above the y
// column and its points from row 2. Series 0 is therefore in A and B, and series 8 in Q and R.
TEST_F(ExcelExportWorkbook, SingleOutputWritesNumbersAndANineSeriesScatterChart) {
    const std::string book = exportShown(calculatedSeries());
    EXPECT_EQ(std::filesystem::path(book).filename(), "Book1.xlsx");
    // Two steps up, because the server puts the book in a directory of its own below the
    // configured folder.
    EXPECT_EQ(std::filesystem::path(book).parent_path().parent_path(), folder);

    const std::string sheet = readPackagePart(book, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(contains(sheet, "<c r=\"A1\" t=\"s\">")) << sheet;
    // Row 3 holds the second point of the curve, (1, 10), as plain numbers and not as text.
    EXPECT_TRUE(contains(sheet, "<c r=\"A3\"><v>1</v></c><c r=\"B3\"><v>10</v></c>")) << sheet;
    EXPECT_TRUE(contains(sheet, "<c r=\"Q2\"><v>4</v></c><c r=\"R2\"><v>0</v></c>")) << sheet;

    const std::string chart = readPackagePart(book, "xl/charts/chart1.xml");
    // Straight lines between the points, as the window draws them: a smoothed line would swing the
    // constructions' corners beyond the points they join.
    EXPECT_TRUE(contains(chart, "<c:scatterChart><c:scatterStyle val=\"lineMarker\"/>"));
    EXPECT_EQ(occurrences(chart, "<c:ser>"), 9u);
    EXPECT_FALSE(contains(chart, "<c:smooth val=\"1\"/>"));
    EXPECT_TRUE(contains(chart, "<c:f>Sheet1!$B$1</c:f><c:strCache><c:ptCount val=\"1\"/><c:pt idx=\"0\"><c:v>Line4"));
    EXPECT_TRUE(contains(chart, "<c:f>Sheet1!$R$1</c:f><c:strCache><c:ptCount val=\"1\"/><c:pt idx=\"0\"><c:v>Point5"));
    // The ranges end one row below the last point: five points fill rows 2 to 6 and the range runs
    // to 7, two points run to row 4 and a single one to row 3.
    EXPECT_TRUE(contains(chart, "<c:xVal><c:numRef><c:f>Sheet1!$A$2:$A$7</c:f>"));
    EXPECT_TRUE(contains(chart, "<c:yVal><c:numRef><c:f>Sheet1!$B$2:$B$7</c:f>"));
    EXPECT_TRUE(contains(chart, "<c:xVal><c:numRef><c:f>Sheet1!$C$2:$C$4</c:f>"));
    EXPECT_TRUE(contains(chart, "<c:yVal><c:numRef><c:f>Sheet1!$R$2:$R$3</c:f>"));
    EXPECT_EQ(occurrences(chart, "<c:marker><c:symbol val=\"circle\"/><c:size val=\"4\"/>"), 9u);
    // Line widths are in EMU, 12700 to the point, so the default weight of 0.5 gives 6350. The
    // empty line element shows that no colour is written in the default colour mode.
    EXPECT_EQ(occurrences(chart, "<c:spPr><a:ln w=\"6350\"></a:ln></c:spPr><c:marker>"), 9u) << chart;
    // Font sizes are in hundredths of a point: 1000 is the default size 10.
    EXPECT_TRUE(contains(chart, "<a:rPr lang=\"en-US\" sz=\"1000\" b=\"0\" i=\"0\" baseline=\"0\"/><a:t>X Axis</a:t>"));
    EXPECT_TRUE(contains(chart, "<a:rPr lang=\"en-US\" sz=\"1000\" b=\"0\" i=\"0\" baseline=\"0\"/><a:t>Y Axis</a:t>"));
    EXPECT_EQ(occurrences(chart, "<c:crossesAt val=\"-10000\"/>"), 2u);
    EXPECT_EQ(occurrences(chart, "<c:majorTickMark val=\"in\"/>"), 2u);
    // The three black outlines are those of the two axes and the plot area; the next test switches
    // them off and finds three without fill.
    EXPECT_EQ(
        occurrences(chart, "<c:spPr><a:ln><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill></a:ln></c:spPr>"), 3u);
    EXPECT_TRUE(contains(chart, "<c:legend><c:legendPos val=\"r\"/>"));
    EXPECT_TRUE(contains(chart, "<a:defRPr sz=\"1000\" b=\"0\" i=\"0\" baseline=\"0\"/></a:pPr><a:endParaRPr"));
    // LegendInLayout is off by default, which comes out as a legend laid over the plot.
    EXPECT_TRUE(contains(chart, "<c:overlay val=\"1\"/></c:legend>"));
    EXPECT_TRUE(contains(chart, "<c:autoTitleDeleted val=\"1\"/>"));

    // The corner on C5; 300 by 450 points are 400 by 600 pixels of 64 by 20 pixel cells.
    const std::string drawing = readPackagePart(book, "xl/drawings/drawing1.xml");
    // Columns and rows count from zero here, so column 2 and row 4 are the cell C5.
    EXPECT_TRUE(contains(drawing, "<xdr:from><xdr:col>2</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>4</xdr:row>"
                                  "<xdr:rowOff>0</xdr:rowOff></xdr:from>"))
        << drawing;
    // 400 pixels are six columns of 64 with 16 left over, and 16 pixels of 9525 EMU make the
    // offset 152400. 600 pixels are exactly 30 rows of 20, so the end is row 34 with no offset.
    EXPECT_TRUE(contains(drawing, "<xdr:to><xdr:col>8</xdr:col><xdr:colOff>152400</xdr:colOff><xdr:row>34</xdr:row>"
                                  "<xdr:rowOff>0</xdr:rowOff></xdr:to>"))
        << drawing;
}

TEST_F(ExcelExportWorkbook, TheOtherChoicesOfTheOptionsReachTheChart) {
    options.LineColorMode = 1;
    options.ShowMarker = false;
    options.LineWeight = 1.5F;
    options.LegendInLayout = true;
    options.LegendFontSize = 14;
    options.AxisTitleFontSize = 9;
    options.ShowAxisLine = false;
    options.ShowPlotAreaLine = false;
    options.ShowGraphTitle = true;
    options.XAxisPosition = "";
    const std::string chart = readPackagePart(exportShown(calculatedSeries()), "xl/charts/chart1.xml");
    EXPECT_EQ(occurrences(chart, "<c:marker><c:symbol val=\"none\"/></c:marker>"), 9u);
    // 1.5 points of 12700 EMU are 19050. Two colours at the same width show that the line colour
    // varies by series in this mode.
    EXPECT_TRUE(contains(chart, "<c:spPr><a:ln w=\"19050\"><a:solidFill><a:srgbClr val=\"414141\"/>"));
    EXPECT_TRUE(contains(chart, "<c:spPr><a:ln w=\"19050\"><a:solidFill><a:srgbClr val=\"FF0080\"/>"));
    EXPECT_EQ(occurrences(chart, "<c:spPr><a:ln><a:noFill/></a:ln></c:spPr>"), 3u);
    // The empty XAxisPosition leaves its crossing out, while the other axis keeps the default one.
    EXPECT_EQ(occurrences(chart, "<c:crossesAt"), 1u);
    EXPECT_EQ(occurrences(chart, "sz=\"900\""), 4u);
    EXPECT_TRUE(contains(chart, "<a:defRPr sz=\"1400\""));
    EXPECT_FALSE(contains(chart, "<c:overlay"));
    EXPECT_TRUE(contains(chart, "<a:t>Graph Title</a:t>"));
    EXPECT_FALSE(contains(chart, "autoTitleDeleted"));
}

// Combined output stacks the series in one table: title in column A, x in B and y in C, below a
// header row.
TEST_F(ExcelExportWorkbook, CombinedOutputHasOneSeriesOverTheWholeTable) {
    options.CombinedOutput = 1;
    options.MarkerColorMode = 1;
    const std::string book = exportShown(testing_support::importedCurve());
    const std::string chart = readPackagePart(book, "xl/charts/chart1.xml");
    EXPECT_EQ(occurrences(chart, "<c:ser>"), 1u);
    EXPECT_TRUE(contains(chart, "<c:tx><c:v>X-Y</c:v></c:tx>"));
    EXPECT_TRUE(contains(chart, "<c:f>Sheet1!$B$2:$B$5</c:f>"));
    EXPECT_TRUE(contains(chart, "<c:f>Sheet1!$C$2:$C$5</c:f>"));
    EXPECT_TRUE(contains(chart, "<c:spPr><a:solidFill><a:srgbClr val=\"414141\"/></a:solidFill>"));

    // An empty series' title is overwritten by the next one's, which starts in the same row.
    const excel::Worksheet& sheet = *latestWorkbook(options.ExcelApp).sheets.front();
    const auto text = [&](std::int32_t row) { return std::get<std::string>(*sheet.cell(row, 1)); };
    EXPECT_EQ(text(1), "Serie Name");
    EXPECT_EQ(text(2), "Line4");
    // The curve's two points fill rows 2 and 3. The titles of the empty series that follow replace
    // one another in row 4 until Point4, which has the peak and moves on to row 5, where Point5 is
    // the last title written.
    EXPECT_EQ(text(4), "Point4");
    EXPECT_EQ(text(5), "Point5");
    EXPECT_EQ(std::get<double>(*sheet.cell(3, 3)), 12.25);
}

// The bad marker style is met while the first series is being formatted, after the table has been
// filled. That is why the chart has one series but the sheet already holds R2, a cell of the
// ninth.
TEST_F(ExcelExportWorkbook, AFailurePartWayShowsWhatWasBuiltAndReachesTheCaller) {
    options.MarkerStyle = 4;
    try {
        ExportToExcel(calculatedSeries().set(), options, {registry, boxes, NumberFormat{"."}});
        FAIL() << "no error";
    } catch (const EOleException& error) {
        EXPECT_EQ(error.message(), "MarkerStyle: 4 is not a marker style");
    }
    // An assertion, because front() below needs an element.
    ASSERT_EQ(opened.size(), 1u);
    const std::string chart = readPackagePart(opened.front(), "xl/charts/chart1.xml");
    EXPECT_EQ(occurrences(chart, "<c:ser>"), 1u);
    EXPECT_TRUE(contains(readPackagePart(opened.front(), "xl/worksheets/sheet1.xml"), "<c r=\"R2\"><v>0</v></c>"));
}

// This route takes a path instead of a registry and options, and the last check confirms that no
// workbook is shown through the fixture's server.
TEST_F(ExcelExportWorkbook, TheCommandLineWritesTheWorkbookToAGivenPath) {
    const std::string path = (folder / "curve.xlsx").string();
    ExportToExcelFile(calculatedSeries().set(), NumberFormat{"."}, path, boxes);
    EXPECT_EQ(occurrences(readPackagePart(path, "xl/charts/chart1.xml"), "<c:ser>"), 9u);
    EXPECT_TRUE(opened.empty());
}

} // namespace
} // namespace quarvex
