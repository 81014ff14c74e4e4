/*
 * Adds a scatter chart to a sheet and sets its titles, axes and lines through late-bound calls.
 * AddScatterChart returns the shape that frames the chart, while the setters take a chart. Two
 * helpers carry the shared steps: axis picks a primary axis by its type, and setLine switches a
 * line on or off for the axes and the plot area alike.
 */
#include "excel/myexceltoolkit.h"

#include "excel/object_model_constants.h"
#include "platform/ansi_text.h"

namespace quarvex {

using namespace excel;

namespace {

Variant axis(const Variant& chart, std::int32_t type) {
    return chart.call("Axes", {type, xlPrimary});
}

void setAxisTitle(const Variant& chart, std::int32_t element, std::int32_t axisType, const std::string& title) {
    // The title element is set first, then the text goes to the title of the axis chosen by
    // axisType, so element and axisType must name the same axis.
    chart.call("SetElement", {element});
    axis(chart, axisType).get("AxisTitle").put("Text", ansiToUtf8(title));
}

// Hidden lines keep their colour, so that showing them again later brings it back.
void setLine(const Variant& format, bool show) {
    // Copies of a reference share the object, so both writes below reach the same line.
    const Variant line = format.get("Line");
    line.put("Visible", show);
    if (show)
        line.get("ForeColor").put("ObjectThemeColor", msoThemeColorText1);
}

} // namespace

Variant AddScatterChart(const Variant& sheet, std::int32_t left, std::int32_t top, std::int32_t width,
                        std::int32_t height) {
    // Straight lines with markers, as the window draws the curve: a smoothed line swings past the
    // corners of the constructions, above the peak load.
    const Variant shape = sheet.get("Shapes").call("AddChart2", {kDefaultChartStyle, xlXYScatterLines});
    // AddChart2 is given only the style and the type, so the frame is placed afterwards.
    shape.put("Left", left);
    shape.put("Top", top);
    shape.put("Width", width);
    shape.put("Height", height);
    return shape;
}

void SetChartHasTitle(const Variant& chart, bool hasTitle) {
    chart.put("HasTitle", hasTitle);
}

void SetChartTitle(const Variant& chart, const std::string& title) {
    // Without a title the text is dropped, so SetChartHasTitle(chart, true) has to come before
    // this call.
    if (chart.get("HasTitle").toBool())
        chart.get("ChartTitle").put("Text", ansiToUtf8(title));
}

void SetXAxisTitle(const Variant& chart, const std::string& title) {
    setAxisTitle(chart, msoElementPrimaryCategoryAxisTitleAdjacentToAxis, xlCategory, title);
}

void SetYAxisTitle(const Variant& chart, const std::string& title) {
    setAxisTitle(chart, msoElementPrimaryValueAxisTitleAdjacentToAxis, xlValue, title);
}

void SetXAxisCrossesAt(const Variant& chart, std::int32_t value) {
    axis(chart, xlCategory).put("CrossesAt", value);
}

void SetYAxisCrossesAt(const Variant& chart, std::int32_t value) {
    axis(chart, xlValue).put("CrossesAt", value);
}

void SetXAxisLine(const Variant& chart, bool show) {
    setLine(axis(chart, xlCategory).get("Format"), show);
}

void SetYAxisLine(const Variant& chart, bool show) {
    setLine(axis(chart, xlValue).get("Format"), show);
}

void SetAxisMajorTickMark(const Variant& chart, std::int32_t axisType, std::int32_t tickMark) {
    axis(chart, axisType).put("MajorTickMark", tickMark);
}

void SetPlotAreaLine(const Variant& chart, bool show) {
    setLine(chart.get("PlotArea").get("Format"), show);
}

} // namespace quarvex
