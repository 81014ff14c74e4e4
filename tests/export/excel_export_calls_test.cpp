/*
 * Runs ExportToExcel against a recording server and compares the calls it makes, in order and with
 * their types, with lists put together here. Each helper returns the lines of one export step, and
 * the tests append them in the order the export works: start, cells, series, axes, legend, plot
 * area, title. Log, registry and options belong to the fixture; the export also writes to the
 * options, leaving the application it started in ExcelApp. Where an export must be refused, an
 * empty log shows that nothing was started.
 */
#include "excel/automation_errors.h"
#include "excel/recording_server.h"
#include "export/excel_export.h"
#include "export/myexceloperation.h"
#include "export/series_set_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quarvex {
namespace {

using testing_support::CallLog;
using Lines = std::vector<std::string>;

// Keeps each message box as one "text|caption|flags" string instead of showing it, so a test can
// compare all three at once.
struct RecordedBoxes : MessageBoxSink {
    void showMessageBox(const std::string& text, const std::string& caption, int flags) override {
        boxes.push_back(text + "|" + caption + "|" + std::to_string(flags));
    }
    std::vector<std::string> boxes;
};

void append(Lines& lines, const Lines& more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

// Writing a cell takes two calls, fetching the range and putting the value. Numbers are sent as
// Text too, such as "12.25".
Lines cell(int row, int column, const std::string& text) {
    return {"Worksheet.get Cells(I2 " + std::to_string(row) + ", I2 " + std::to_string(column) + ")",
            "Range.put Value = Text \"" + text + "\""};
}

// The steps before any cell is written. The chart is placed at the cell in row 5, column 3, which
// is fetched twice because left and top are read separately; the recording server answers 96 and
// 60. Width and height reach the shape unchanged, even 0 or -5.
Lines startAndChart(int width, int height) {
    return {"create Excel.Application",
            "Application.get Application()",
            "Application.put Visible = Bool true",
            "Application.get WorkBooks()",
            "Workbooks.call Add()",
            "Workbook.get Sheets(Text \"Sheet1\")",
            "Worksheet.get Cells(I4 5, I4 3)",
            "Range.get Left()",
            "Worksheet.get Cells(I4 5, I4 3)",
            "Range.get Top()",
            "Worksheet.get Shapes()",
            "Shapes.call AddChart2(I4 240, I4 74)",
            "Shape.put Left = I4 96",
            "Shape.put Top = I4 60",
            "Shape.put Width = I4 " + std::to_string(width),
            "Shape.put Height = I4 " + std::to_string(height)};
}

// Comes after the last cell is written. Selecting the shape makes its chart the active one, and
// the collection is fetched once for all the series that follow.
const Lines kActiveChart = {"Shape.do Select()", "Application.get ActiveChart()", "Chart.call SeriesCollection()"};

// The name is either a plain text, such as "X-Y", or a reference to the cell with the series
// title.
Lines newSeries(const std::string& name, const std::string& x, const std::string& y) {
    return {"SeriesCollection.call NewSeries()", "Series.put Name = Text \"" + name + "\"",
            "Series.put XValues = Text \"" + x + "\"", "Series.put Values = Text \"" + y + "\""};
}

// The line is made visible before its weight is set. The weight must be spelled as the log prints
// a float, such as "0.5" or "1.25".
Lines lineWeight(const std::string& weight) {
    return {"Series.get Format()", "Format.get Line()", "Line.put Visible = Bool true",
            "Line.put Weight = R4 " + weight};
}

// Here part is "Line" or "Fill", which serves both as the property read from Format and as the
// kind of object the later lines name.
Lines colour(const std::string& part, std::uint32_t rgb) {
    return {"Series.get Format()", "Format.get " + part + "()", part + ".put Visible = Bool true",
            part + ".get ForeColor()", "ForeColor.put RGB = UI4 " + std::to_string(rgb)};
}

// Type 1 is the X axis and 2 the Y axis. A hidden line gets no colour, so its list is two lines
// shorter.
Lines axisLine(int type, bool show) {
    Lines lines = {"Chart.call Axes(I4 " + std::to_string(type) + ", I4 1)", "Axis.get Format()", "Format.get Line()",
                   std::string("Line.put Visible = Bool ") + (show ? "true" : "false")};
    if (show)
        append(lines, {"Line.get ForeColor()", "ForeColor.put ObjectThemeColor = I4 13"});
    return lines;
}

// The axis and its title are fetched twice, because the text and the font size are set in separate
// steps. The element goes with the axis: 301 for X and 307 for Y.
Lines axisTitle(int type, int element, const std::string& title, int fontSize) {
    const std::string axes = "Chart.call Axes(I4 " + std::to_string(type) + ", I4 1)";
    return {"Chart.call SetElement(I4 " + std::to_string(element) + ")",
            axes,
            "Axis.get AxisTitle()",
            "AxisTitle.put Text = Text \"" + title + "\"",
            axes,
            "Axis.get AxisTitle()",
            "AxisTitle.get Font()",
            "Font.put Size = I4 " + std::to_string(fontSize)};
}

// Takes the value already cut to a whole number: a position of "12.7" is expected as 12.
Lines axisCrossing(int type, int value) {
    return {"Chart.call Axes(I4 " + std::to_string(type) + ", I4 1)",
            "Axis.put CrossesAt = I4 " + std::to_string(value)};
}

Lines tickMarks(int type) {
    return {"Chart.call Axes(I4 " + std::to_string(type) + ", I4 1)", "Axis.put MajorTickMark = I4 2"};
}

// Like axisLine, but starting from the chart's plot area: the colour follows only when the line is
// shown.
Lines plotAreaLine(bool show) {
    Lines lines = {"Chart.get PlotArea()", "PlotArea.get Format()", "Format.get Line()",
                   std::string("Line.put Visible = Bool ") + (show ? "true" : "false")};
    if (show)
        append(lines, {"Line.get ForeColor()", "ForeColor.put ObjectThemeColor = I4 13"});
    return lines;
}

// Each test starts from the default options and an empty log, then changes only the options it is
// about.
class ExcelExportCalls : public ::testing::Test {
protected:
    ExcelExportCalls() {
        testing_support::registerRecordingServer(registry, log);
        SetDefaultExportOptions(options);
    }

    // Goes through the same entry point for every recorded export, with a point as the decimal
    // sign, which is why the expected texts read "12.25".
    void exportSeries(const testing_support::SeriesPoints& data) {
        ExportToExcel(data.set(), options, {registry, boxes, NumberFormat{"."}});
    }

    // Shared with the recording server, which adds to it. Lines pile up over several exports in
    // one test unless the test clears them.
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    AutomationRegistry registry;
    RecordedBoxes boxes;
    ExcelExportOptions options;
};

// In single output each series has two columns of its own: series i writes X to column 2i + 1 and
// Y to column 2i + 2, with headers in row 1 and points from row 2. For i = 7 these are columns 15
// and 16, O and P.
TEST_F(ExcelExportCalls, SingleOutputWithTheDefaultOptions) {
    exportSeries(testing_support::importedCurve());

    Lines expected = startAndChart(300, 450);
    const char* titles[] = {"Line4", "Line1", "Line2", "Line3", "Point1", "Point2", "Point3", "Point4", "Point5"};
    for (int i = 0; i < 9; ++i) {
        append(expected, cell(1, 2 * i + 1, "X"));
        append(expected, cell(1, 2 * i + 2, titles[i]));
        // The imported curve has points in two series only: two in the first and one in Point4.
        // The others get just their headers.
        if (i == 0) {
            append(expected, cell(2, 1, "0"));
            append(expected, cell(2, 2, "0"));
            append(expected, cell(3, 1, "1.5"));
            append(expected, cell(3, 2, "12.25"));
        }
        if (i == 7) {
            append(expected, cell(2, 15, "1.5"));
            append(expected, cell(2, 16, "12.25"));
        }
    }
    append(expected, kActiveChart);
    // The letters of the 18 columns: index 2i is the X column of series i and 2i + 1 its Y column.
    const char* columns = "ABCDEFGHIJKLMNOPQR";
    for (int i = 0; i < 9; ++i) {
        const std::string x(1, columns[2 * i]);
        const std::string y(1, columns[2 * i + 1]);
        // A range ends one row below the last point: the curve fills rows 2 and 3 and its range
        // ends at 4, Point4 fills row 2 and its range ends at 3. An empty series still spans row
        // 2.
        const std::string last = i == 0 ? "4" : i == 7 ? "3" : "2";
        const std::string xRange =
            i == 0 || i == 7 ? "=Sheet1!$" + x + "$2:$" + x + "$" + last : "=Sheet1!$" + x + "$2:$" + x + "$2";
        const std::string yRange =
            i == 0 || i == 7 ? "=Sheet1!$" + y + "$2:$" + y + "$" + last : "=Sheet1!$" + y + "$2:$" + y + "$2";
        append(expected, newSeries("=Sheet1!$" + y + "$1", xRange, yRange));
        append(expected, {"Series.put MarkerStyle = I4 8", "Series.put MarkerSize = I4 4"});
        append(expected, lineWeight("0.5"));
    }
    // Each axis is finished before the next one starts, in the order title, line, crossing, tick
    // marks.
    append(expected, axisTitle(1, 301, "X Axis", 10));
    append(expected, axisLine(1, true));
    append(expected, axisCrossing(1, -10000));
    append(expected, tickMarks(1));
    append(expected, axisTitle(2, 307, "Y Axis", 10));
    append(expected, axisLine(2, true));
    append(expected, axisCrossing(2, -10000));
    append(expected, tickMarks(2));
    append(expected, {"Chart.call SetElement(I4 101)", "Chart.get Legend()", "Legend.put IncludeInLayout = Bool false",
                      "Chart.get Legend()", "Legend.get Font()", "Font.put Size = I4 10"});
    append(expected, plotAreaLine(true));
    append(expected, {"Chart.put HasTitle = Bool false"});

    // The whole log is compared, so a call too many fails as well.
    EXPECT_EQ(log->lines, expected);
    EXPECT_TRUE(log->clientFinished);
    EXPECT_TRUE(boxes.boxes.empty());
    // The application stays in the options after the export has finished with it.
    EXPECT_EQ(options.ExcelApp.type(), VarType::Object);
}

// Combined output puts all series into one table of three columns and draws them as a single
// series. The options are changed to reach the other branch of each step: an empty X position sets
// no crossing, and "12.7" crosses at 12.
TEST_F(ExcelExportCalls, CombinedOutputWithColoursTitleAndEverythingElseOff) {
    options.CombinedOutput = 1;
    options.LineColorMode = 1;
    options.MarkerColorMode = 1;
    options.ShowAxisTitle = false;
    options.ShowAxisLine = false;
    options.XAxisPosition = "";
    options.YAxisPosition = "12.7";
    options.ShowLegend = false;
    options.ShowPlotAreaLine = false;
    options.ShowGraphTitle = true;
    options.GraphTitle = "Specimen 3";
    options.ChartWidth = 0;
    options.ChartHeight = -5;
    options.MarkerStyle = 3;
    options.MarkerSize = 7;
    options.LineWeight = 1.25F;
    exportSeries(testing_support::importedCurve());

    Lines expected = startAndChart(0, -5);
    append(expected, cell(1, 1, "Serie Name"));
    append(expected, cell(1, 2, "X"));
    append(expected, cell(1, 3, "Y"));
    // A title shares the row of its series' first point; the second point leaves the title column
    // alone.
    append(expected, cell(2, 1, "Line4"));
    append(expected, cell(2, 2, "0"));
    append(expected, cell(2, 3, "0"));
    append(expected, cell(3, 2, "1.5"));
    append(expected, cell(3, 3, "12.25"));
    // An empty series does not move on to a new row, so the titles from Line1 to Point4 all go to
    // row 4, each replacing the one before. Point4 has a point, so its title is the one that
    // stays.
    for (const char* title : {"Line1", "Line2", "Line3", "Point1", "Point2", "Point3", "Point4"})
        append(expected, cell(4, 1, title));
    append(expected, cell(4, 2, "1.5"));
    append(expected, cell(4, 3, "12.25"));
    // Point5 has no points, so its title stands alone in the row after the last point.
    append(expected, cell(5, 1, "Point5"));
    append(expected, kActiveChart);
    append(expected, newSeries("X-Y", "=Sheet1!$B$2:$B$5", "=Sheet1!$C$2:$C$5"));
    // The curve's colour is 65 in all three components, packed as red + 256 * green + 65536 * blue
    // = 4276545.
    const std::uint32_t curveGrey = 65 + 256 * 65 + 65536 * 65;
    // The order counts: line colour, marker style and size, marker fill, and the weight last.
    append(expected, colour("Line", curveGrey));
    append(expected, {"Series.put MarkerStyle = I4 3", "Series.put MarkerSize = I4 7"});
    append(expected, colour("Fill", curveGrey));
    append(expected, lineWeight("1.25"));
    append(expected, axisLine(1, false));
    append(expected, tickMarks(1));
    append(expected, axisLine(2, false));
    append(expected, axisCrossing(2, 12));
    append(expected, tickMarks(2));
    append(expected, plotAreaLine(false));
    append(expected, {"Chart.put HasTitle = Bool true", "Chart.get HasTitle()", "Chart.get ChartTitle()",
                      "ChartTitle.put Text = Text \"Specimen 3\""});

    EXPECT_EQ(log->lines, expected);
}

// ShowMarker overrides the marker colour mode: although the mode is on, no size and no fill may
// appear. Style -4142 must come nine times, once per series.
TEST_F(ExcelExportCalls, MarkersOffGiveStyleNoneWithoutASizeAndNoFill) {
    options.ShowMarker = false;
    options.MarkerColorMode = 1;
    exportSeries({});
    std::size_t styles = 0;
    for (const std::string& line : log->lines) {
        styles += line == "Series.put MarkerStyle = I4 -4142" ? 1 : 0;
        EXPECT_EQ(line.find("MarkerSize"), std::string::npos);
        EXPECT_EQ(line.find("Fill"), std::string::npos);
    }
    EXPECT_EQ(styles, 9u);
}

// Nine series with an X header and a title each make 18 writes. The last series has its X in
// column 2 * 8 + 1 = 17, which is Q.
TEST_F(ExcelExportCalls, BeforeAnyImportOnlyHeadersAreWrittenAndEverySeriesSpansRow2) {
    exportSeries({});
    std::size_t cellWrites = 0;
    Lines ranges;
    for (const std::string& line : log->lines) {
        cellWrites += line.starts_with("Range.put Value") ? 1 : 0;
        if (line.starts_with("Series.put XValues"))
            ranges.push_back(line);
    }
    EXPECT_EQ(cellWrites, 18u);
    ASSERT_EQ(ranges.size(), 9u);
    EXPECT_EQ(ranges[0], "Series.put XValues = Text \"=Sheet1!$A$2:$A$2\"");
    EXPECT_EQ(ranges[8], "Series.put XValues = Text \"=Sheet1!$Q$2:$Q$2\"");
}

// Negative values tell cutting from rounding down: -0.5 gives 0 and not -1, -12.99 gives -12 and
// not -13. The Y position is left empty so that any crossing in the log is the X axis's.
TEST_F(ExcelExportCalls, AxisPositionsAreCutTowardZero) {
    const struct {
        const char* position;
        const char* crossing; // empty: no crossing is set
    } cases[] = {{"12.7", "12"}, {"-0.5", "0"}, {"-10000", "-10000"}, {"-12.99", "-12"}, {"", ""}};
    for (const auto& c : cases) {
        // The fixture has one log for all cases, so the last export's lines must go first.
        log->lines.clear();
        options.XAxisPosition = c.position;
        options.YAxisPosition = "";
        exportSeries({});
        Lines crossings;
        for (const std::string& line : log->lines)
            if (line.starts_with("Axis.put CrossesAt"))
                crossings.push_back(line);
        const Lines expected =
            *c.crossing == '\0' ? Lines{} : Lines{std::string("Axis.put CrossesAt = I4 ") + c.crossing};
        EXPECT_EQ(crossings, expected) << c.position;
    }
}

// Only an empty position means no crossing; a single space is converted and fails. By then the X
// axis has its title and line, so the line's colour is the last call, and the client is still
// finished when the error leaves the export. "3e9" is a number, but larger than a 32-bit integer
// holds, 2147483647, and gives a different error.
TEST_F(ExcelExportCalls, AnAxisPositionThatIsNoNumberEndsTheExportAfterTheAxisLine) {
    options.XAxisPosition = " ";
    EXPECT_THROW(exportSeries({}), ConvertError);
    EXPECT_EQ(log->lines.back(), "ForeColor.put ObjectThemeColor = I4 13");
    EXPECT_TRUE(log->clientFinished);
    options.XAxisPosition = "3e9";
    EXPECT_THROW(exportSeries({}), FloatingPointError);
}

// Nothing is registered in this registry, so the application cannot be created. The box says that
// making the Excel file failed and asks the user to check that MS-EXCEL is installed. No exception
// comes out, and the old value in ExcelApp, here 5, must be cleared so that it is not taken for a
// running application.
TEST_F(ExcelExportCalls, WhenTheApplicationCannotStartTheUserIsToldAndNothingElseHappens) {
    AutomationRegistry empty;
    options.ExcelApp = Variant(5);
    ExportToExcel(testing_support::importedCurve().set(), options, {empty, boxes, NumberFormat{"."}});
    EXPECT_EQ(boxes.boxes, std::vector<std::string>{"创建Excel文件出错, 请确认本机是否安装了MS-EXCEL.|错误|64"});
    EXPECT_TRUE(options.ExcelApp.isEmpty());
    EXPECT_TRUE(log->lines.empty());
}

// Points start in row 2, so 32,766 of them end at row 32767, the largest 16-bit row; one more
// would need row 32768. The check comes before the application is created, hence the empty log.
TEST_F(ExcelExportCalls, ASeriesLongerThanTheTableTakesIsRefusedBeforeAnythingStarts) {
    testing_support::SeriesPoints data;
    data.points[3].assign(32767, Point{1, 2});
    try {
        exportSeries(data);
        FAIL() << "no error";
    } catch (const WorkbookPointLimitError& error) {
        EXPECT_EQ(error.message(),
                  "Series \"Line3\" has 32,767 points; a workbook takes at most 32,766 points per series.");
    }
    EXPECT_TRUE(log->lines.empty());
    // One point fewer is exactly the limit, and must pass.
    data.points[3].pop_back();
    EXPECT_NO_THROW(exportSeries(data));
}

// Neither series is too long by itself; only the sum, 32000 + 767 = 32,767, is over the limit.
TEST_F(ExcelExportCalls, CombinedOutputCountsThePointsOfAllSeries) {
    options.CombinedOutput = 1;
    testing_support::SeriesPoints data;
    data.points[0].assign(32000, Point{1, 2});
    data.points[8].assign(767, Point{3, 4});
    try {
        exportSeries(data);
        FAIL() << "no error";
    } catch (const WorkbookPointLimitError& error) {
        EXPECT_EQ(error.message(),
                  "The nine series have 32,767 points in all; a combined workbook takes at most 32,766 points in "
                  "all.");
    }
    EXPECT_TRUE(log->lines.empty());
}

// The combined table fills a row per point below its header; the title of an empty last series has a
// row of its own below them, so it counts as well. Every row must fit 16 bits: at most 32,767.
TEST_F(ExcelExportCalls, CombinedOutputCountsTheRowsItWrites) {
    struct Case {
        const char* name;
        std::size_t curve;      // points of the first series
        std::size_t peak;       // of the peak point, series 7
        std::size_t lastSeries; // of Point5
        int lastRow;            // the lowest row written; 0 when the export is refused
    };
    // In the first case 32,766 points fill rows 2 to 32767, and Point5's title would need row
    // 32768. With one point fewer the title lands in row 32767. In the third case Point5 has a
    // point, so its title shares that row and nothing is added. The fourth shows that the title
    // counts even when one series holds all the points.
    const Case cases[] = {
        {"a curve and its peak before Calculate, Point5's title below them", 32765, 1, 0, 0},
        {"the same with one point fewer", 32764, 1, 0, 32767},
        {"32,766 points in all, the last in Point5", 32765, 0, 1, 32767},
        {"32,766 points in the curve alone", 32766, 0, 0, 0},
    };
    options.CombinedOutput = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log->lines.clear();
        testing_support::SeriesPoints data;
        data.points[0].assign(c.curve, Point{1, 2});
        data.points[7].assign(c.peak, Point{3, 4});
        data.points[8].assign(c.lastSeries, Point{5, 6});
        if (c.lastRow == 0) {
            try {
                exportSeries(data);
                ADD_FAILURE() << "no error";
            } catch (const WorkbookPointLimitError& error) {
                EXPECT_EQ(error.message(),
                          "The nine series have 32,766 points in all and the empty last series \"Point5\" needs a "
                          "row of its own for its title; a combined workbook takes at most 32,766 rows below its "
                          "headers.");
            }
            EXPECT_TRUE(log->lines.empty());
            continue;
        }
        exportSeries(data);
        const std::string lowest = "Worksheet.get Cells(I2 " + std::to_string(c.lastRow) + ", I2 ";
        const std::string below = "Worksheet.get Cells(I2 " + std::to_string(c.lastRow + 1) + ", I2 ";
        // Returns a predicate with its own copy of the prefix, so it does not depend on the string
        // passed in.
        const auto startsWith = [](const std::string& prefix) {
            return [prefix](const std::string& line) { return line.starts_with(prefix); };
        };
        EXPECT_TRUE(std::any_of(log->lines.begin(), log->lines.end(), startsWith(lowest)));
        // Row 32768 cut to a signed 16-bit number would be -32768, so a negative row would mean
        // that the count ran over.
        EXPECT_FALSE(std::any_of(log->lines.begin(), log->lines.end(), startsWith("Worksheet.get Cells(I2 -")));
        EXPECT_FALSE(std::any_of(log->lines.begin(), log->lines.end(), startsWith(below)));
        EXPECT_TRUE(log->clientFinished);
    }
}

// The log is not cleared between the two exports, so it must show two creations. The first
// application is copied out because the second export replaces it in the options.
TEST_F(ExcelExportCalls, EachExportStartsANewApplication) {
    exportSeries({});
    const Variant first = options.ExcelApp;
    exportSeries({});
    EXPECT_NE(options.ExcelApp, first);
    EXPECT_EQ(std::count(log->lines.begin(), log->lines.end(), "create Excel.Application"), 2);
}

} // namespace
} // namespace quarvex
