/*
 * Checks how the export options travel between their record and the texts, check boxes and list
 * positions of the dialog. SetDefaultExportOptions fills the record, FillExportOptionControls
 * turns it into control values, and UpdateExportOptions reads those back one field after another.
 * Because the reading writes straight into the record, an exception leaves the earlier fields
 * changed, and several tests pin down exactly where it stops. exportOptionsView lists the record
 * as name and value pairs, which lets whole records be compared.
 */
#include "export/excel_export_options.h"
#include "export/export_option_controls.h"
#include "export/myexceloperation.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

namespace quarvex {
namespace {

using namespace std::string_literals;

// Numbers are written and read with a point as the decimal separator, so the text 0,5 below does
// not parse.
const NumberFormat kDot{"."};

class ExportOptionsTest : public ::testing::Test {
protected:
    ExportOptionsTest() { SetDefaultExportOptions(options); }

    // Built anew from the current record on each call, so calling it after an update shows what
    // the dialog would reopen with.
    ExportOptionControls opened() const { return FillExportOptionControls(options, kDot); }

    ExcelExportOptions options;
};

TEST_F(ExportOptionsTest, DefaultsLeaveTheMarkerColourModeAndEmptyTheApplication) {
    ExcelExportOptions fresh;
    // Both fields start from values other than the defaults, so that a field left alone can be
    // told from one that was reset.
    fresh.MarkerColorMode = 1;
    fresh.ExcelApp = Variant(3);
    SetDefaultExportOptions(fresh);
    EXPECT_EQ(fresh.MarkerColorMode, 1);
    EXPECT_TRUE(fresh.ExcelApp.isEmpty());
    EXPECT_EQ(fresh.ChartWidth, 300);
    EXPECT_EQ(fresh.ChartHeight, 450);
    EXPECT_EQ(fresh.LineWeight, 0.5F);
    EXPECT_EQ(fresh.MarkerStyle, 8);
    EXPECT_EQ(fresh.MarkerSize, 4);
    EXPECT_EQ(fresh.GraphTitle, "Graph Title");
}

TEST_F(ExportOptionsTest, TheDialogOpensOnTheDefaults) {
    const ExportOptionControls controls = opened();
    EXPECT_EQ(controls.chartWidth, "300");
    EXPECT_EQ(controls.chartHeight, "450");
    EXPECT_EQ(controls.xAxisPosition, "-10000");
    EXPECT_EQ(controls.yAxisPosition, "-10000");
    EXPECT_TRUE(controls.showAxisTitle);
    EXPECT_TRUE(controls.showAxisLine);
    EXPECT_TRUE(controls.showPlotAreaLine);
    EXPECT_TRUE(controls.showLegend);
    EXPECT_TRUE(controls.showMarker);
    EXPECT_FALSE(controls.legendInLayout);
    EXPECT_FALSE(controls.showGraphTitle);
    EXPECT_EQ(controls.lineWeight, "0.5");
    EXPECT_EQ(controls.markerSize, "4");
    // The list starts at style 1, so a style sits at the position one below its number.
    EXPECT_EQ(controls.markerStyle, 7); // the item "8"
    EXPECT_EQ(controls.lineColor, 0);
    EXPECT_EQ(controls.markerColor, 0);
    // The button is the inverse of the record's field: clearing it stores CombinedOutput as 1.
    EXPECT_TRUE(controls.singleOutput);
    EXPECT_EQ(controls.tickLabelFontSize, "10");
}

TEST_F(ExportOptionsTest, UpdateWithoutChangesKeepsTheRecord) {
    UpdateExportOptions(opened(), options, kDot);
    // The comparison goes through the view, which leaves out the application. The expected side is
    // a second record filled with the defaults, so this covers the way into text and back for the
    // other fields.
    EXPECT_EQ(exportOptionsView(options), [] {
        ExcelExportOptions defaults;
        SetDefaultExportOptions(defaults);
        return exportOptionsView(defaults);
    }());
}

// A failing text stops "Update" there: the fields before it are stored, it and the ones after are not.
TEST_F(ExportOptionsTest, AnUnreadableNumberStopsUpdateAtItsField) {
    // The spoiling functions capture nothing, so they convert to plain function pointers. The
    // integer messages put a second pair of quotes around the text, the floating point one does
    // not, and the latter quotes the text with its outer spaces removed.
    const struct {
        const char* name;
        void (*spoil)(ExportOptionControls&);
        const char* message;
        // The line weight is read after the legend box and before the marker size, hence 2. The
        // axis font is read after the tick label font and before the graph title box, hence 4.
        int fieldsStored; // of the ones the changes below touch, in the dialog's order
    } cases[] = {
        {"width", [](ExportOptionControls& c) { c.chartWidth = ""; }, "'''' is not a valid integer value", 0},
        {"line weight", [](ExportOptionControls& c) { c.lineWeight = " 0,5 "; },
         "'0,5' is not a valid floating point value", 2},
        {"axis font", [](ExportOptionControls& c) { c.axisTitleFontSize = "1O"; },
         "''1O'' is not a valid integer value", 4},
    };
    for (const auto& c : cases) {
        // The case before has left some fields stored, so each case starts from the defaults
        // again.
        SetDefaultExportOptions(options);
        ExportOptionControls controls = opened();
        // These six values differ from the defaults, so a stored field can be recognised by its
        // value alone.
        controls.chartWidth = "400"s;      // 1
        controls.showLegend = false;       // 2
        controls.markerSize = "6"s;        // 3
        controls.tickLabelFontSize = "8"s; // 4
        controls.showGraphTitle = true;    // 5
        controls.singleOutput = false;     // 6
        // Applied after the changes because the first case has to replace the width 400 with the
        // empty text.
        c.spoil(controls);
        try {
            UpdateExportOptions(controls, options, kDot);
            ADD_FAILURE() << c.name;
        } catch (const ConvertError& error) {
            EXPECT_EQ(error.message(), c.message) << c.name;
        }
        const bool stored[] = {options.ChartWidth == 400,      !options.ShowLegend,    options.MarkerSize == 6,
                               options.TickLabelFontSize == 8, options.ShowGraphTitle, options.CombinedOutput == 1};
        // The stored fields must form an unbroken run from the start. With 2 expected, fields 1
        // and 2 are new while 3 to 6 still hold their defaults.
        for (int field = 0; field < 6; ++field)
            EXPECT_EQ(stored[field], field < c.fieldsStored) << c.name << " field " << field + 1;
    }
}

TEST_F(ExportOptionsTest, NoRangeIsCheckedAndAWeightIsStoredInSinglePrecision) {
    ExportOptionControls controls = opened();
    // Spaces around an integer are accepted, and the negative width goes into the record as it is.
    controls.chartWidth = " -5 ";
    controls.legendFontSize = "0";
    controls.lineWeight = "0.3";
    controls.markerStyle = 2;
    UpdateExportOptions(controls, options, kDot);
    EXPECT_EQ(options.ChartWidth, -5);
    EXPECT_EQ(options.LegendFontSize, 0);
    EXPECT_EQ(options.MarkerStyle, 3);
    const ExportOptionControls reopened = opened();
    // 0.3 has no exact single precision form; the stored value, shown to 15 digits, is what the
    // user sees on reopening.
    EXPECT_EQ(reopened.lineWeight, "0.300000011920929");
    EXPECT_EQ(reopened.markerStyle, 2);
    // The weights offered in the list must come back as the same text, or the reopened dialog
    // would show a number that is not in its list.
    for (const std::string_view weight : kLineWeightItems) {
        controls.lineWeight = std::string(weight);
        UpdateExportOptions(controls, options, kDot);
        EXPECT_EQ(opened().lineWeight, weight);
    }
}

TEST_F(ExportOptionsTest, AWeightBeyondSinglePrecisionOverflows) {
    ExportOptionControls controls = opened();
    // This is a valid double but exceeds the largest float, about 3.4E38, so it parses and then
    // fails on being narrowed. The record keeps its old weight.
    controls.lineWeight = "1E39";
    EXPECT_THROW(UpdateExportOptions(controls, options, kDot), FloatingPointError);
    EXPECT_EQ(options.LineWeight, 0.5F);
}

TEST_F(ExportOptionsTest, OnlyTheTitleIsTrimmed) {
    ExportOptionControls controls = opened();
    controls.graphTitle = " \tSpecimen 3 \r\n";
    controls.xAxisTitle = " Disp ";
    // Spaces alone are kept and not reduced to an empty text. The difference matters, as the
    // export drops an axis crossing when its position is empty.
    controls.yAxisPosition = "   ";
    UpdateExportOptions(controls, options, kDot);
    EXPECT_EQ(options.GraphTitle, "Specimen 3");
    EXPECT_EQ(options.XAxisTitle, " Disp ");
    EXPECT_EQ(options.YAxisPosition, "   ");
}

TEST_F(ExportOptionsTest, AStyleOutsideTheListShowsNoItemAndThenFailsToRead) {
    options.MarkerStyle = -4142;
    ExportOptionControls controls = opened();
    // With no item selected there is no text to read a style from, so the update throws and the
    // style in the record survives.
    EXPECT_EQ(controls.markerStyle, -1);
    EXPECT_THROW(UpdateExportOptions(controls, options, kDot), ConvertError);
    EXPECT_EQ(options.MarkerStyle, -4142);
}

TEST_F(ExportOptionsTest, TheViewNamesEveryFieldButTheApplicationInOrder) {
    const auto view = exportOptionsView(options);
    std::vector<std::string_view> names;
    for (const auto& [name, value] : view)
        names.push_back(name);
    const std::vector<std::string_view> expected = {
        "ChartWidth",       "ChartHeight",  "ShowLegend",        "LegendInLayout",    "ShowGraphTitle",
        "GraphTitle",       "ShowAxisLine", "XAxisPosition",     "YAxisPosition",     "ShowAxisTitle",
        "XAxisTitle",       "YAxisTitle",   "TickLabelFontSize", "AxisTitleFontSize", "LegendFontSize",
        "ShowPlotAreaLine", "LineWeight",   "LineColorMode",     "MarkerColorMode",   "ShowMarker",
        "MarkerSize",       "MarkerStyle",  "CombinedOutput"};
    EXPECT_EQ(names, expected);
    // Position 16 is LineWeight, a float in the record that the view holds as a double; 0.5 is
    // exact in both.
    EXPECT_EQ(std::get<double>(view[16].second), 0.5);
    EXPECT_EQ(std::get<std::string>(view[7].second), "-10000");
    EXPECT_EQ(std::get<bool>(view[2].second), true);
}

} // namespace
} // namespace quarvex
