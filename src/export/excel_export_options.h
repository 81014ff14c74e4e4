#pragma once

#include "excel/variant.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace quarvex {

// How the spreadsheet export builds and formats its chart, and the application of the latest export.
// A new record holds zeros and empty texts until SetDefaultExportOptions. Texts are in the narrow
// encoding, as the dialog stores them.
struct ExcelExportOptions {
    Variant ExcelApp;             // empty until the first export
    std::int32_t ChartWidth = 0;  // points
    std::int32_t ChartHeight = 0; // points
    bool ShowLegend = false;
    bool LegendInLayout = false;
    bool ShowGraphTitle = false;
    std::string GraphTitle;
    bool ShowAxisLine = false;
    std::string XAxisPosition; // empty: the spreadsheet's own crossing; else a number
    std::string YAxisPosition;
    bool ShowAxisTitle = false;
    std::string XAxisTitle;
    std::string YAxisTitle;
    std::int32_t TickLabelFontSize = 0; // stored and shown; the export does not apply it
    std::int32_t AxisTitleFontSize = 0;
    std::int32_t LegendFontSize = 0;
    bool ShowPlotAreaLine = false;
    float LineWeight = 0.0F;          // points
    std::int32_t LineColorMode = 0;   // 0 the spreadsheet's colour, 1 the chart series' colour
    std::int32_t MarkerColorMode = 0; // the same for the marker fill
    bool ShowMarker = false;
    std::int32_t MarkerSize = 0;
    std::int32_t MarkerStyle = 0;    // the spreadsheet's marker style number, passed on unchanged
    std::int32_t CombinedOutput = 0; // 0 one spreadsheet series per chart series, else one combined
};

// The colour modes' item indexes.
inline constexpr std::int32_t kColorModeAuto = 0;
inline constexpr std::int32_t kColorModeSameAsPlotPanel = 1;

using ExportOptionValue = std::variant<std::int32_t, bool, double, std::string>;

// Every option but the application reference, under its field name and in the record's order: numbers
// as numbers (the line weight widened from single precision), flags as flags, texts in UTF-8.
std::vector<std::pair<std::string_view, ExportOptionValue>> exportOptionsView(const ExcelExportOptions& options);

} // namespace quarvex
