#pragma once

#include "export/excel_export_options.h"
#include "platform/number_text.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quarvex {

// The items of the dialog's drop-down lists.
inline constexpr std::array<std::string_view, 7> kLineWeightItems = {"0", "0.25", "0.5", "0.75", "1", "1.25", "1.5"};
inline constexpr std::array<std::string_view, 2> kColorModeItems = {"Auto", "Same as Plot Panel"};
inline constexpr std::array<std::string_view, 9> kMarkerStyleItems = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
inline constexpr std::array<std::string_view, 9> kMarkerSizeItems = {"2", "3", "4", "5", "6", "7", "8", "9", "10"};

// What the "Export Options" dialog's controls hold, texts in UTF-8 as the widgets show them. An item
// index of -1 means no item is selected. The dialog shows these values and hands them back; the filling
// and the reading back are the functions below.
struct ExportOptionControls {
    // "Serie" group
    std::string lineWeight;        // cbb1, editable, items kLineWeightItems
    std::int32_t lineColor = -1;   // cbb4, kColorModeItems
    bool showMarker = false;       // chk1
    std::int32_t markerStyle = -1; // cbb2, kMarkerStyleItems
    std::string markerSize;        // cbb3, editable, items kMarkerSizeItems
    std::int32_t markerColor = -1; // cbb5, kColorModeItems
    // "Axis" group
    bool showAxisTitle = false;    // chk2
    std::string xAxisTitle;        // edt1
    std::string yAxisTitle;        // edt2
    std::string axisTitleFontSize; // edt9
    bool showAxisLine = false;     // chk6
    std::string xAxisPosition;     // edt6
    std::string yAxisPosition;     // edt7
    std::string tickLabelFontSize; // edt8
    // "Lengend" group
    bool showLegend = false;     // chk3
    bool legendInLayout = false; // chk4
    std::string legendFontSize;  // edt10
    // "Title" group
    bool showGraphTitle = false; // chk5
    std::string graphTitle;      // edt5
    // "Plot Area" group
    std::string chartHeight;       // edt3
    std::string chartWidth;        // edt4
    bool showPlotAreaLine = false; // chk7
    // "Export Mode" group: rb1 "Single Output" checked, else rb2 "Combined Output"
    bool singleOutput = true;
};

// The controls as the dialog opens on the record: integers in decimal, the line weight in the general
// form of its value widened from single precision, the marker style as the list item of that text.
ExportOptionControls FillExportOptionControls(const ExcelExportOptions& options, const NumberFormat& format);

// "Update": writes every control back into the record, in the dialog's order. A number text that does
// not read throws ConvertError and leaves that field and all after it as they were, the ones before it
// updated; a line weight beyond single precision throws FloatingPointError. The title loses surrounding
// blanks and control characters; the axis titles and positions are stored as typed.
void UpdateExportOptions(const ExportOptionControls& controls, ExcelExportOptions& options, const NumberFormat& format);

} // namespace quarvex
