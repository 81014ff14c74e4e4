/*
 * Exercises the spreadsheet server the way a client does, through late-bound calls on Variants and
 * the toolkit functions such as SetCellValue and AddScatterChart. Each test begins with its own
 * application, one added workbook and that workbook's Sheet1. Charts are reached by adding a
 * shape, selecting it and asking the application for its active chart. Values the server refuses
 * are compared by their full message, while misuse of a member is compared by DispatchFault.
 */
#include "excel/automation_errors.h"
#include "excel/automation_object.h"
#include "excel/myexceltoolkit.h"
#include "excel/spreadsheet_server.h"

#include <gtest/gtest.h>

namespace quarvex {
namespace {

class SpreadsheetServerTest : public ::testing::Test {
protected:
    // The registry is destroyed on return, so the application must go on working without it. Every
    // call gives a separate application that has no workbook yet.
    Variant start(NumberFormat format = NumberFormat{"."}) {
        AutomationRegistry registry;
        registerSpreadsheetServer(registry, SpreadsheetServerSettings{format, {}, {}});
        return registry.create("Excel.Application");
    }

    // Runs before every test, so one workbook already exists when a test body adds another.
    void SetUp() override {
        application = start();
        sheet = application.get("Workbooks").call("Add").get("Sheets", {"Sheet1"});
    }

    Variant newChart() {
        const Variant shape = AddScatterChart(sheet, 96, 60, 300, 450);
        // ActiveChart is empty until a chart shape has been selected, so without this step the
        // helper would return an empty value.
        shape.perform("Select");
        return application.get("ActiveChart");
    }

    // Returns the message of the EOleException that call raises, or "no error" when it finishes.
    // An exception of another type passes through and fails the test.
    template <class Call> static std::string refusal(Call call) {
        try {
            call();
        } catch (const EOleException& error) {
            return error.message();
        }
        return "no error";
    }

