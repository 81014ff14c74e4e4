/*
 * Moves the export options between their record and the values a dialog shows.
 * FillExportOptionControls turns numbers into text and stored values into list positions, and
 * UpdateExportOptions goes the other way, so a field changed in one has to be changed in the
 * other. Texts are UTF-8 in the controls and narrow in the record, and both directions need the
 * same NumberFormat for the line weight.
 */
#include "export/export_option_controls.h"

#include "platform/ansi_text.h"
#include "platform/checked_float.h"

#include <algorithm>
#include <limits>

namespace quarvex {

namespace {

// Blanks and control characters at both ends go.
std::string trimmed(std::string_view text) {
    // The cast matters where char is signed: the bytes of multibyte UTF-8 characters would be
    // negative there and count as blanks.
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

std::int32_t readInteger(const std::string& text) {
    return StrToInt(trimmed(text));
}

template <std::size_t N> std::int32_t itemIndex(const std::array<std::string_view, N>& items, std::string_view text) {
    // Compares the whole text exactly; -1 means that no item matches.
    const auto found = std::find(items.begin(), items.end(), text);
    return found == items.end() ? -1 : static_cast<std::int32_t>(found - items.begin());
}

template <std::size_t N> std::string itemText(const std::array<std::string_view, N>& items, std::int32_t index) {
    // An index of -1 or one past the end gives an empty text. The sign is tested before the cast,
    // which would turn -1 into a huge number.
    return index >= 0 && static_cast<std::size_t>(index) < N ? std::string(items[static_cast<std::size_t>(index)])
                                                             : std::string();
}

// A list shows no selection for an index it does not have.
std::int32_t listIndex(std::int32_t index, std::size_t items) {
    return index >= 0 && static_cast<std::size_t>(index) < items ? index : -1;
}

float toSingle(double value) {
    // Checked in double precision, before a cast that is undefined beyond the single range: 1e39
    // raises the overflow, 1e38 passes.
    if (std::fabs(value) > std::numeric_limits<float>::max())
        checked::raise(FloatingPointFault::Overflow);
    return static_cast<float>(value);
}

} // namespace

ExportOptionControls FillExportOptionControls(const ExcelExportOptions& options, const NumberFormat& format) {
    ExportOptionControls controls;
    controls.chartHeight = IntToStr(options.ChartHeight);
    controls.chartWidth = IntToStr(options.ChartWidth);
    controls.showLegend = options.ShowLegend;
    controls.legendInLayout = options.LegendInLayout;
    controls.lineWeight = FormatGeneral(static_cast<double>(options.LineWeight), format);
    controls.showMarker = options.ShowMarker;
    controls.markerSize = IntToStr(options.MarkerSize);
    // The style is found by its number written as text, not by its position: style 8 looks for the
    // item "8", and a number the list lacks gives -1.
    controls.markerStyle = itemIndex(kMarkerStyleItems, IntToStr(options.MarkerStyle));
    controls.showGraphTitle = options.ShowGraphTitle;
    controls.graphTitle = ansiToUtf8(options.GraphTitle);
    controls.tickLabelFontSize = IntToStr(options.TickLabelFontSize);
    controls.axisTitleFontSize = IntToStr(options.AxisTitleFontSize);
    controls.legendFontSize = IntToStr(options.LegendFontSize);
    controls.singleOutput = options.CombinedOutput == 0;
    controls.showAxisLine = options.ShowAxisLine;
    controls.xAxisPosition = ansiToUtf8(options.XAxisPosition);
    controls.yAxisPosition = ansiToUtf8(options.YAxisPosition);
    controls.showAxisTitle = options.ShowAxisTitle;
    controls.xAxisTitle = ansiToUtf8(options.XAxisTitle);
    controls.yAxisTitle = ansiToUtf8(options.YAxisTitle);
    controls.showPlotAreaLine = options.ShowPlotAreaLine;
    // Colour modes are item positions themselves, so only the range is checked.
    controls.lineColor = listIndex(options.LineColorMode, kColorModeItems.size());
    controls.markerColor = listIndex(options.MarkerColorMode, kColorModeItems.size());
    return controls;
}

void UpdateExportOptions(const ExportOptionControls& controls, ExcelExportOptions& options,
                         const NumberFormat& format) {
    options.ChartWidth = readInteger(controls.chartWidth);
    options.ChartHeight = readInteger(controls.chartHeight);
    options.ShowLegend = controls.showLegend;
    options.LegendInLayout = controls.legendInLayout;
    options.LineWeight = toSingle(StrToFloat(trimmed(controls.lineWeight), format));
    options.MarkerSize = readInteger(controls.markerSize);
    options.ShowMarker = controls.showMarker;
    // Reads the number back out of the selected item's text, the reverse of the lookup in
    // FillExportOptionControls.
    options.MarkerStyle = readInteger(itemText(kMarkerStyleItems, controls.markerStyle));
    options.TickLabelFontSize = readInteger(controls.tickLabelFontSize);
    options.AxisTitleFontSize = readInteger(controls.axisTitleFontSize);
    options.LegendFontSize = readInteger(controls.legendFontSize);
    options.ShowGraphTitle = controls.showGraphTitle;
    // The graph title loses its outer blanks, while the axis titles and positions are kept as
    // typed.
    options.GraphTitle = utf8ToAnsi(trimmed(controls.graphTitle));
    options.ShowAxisLine = controls.showAxisLine;
    options.XAxisPosition = utf8ToAnsi(controls.xAxisPosition);
    options.YAxisPosition = utf8ToAnsi(controls.yAxisPosition);
    options.ShowAxisTitle = controls.showAxisTitle;
    options.XAxisTitle = utf8ToAnsi(controls.xAxisTitle);
    options.YAxisTitle = utf8ToAnsi(controls.yAxisTitle);
    options.ShowPlotAreaLine = controls.showPlotAreaLine;
    options.LineColorMode = controls.lineColor;
    options.MarkerColorMode = controls.markerColor;
    // Another nonzero value in the record, such as 5, comes back as 1 after a round trip through
    // the controls.
    options.CombinedOutput = controls.singleOutput ? 0 : 1;
}

} // namespace quarvex
