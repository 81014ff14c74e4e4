/*
 * Turns an options record into a list of named values, converting its narrow texts to UTF-8 on the
 * way.
 */
#include "export/excel_export_options.h"

#include "platform/ansi_text.h"

namespace quarvex {

// The pairs are written out by hand, so a new option appears only once it is added here, at its
// place in the record. The names are literals and the values copies, so the list stays valid after
// the record is gone. The line weight is cast because the value type has no single-precision
// alternative.
std::vector<std::pair<std::string_view, ExportOptionValue>> exportOptionsView(const ExcelExportOptions& options) {
    return {
        {"ChartWidth", options.ChartWidth},
        {"ChartHeight", options.ChartHeight},
        {"ShowLegend", options.ShowLegend},
        {"LegendInLayout", options.LegendInLayout},
        {"ShowGraphTitle", options.ShowGraphTitle},
        {"GraphTitle", ansiToUtf8(options.GraphTitle)},
        {"ShowAxisLine", options.ShowAxisLine},
        {"XAxisPosition", ansiToUtf8(options.XAxisPosition)},
        {"YAxisPosition", ansiToUtf8(options.YAxisPosition)},
        {"ShowAxisTitle", options.ShowAxisTitle},
        {"XAxisTitle", ansiToUtf8(options.XAxisTitle)},
        {"YAxisTitle", ansiToUtf8(options.YAxisTitle)},
        {"TickLabelFontSize", options.TickLabelFontSize},
        {"AxisTitleFontSize", options.AxisTitleFontSize},
        {"LegendFontSize", options.LegendFontSize},
        {"ShowPlotAreaLine", options.ShowPlotAreaLine},
        {"LineWeight", static_cast<double>(options.LineWeight)},
        {"LineColorMode", options.LineColorMode},
        {"MarkerColorMode", options.MarkerColorMode},
        {"ShowMarker", options.ShowMarker},
        {"MarkerSize", options.MarkerSize},
        {"MarkerStyle", options.MarkerStyle},
        {"CombinedOutput", options.CombinedOutput},
    };
}

} // namespace quarvex