    Variant application;
    Variant sheet;
};

TEST_F(SpreadsheetServerTest, ANewWorkbookHasSheet1AndNoOther) {
    const Variant book = application.get("WorkBooks").call("Add");
    EXPECT_EQ(book.get("Sheets").get("Count").toInt32(), 1);
    // Asking for "sheet1" finds the sheet regardless of case, yet Name gives the sheet's own
    // spelling.
    EXPECT_EQ(book.get("Sheets", {"sheet1"}).get("Name").toText(), "Sheet1");
    EXPECT_EQ(refusal([&] { book.get("Sheets", {"Sheet2"}); }), "The workbook has no sheet named \"Sheet2\"");
}

TEST_F(SpreadsheetServerTest, CellsAreOneBasedWithinTheSheet) {
    const struct {
        std::int32_t row, column;
        // The limits are inclusive: row 1048576 and column 16384 are the last ones accepted, and
        // one more in either direction is refused, as is index 0.
        bool accepted;
    } cases[] = {{1, 1, true},  {1048576, 16384, true}, {0, 1, false},
                 {1, 0, false}, {1048577, 1, false},    {1, 16385, false}};
    for (const auto& c : cases) {
        const std::string outcome = refusal([&] { sheet.get("Cells", {c.row, c.column}); });
        EXPECT_EQ(outcome == "no error", c.accepted) << c.row << ", " << c.column << ": " << outcome;
    }
}

TEST_F(SpreadsheetServerTest, ATextThatReadsAsANumberIsStoredAsANumber) {
    // With a comma as the decimal separator "1,5" becomes a number and "1.5" stays text, so the
    // format given at the start decides and not the C++ locale.
    const Variant commaApplication = start(NumberFormat{","});
    const Variant commaSheet = commaApplication.get("Workbooks").call("Add").get("Sheets", {1});
    const struct {
        const char* text;
        VarType type;
    } cases[] = {{"1,5", VarType::R8},     {"-2E-5", VarType::R8}, {"1.5", VarType::Text},
                 {"Line4", VarType::Text}, {" 12 ", VarType::R8},  {"INF", VarType::Text}};
    for (const auto& c : cases) {
        // Every case writes the same cell, so each write must also replace the type left by the
        // one before.
        SetCellValue(commaSheet, 2, 1, c.text);
        EXPECT_EQ(commaSheet.get("Cells", {2, 1}).get("Value").type(), c.type) << c.text;
    }
    SetCellValue(commaSheet, 2, 1, "1,5");
    EXPECT_EQ(commaSheet.get("Cells", {2, 1}).get("Value").toDouble(), 1.5);
}

TEST_F(SpreadsheetServerTest, AnEmptyTextEmptiesTheCell) {
    // The cell is filled first so that the empty result comes from the second write and not from a
    // cell never touched.
    SetCellValue(sheet, 3, 3, "7");
    SetCellValue(sheet, 3, 3, "");
    EXPECT_TRUE(sheet.get("Cells", {3, 3}).get("Value").isEmpty());
}

TEST_F(SpreadsheetServerTest, CellsLieOnTheStandardGrid) {
    // The expected points follow from columns 48 points wide and rows 15 high: column 3 starts at
    // 2 * 48 = 96, row 5 at 4 * 15 = 60, and row 32767 at 32766 * 15 = 491490.
    EXPECT_EQ(GetCellLeft(sheet, 5, 3), 96);
    EXPECT_EQ(GetCellTop(sheet, 5, 3), 60);
    EXPECT_EQ(GetCellLeft(sheet, 1, 1), 0);
    EXPECT_EQ(GetCellTop(sheet, 32767, 1), 491490);
}

TEST_F(SpreadsheetServerTest, SelectingAChartShapeMakesItsChartActive) {
    EXPECT_TRUE(application.get("ActiveChart").isEmpty());
    const Variant chart = newChart();
    EXPECT_EQ(chart.call("SeriesCollection").get("Count").toInt32(), 0);
    const Variant series = chart.call("SeriesCollection").call("NewSeries");
    EXPECT_EQ(series.get("Name").toText(), "Series1");
    // The series was added through the first chart value, so a count of 1 here shows that
    // ActiveChart hands out the same chart and not a new one.
    EXPECT_EQ(application.get("ActiveChart").call("SeriesCollection").get("Count").toInt32(), 1);
}

TEST_F(SpreadsheetServerTest, OnlyScatterChartsAreMade) {
    EXPECT_EQ(refusal([&] {
                  sheet.get("Shapes").call("AddChart2", {240, 51});
              }),
              "AddChart2: this server makes scatter charts only (types -4169 and 72 to 75), not type 51");
}

TEST_F(SpreadsheetServerTest, MarkerStylesAndSizesOutsideTheKnownOnesAreRefused) {
    const Variant series = newChart().call("SeriesCollection").call("NewSeries");
    for (const std::int32_t style : {1, 2, 3, 5, 8, 9, -4105, -4115, -4118, -4142, -4147, -4168})
        EXPECT_EQ(refusal([&] { series.put("MarkerStyle", style); }), "no error") << style;
    // 4, 6 and 7 lie between accepted styles, so a plain check for 1 to 9 would let them through;
    // the server has to compare against the single values.
    for (const std::int32_t style : {0, 4, 6, 7, 10, -1})
        EXPECT_EQ(refusal([&] { series.put("MarkerStyle", style); }),
                  "MarkerStyle: " + std::to_string(style) + " is not a marker style");
    // Both ends of the size range are accepted; the next loop tries the values just outside, 1 and
    // 73.
    for (const std::int32_t size : {2, 72})
        EXPECT_EQ(refusal([&] { series.put("MarkerSize", size); }), "no error") << size;
    for (const std::int32_t size : {1, 73, 0, -4})
        EXPECT_EQ(refusal([&] { series.put("MarkerSize", size); }),
                  "MarkerSize: " + std::to_string(size) + " is outside 2 to 72");
}

TEST_F(SpreadsheetServerTest, SeriesRangesMustReferToASheetOfTheWorkbook) {
    // The same series takes every put below, and each refused text breaks a different rule: it is
    // no reference, names an unknown sheet, spans both rows and columns, or covers two cells where
    // a name needs one.
    const Variant series = newChart().call("SeriesCollection").call("NewSeries");
    EXPECT_EQ(refusal([&] { SetSeriesData(series, "=Sheet1!$B$1", "=Sheet1!$A$2:$A$5", "=Sheet1!$B$2:$B$5"); }),
              "no error");
    EXPECT_EQ(refusal([&] { series.put("Values", "1,2,3"); }),
              "Values: \"1,2,3\" is not a reference such as =Sheet1!$A$2:$A$10");
    EXPECT_EQ(refusal([&] { series.put("XValues", "=Data!$A$2:$A$5"); }),
              "XValues: the workbook has no sheet named \"Data\"");
    EXPECT_EQ(refusal([&] { series.put("Values", "=Sheet1!$A$2:$B$5"); }),
              "Values: the values lie in one row or one column");
    EXPECT_EQ(refusal([&] { series.put("Name", "=Sheet1!$B$1:$B$2"); }),
              "Name: a series name refers to one cell, not to \"=Sheet1!$B$1:$B$2\"");
}

TEST_F(SpreadsheetServerTest, TitlesAndTheLegendExistOnlyOnceShown) {
    const Variant chart = newChart();
    EXPECT_FALSE(chart.get("HasTitle").toBool());
    EXPECT_EQ(refusal([&] { chart.get("ChartTitle"); }),
              "The chart has no title to get: switch it on with HasTitle first");
    EXPECT_EQ(refusal([&] { chart.get("Legend"); }), "The chart has no legend to get: show it first");
    EXPECT_EQ(refusal([&] {
                  chart.call("Axes", {1, 1}).get("AxisTitle");
              }),
              "The axis has no title to get: show it first");
    chart.put("HasTitle", true);
    // Switching HasTitle on creates the title with a default text, so it can be read before
    // anything is put into it.
    EXPECT_EQ(chart.get("ChartTitle").get("Text").toText(), "Chart Title");
    // Element 101 brings up the legend; the get on the next line would otherwise be refused as it
    // was above.
    chart.call("SetElement", {101});
    chart.get("Legend").put("IncludeInLayout", false);
    EXPECT_FALSE(chart.get("Legend").get("IncludeInLayout").toBool());
    // The same axis refused its title a few lines earlier, so SetXAxisTitle must show the title
    // before it sets the text.
    SetXAxisTitle(chart, "Displacement");
    EXPECT_EQ(chart.call("Axes", {1, 1}).get("AxisTitle").get("Text").toText(), "Displacement");
}

TEST_F(SpreadsheetServerTest, FormatValuesOutsideTheirRangesAreRefused) {
    const Variant chart = newChart();
    const Variant axisFormat = chart.call("Axes", {2, 1}).get("Format");
    // Element 307 shows the title of axis type 2. Without it the font size case below would stop
    // at the missing title and never reach the size check.
    chart.call("SetElement", {307});
    EXPECT_EQ(refusal([&] {
                  chart.call("Axes", {2, 1}).get("AxisTitle").get("Font").put("Size", 0);
              }),
              "Size: a font size lies between 1 and 409 points");
    EXPECT_EQ(refusal([&] {
                  chart.call("Axes", {1, 1}).put("MajorTickMark", 1);
              }),
              "MajorTickMark: 1 is not a tick mark");
    EXPECT_EQ(refusal([&] { chart.call("Axes", {3, 1}); }), "Axes: a scatter chart has axis types 1 and 2, not 3");
    EXPECT_EQ(refusal([&] { chart.call("SetElement", {205}); }),
              "SetElement: this server does not know the element 205");
    EXPECT_EQ(refusal([&] {
                  sheet.get("Shapes").call("AddChart2", {240, 72}).put("Width", -300);
              }),
              "The shape's Width must be a number of points not below 0");
    // The format was fetched before the changes above and still answers: an axis has a Format, but
    // one without a fill.
    EXPECT_EQ(refusal([&] { axisFormat.get("Fill"); }), "This chart element has no fill");
}

TEST_F(SpreadsheetServerTest, AnUnknownMemberIsASystemErrorNamingIt) {
    try {
        sheet.get("Celss", {1, 1});
        FAIL() << "no error";
    } catch (const EOleSysError& error) {
        EXPECT_EQ(error.fault(), DispatchFault::UnknownName);
        // Only the quoted name is looked for, so the rest of the message may change freely.
        EXPECT_NE(error.message().find("\"Celss\""), std::string::npos) << error.message();
    }
}

TEST_F(SpreadsheetServerTest, AMemberUsedInTheWrongFormOrWithWrongArgumentsIsASystemError) {
    // Each case makes one mistake: a put to Cells, a call of Shapes, one index where Cells needs
    // two, and a text as row. The last has the right number of arguments, so the type is what gets
    // refused.
    const struct {
        std::function<void()> call;
        DispatchFault fault;
    } cases[] = {
        {[&] { sheet.put("Cells", 1); }, DispatchFault::WrongForm},
        {[&] { sheet.call("Shapes"); }, DispatchFault::WrongForm},
        {[&] { sheet.get("Cells", {1}); }, DispatchFault::BadArgumentCount},
        {[&] {
             sheet.get("Cells", {"A", 1});
         },
         DispatchFault::TypeMismatch},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const EOleSysError& error) {
            EXPECT_EQ(error.fault(), c.fault) << error.message();
        }
    }
}

TEST_F(SpreadsheetServerTest, MemberNamesIgnoreCase) {
    // The count of 1 is the workbook that SetUp added.
    EXPECT_EQ(application.get("WORKBOOKS").get("count").toInt32(), 1);
}

TEST_F(SpreadsheetServerTest, TheLatestWorkbookIsTheOneAddedLast) {
    application.get("Workbooks").call("Add");
    // SetUp added the first workbook, so the one added here is the second and bears the name
    // Book2.
    EXPECT_EQ(latestWorkbook(application).name, "Book2");
    // A fresh application has no workbook to return, and the number 5 is no application; both must
    // throw instead of giving an empty result.
    EXPECT_THROW(latestWorkbook(start()), Exception);
    EXPECT_THROW(latestWorkbook(Variant(5)), Exception);
}

} // namespace
} // namespace quarvex
