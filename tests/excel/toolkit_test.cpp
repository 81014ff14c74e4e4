/*
 * Checks the toolkit's cell addresses as plain strings and its cell and chart routines by the
 * automation calls they make. A routine gets a RecordingObject wrapped in a Variant; that object
 * and the objects reached through it write their calls to one CallLog, which the test then
 * compares with the expected lines. Argument types are part of each line, so an I2 in place of an
 * I4 fails just as a wrong value does. Each test makes its own log, so no calls carry over.
 */
#include "excel/myexceltoolkit.h"
#include "excel/recording_server.h"

#include <gtest/gtest.h>

#include <functional>

namespace quarvex {
namespace {

using testing_support::CallLog;
using testing_support::RecordingObject;
using Lines = std::vector<std::string>;

// There is no zero digit in this numbering: Z is 26, and 27 is AA, that is 1 * 26 + 1. ZZ is 26 *
// 26 + 26 = 702, so 703 needs a third letter, and XFD is 24 * 676 + 6 * 26 + 4 = 16384. Column 0
// gives no letters and -1 gives "?"; neither is an error.
TEST(CellAddress, ColumnLettersAreBijectiveBase26) {
    const struct {
        std::int32_t column;
        const char* letters;
    } cases[] = {{1, "A"},    {26, "Z"},    {27, "AA"},     {52, "AZ"}, {53, "BA"},
                 {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}, {0, ""},    {-1, "?"}};
    // The row stays 7 and the mark empty, so the address is the letters and "7", and for column 0
    // just "7".
    for (const auto& c : cases)
        EXPECT_EQ(CellAddress(7, c.column, ""), std::string(c.letters) + "7") << c.column;
}

// The mark is put before the letters and again before the row, whatever its length. Column 0 drops
// the letters but keeps both marks, hence "$$5". Rows are printed as they come, also 0, -4 and
// 32768, which is beyond 16 bits.
TEST(CellAddress, MarkRowAndColumnMakeTheAddress) {
    const struct {
        std::int32_t row;
        std::int32_t column;
        const char* mark;
        const char* address;
    } cases[] = {{2, 1, "$", "$A$2"}, {41, 2, "$", "$B$41"}, {3, 27, "", "AA3"},           {5, 0, "$", "$$5"},
                 {0, 1, "$", "$A$0"}, {-4, 1, "$", "$A$-4"}, {32768, 18, "$", "$R$32768"}, {1, 1, "##", "##A##1"}};
    for (const auto& c : cases)
        EXPECT_EQ(CellAddress(c.row, c.column, c.mark), c.address);
}

// Each routine on recording objects, with the calls it must make in order and with these types.
struct RoutineCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    const char* kind; // of the object passed in
    // May hold checks of its own on what the routine returns, as the GetCellLeft row does.
    std::function<void(const Variant&)> run;
    // The whole log after run, including calls that run makes itself before the routine.
    Lines calls;
};

class ToolkitCalls : public ::testing::TestWithParam<RoutineCase> {};

// Compares the full list, so an extra, missing or swapped call fails as well as a wrong one.
TEST_P(ToolkitCalls, MakeTheirCallsInOrderWithTheirTypes) {
    const auto log = std::make_shared<CallLog>();
    const Variant target(std::shared_ptr<AutomationObject>(std::make_shared<RecordingObject>(log, GetParam().kind)));
    GetParam().run(target);
    EXPECT_EQ(log->lines, GetParam().calls);
}

// Writing a cell passes row and column as I2, reading a position passes them as I4. Shown and
// hidden lines are separate rows because only a shown line goes on to its colour. Colours are
// packed as red + 256 * green + 65536 * blue: 255, 128, 0 gives 255 + 32768 = 33023. Marker style
// -4142 ends the routine before the size, so the 9 is never sent.
const RoutineCase kRoutines[] = {
    {"SetCellValue",
     "Worksheet",
     [](const Variant& sheet) { SetCellValue(sheet, 32767, 2, "1.5"); },
     {"Worksheet.get Cells(I2 32767, I2 2)", "Range.put Value = Text \"1.5\""}},
    {"SetCellValueEmpty",
     "Worksheet",
     [](const Variant& sheet) { SetCellValue(sheet, 1, 1, ""); },
     {"Worksheet.get Cells(I2 1, I2 1)", "Range.put Value = Text \"\""}},
    {"GetCellLeft",
     "Worksheet",
     [](const Variant& sheet) { EXPECT_EQ(GetCellLeft(sheet, 5, 3), 96); },
     {"Worksheet.get Cells(I4 5, I4 3)", "Range.get Left()"}},
    {"GetCellTop",
     "Worksheet",
     [](const Variant& sheet) { EXPECT_EQ(GetCellTop(sheet, 5, 3), 60); },
     {"Worksheet.get Cells(I4 5, I4 3)", "Range.get Top()"}},
    {"AddScatterChart",
     "Worksheet",
     [](const Variant& sheet) { EXPECT_EQ(AddScatterChart(sheet, 96, 60, 300, 450).type(), VarType::Object); },
     {"Worksheet.get Shapes()", "Shapes.call AddChart2(I4 240, I4 74)", "Shape.put Left = I4 96",
      "Shape.put Top = I4 60", "Shape.put Width = I4 300", "Shape.put Height = I4 450"}},
    {"SetChartHasTitle",
     "Chart",
     [](const Variant& chart) { SetChartHasTitle(chart, false); },
     {"Chart.put HasTitle = Bool false"}},
    {"SetChartTitleWithoutTitle",
     "Chart",
     [](const Variant& chart) { SetChartTitle(chart, "Graph Title"); },
     {"Chart.get HasTitle()"}},
    {"SetChartTitleWithTitle",
     "Chart",
     [](const Variant& chart) {
         // SetChartTitle reads HasTitle and writes the text only when it is true, so the title is
         // switched on first. Without this the log would end at the read, as in the row above.
         chart.put("HasTitle", true);
         SetChartTitle(chart, "Graph Title");
     },
     {"Chart.put HasTitle = Bool true", "Chart.get HasTitle()", "Chart.get ChartTitle()",
      "ChartTitle.put Text = Text \"Graph Title\""}},
    {"SetXAxisTitle",
     "Chart",
     [](const Variant& chart) { SetXAxisTitle(chart, ""); },
     {"Chart.call SetElement(I4 301)", "Chart.call Axes(I4 1, I4 1)", "Axis.get AxisTitle()",
      "AxisTitle.put Text = Text \"\""}},
    {"SetYAxisTitle",
     "Chart",
     [](const Variant& chart) { SetYAxisTitle(chart, "Load (kN)"); },
     {"Chart.call SetElement(I4 307)", "Chart.call Axes(I4 2, I4 1)", "Axis.get AxisTitle()",
      "AxisTitle.put Text = Text \"Load (kN)\""}},
    {"SetXAxisCrossesAt",
     "Chart",
     [](const Variant& chart) { SetXAxisCrossesAt(chart, -10000); },
     {"Chart.call Axes(I4 1, I4 1)", "Axis.put CrossesAt = I4 -10000"}},
    {"SetYAxisCrossesAt",
     "Chart",
     [](const Variant& chart) { SetYAxisCrossesAt(chart, 12); },
     {"Chart.call Axes(I4 2, I4 1)", "Axis.put CrossesAt = I4 12"}},
    {"SetXAxisLineShown",
     "Chart",
     [](const Variant& chart) { SetXAxisLine(chart, true); },
     {"Chart.call Axes(I4 1, I4 1)", "Axis.get Format()", "Format.get Line()", "Line.put Visible = Bool true",
      "Line.get ForeColor()", "ForeColor.put ObjectThemeColor = I4 13"}},
    {"SetYAxisLineHidden",
     "Chart",
     [](const Variant& chart) { SetYAxisLine(chart, false); },
     {"Chart.call Axes(I4 2, I4 1)", "Axis.get Format()", "Format.get Line()", "Line.put Visible = Bool false"}},
    {"SetAxisMajorTickMark",
     "Chart",
     [](const Variant& chart) { SetAxisMajorTickMark(chart, 2, -4142); },
     {"Chart.call Axes(I4 2, I4 1)", "Axis.put MajorTickMark = I4 -4142"}},
    {"SetPlotAreaLineShown",
     "Chart",
     [](const Variant& chart) { SetPlotAreaLine(chart, true); },
     {"Chart.get PlotArea()", "PlotArea.get Format()", "Format.get Line()", "Line.put Visible = Bool true",
      "Line.get ForeColor()", "ForeColor.put ObjectThemeColor = I4 13"}},
    {"SetPlotAreaLineHidden",
     "Chart",
     [](const Variant& chart) { SetPlotAreaLine(chart, false); },
     {"Chart.get PlotArea()", "PlotArea.get Format()", "Format.get Line()", "Line.put Visible = Bool false"}},
    {"SetSeriesData",
     "Series",
     [](const Variant& series) { SetSeriesData(series, "=Sheet1!$B$1", "=Sheet1!$A$2:$A$5", "=Sheet1!$B$2:$B$5"); },
     {"Series.put Name = Text \"=Sheet1!$B$1\"", "Series.put XValues = Text \"=Sheet1!$A$2:$A$5\"",
      "Series.put Values = Text \"=Sheet1!$B$2:$B$5\""}},
    {"SetSeriesLineColor",
     "Series",
     [](const Variant& series) { SetSeriesLineColor(series, 255, 128, 0); },
     {"Series.get Format()", "Format.get Line()", "Line.put Visible = Bool true", "Line.get ForeColor()",
      "ForeColor.put RGB = UI4 33023"}},
    {"SetSeriesFillColor",
     "Series",
     [](const Variant& series) { SetSeriesFillColor(series, 65, 65, 65); },
     {"Series.get Format()", "Format.get Fill()", "Fill.put Visible = Bool true", "Fill.get ForeColor()",
      "ForeColor.put RGB = UI4 4276545"}},
    {"SetSeriesLineWeight",
     "Series",
     [](const Variant& series) { SetSeriesLineWeight(series, 0.5F); },
     {"Series.get Format()", "Format.get Line()", "Line.put Visible = Bool true", "Line.put Weight = R4 0.5"}},
    {"SetSeriesMarker",
     "Series",
     [](const Variant& series) { SetSeriesMarker(series, 8, 4); },
     {"Series.put MarkerStyle = I4 8", "Series.put MarkerSize = I4 4"}},
    {"SetSeriesMarkerNone",
     "Series",
     [](const Variant& series) { SetSeriesMarker(series, -4142, 9); },
     {"Series.put MarkerStyle = I4 -4142"}},
};

// Names each test after its table row instead of its index.
INSTANTIATE_TEST_SUITE_P(Toolkit, ToolkitCalls, ::testing::ValuesIn(kRoutines),
                         [](const auto& info) { return std::string(info.param.name); });

// Each component is cut to its low byte before packing: 256 becomes 0, -1 becomes 255, and a blue
// of 511 becomes 255. Without the cut, a green of 256 would spill into blue.
TEST(SeriesColour, OnlyTheLowByteOfEachComponentCounts) {
    const struct {
        std::int32_t red, green, blue;
        std::uint32_t packed;
    } cases[] = {{256, 0, 0, 0}, {-1, 0, 0, 255}, {255, 128, 0, 33023}, {0, 0, 511, 255u * 65536}, {1, 1, 1, 65793}};
    for (const auto& c : cases) {
        const auto log = std::make_shared<CallLog>();
        const Variant series(std::shared_ptr<AutomationObject>(std::make_shared<RecordingObject>(log, "Series")));
        SetSeriesLineColor(series, c.red, c.green, c.blue);
        // The colour is the routine's last call, so the last line is enough here.
        EXPECT_EQ(log->lines.back(), "ForeColor.put RGB = UI4 " + std::to_string(c.packed));
    }
}

// 96.5 must go down to 96 and 61.5 up to 62. Both values are needed: rounding halves up would give
// 97 for the first, and cutting them off would give 61 for the second.
TEST(CellPosition, HalfPointsRoundToEven) {
    const auto log = std::make_shared<CallLog>();
    const Variant sheet(
        std::shared_ptr<AutomationObject>(std::make_shared<RecordingObject>(log, "Worksheet", 96.5, 61.5)));
    EXPECT_EQ(GetCellLeft(sheet, 5, 3), 96);
    EXPECT_EQ(GetCellTop(sheet, 5, 3), 62);
}

} // namespace
} // namespace quarvex
