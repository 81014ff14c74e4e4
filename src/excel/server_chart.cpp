/*
 * Answers an automation client's requests on a chart, its series, axes, titles, legend and plot
 * area. Each class lists its names in a table from members(); the method found there checks the
 * argument count and the value, then reads or writes the shared workbook model. Child objects are
 * made on demand and point into that same model, so a change through one shows through the others.
 * The code counts on refuse() not returning, and values are tested before they are stored, so a
 * refused one leaves the model as it was.
 */
#include "excel/server_objects.h"

#include "excel/object_model_constants.h"
#include "excel/range_reference_text.h"

#include <cmath>

namespace quarvex::excel {

namespace {

constexpr std::size_t kMaxSeriesPerChart = 255;
constexpr std::int32_t kMinMarkerSize = 2;
constexpr std::int32_t kMaxMarkerSize = 72;

// A title that is switched on anew shows its default text, as the spreadsheet program does; switched
// off, it forgets its text.
void showTitle(bool show, bool& hasTitle, std::string& text, const char* defaultText) {
    // Reads the old state, so it must come before the assignment at the end. With "Sales" set, a
    // second HasTitle = true keeps "Sales", while off and on again gives the default text.
    if (show && !hasTitle)
        text = defaultText;
    if (!show)
        text.clear();
    hasTitle = show;
}

// setMarkerStyle refuses whatever is not listed in these cases, so a new style has to be added
// here first.
bool isKnownMarkerStyle(std::int32_t style) {
    switch (style) {
    case xlMarkerStyleSquare:
    case xlMarkerStyleDiamond:
    case xlMarkerStyleTriangle:
    case xlMarkerStyleStar:
    case xlMarkerStyleCircle:
    case xlMarkerStylePlus:
    case xlMarkerStyleAutomatic:
    case xlMarkerStyleDash:
    case xlMarkerStyleDot:
    case xlMarkerStyleNone:
    case xlMarkerStylePicture:
    case xlMarkerStyleX:
        return true;
    default:
        return false;
    }
}

bool isKnownTickMark(std::int32_t mark) {
    return mark == xlTickMarkInside || mark == xlTickMarkOutside || mark == xlTickMarkCross || mark == xlTickMarkNone;
}

} // namespace

// Chart

std::span<const ChartObject::Member> ChartObject::members() {
    // The slots after the name are getter, setter and method; HasTitle can be read and set,
    // SetElement only called. The table is static because the returned span does not own it, and
    // it sits in a member function so that it may name private methods.
    static const Member table[] = {
        {"SeriesCollection", nullptr, nullptr, &ChartObject::seriesCollection},
        {"HasTitle", &ChartObject::hasTitle, &ChartObject::setHasTitle},
        {"ChartTitle", &ChartObject::chartTitle},
        {"HasLegend", &ChartObject::hasLegend, &ChartObject::setHasLegend},
        {"Legend", &ChartObject::legend},
        {"PlotArea", &ChartObject::plotArea},
        {"SetElement", nullptr, nullptr, &ChartObject::setElement},
        {"Axes", nullptr, nullptr, &ChartObject::axes},
    };
    return table;
}

// An index is passed straight on to Item, so SeriesCollection(2) gives the same series as
// SeriesCollection().Item(2).
Variant ChartObject::seriesCollection(const Arguments& arguments) {
    arguments.expect(0, 1);
    SeriesCollectionObject collection(book_, chart_);
    if (arguments.size() == 1)
        return collection.item(arguments);
    return makeObject<SeriesCollectionObject>(book_, chart_);
}

void ChartObject::setHasTitle(const Arguments& arguments, const Variant& value) {
    arguments.expect(0, 0);
    showTitle(value.toBool(), chart_->hasTitle, chart_->titleText, "Chart Title");
}

Variant ChartObject::chartTitle(const Arguments& arguments) {
    arguments.expect(0, 0);
    if (!chart_->hasTitle)
        refuse("The chart has no title to get: switch it on with HasTitle first");
    // Text and font are two fields of the chart; each pointer leads to one of them and shares
    // ownership of the whole chart, so edits reach the model.
    return makeObject<TitleObject>(partOf(chart_, chart_->titleText), partOf(chart_, chart_->titleFont));
}

void ChartObject::setHasLegend(const Arguments& arguments, const Variant& value) {
    arguments.expect(0, 0);
    // Only the flag changes; placement and font are kept for the next time the legend is shown.
    chart_->legend.visible = value.toBool();
}

Variant ChartObject::legend(const Arguments& arguments) {
    arguments.expect(0, 0);
    if (!chart_->legend.visible)
        refuse("The chart has no legend to get: show it first");
    return makeObject<LegendObject>(partOf(chart_, chart_->legend));
}

Variant ChartObject::plotArea(const Arguments& arguments) {
    arguments.expect(0, 0);
    return makeObject<PlotAreaObject>(chart_);
}

// One constant names both an element and its new state. The two title cases of a pair share a
// branch, where the comparison with the None constant yields the flag for showTitle: AboveChart
// differs from None, so the title is switched on.
Variant ChartObject::setElement(const Arguments& arguments) {
    arguments.expect(1, 1);
    const std::int32_t element = arguments.int32(0);
    switch (element) {
    case msoElementChartTitleNone:
    case msoElementChartTitleAboveChart:
        showTitle(element != msoElementChartTitleNone, chart_->hasTitle, chart_->titleText, "Chart Title");
        break;
    case msoElementLegendNone:
        chart_->legend.visible = false;
        break;
    case msoElementLegendRight:
    case msoElementLegendTop:
    case msoElementLegendLeft:
    case msoElementLegendBottom:
        chart_->legend.visible = true;
        // The element constant itself is the stored placement, so a reader must compare it with
        // the msoElementLegend constants.
        chart_->legend.placement = element;
        break;
    case msoElementPrimaryCategoryAxisTitleNone:
    case msoElementPrimaryCategoryAxisTitleAdjacentToAxis:
        showTitle(element != msoElementPrimaryCategoryAxisTitleNone, chart_->categoryAxis.hasTitle,
                  chart_->categoryAxis.titleText, "Axis Title");
        break;
    case msoElementPrimaryValueAxisTitleNone:
    case msoElementPrimaryValueAxisTitleAdjacentToAxis:
        showTitle(element != msoElementPrimaryValueAxisTitleNone, chart_->valueAxis.hasTitle,
                  chart_->valueAxis.titleText, "Axis Title");
        break;
    default:
        refuse("SetElement: this server does not know the element " + std::to_string(element));
    }
    return {};
}

// Axes(2) and Axes(2, 1) both give the value axis. Axes(2, 2) is refused for its group before the
// type is looked at.
Variant ChartObject::axes(const Arguments& arguments) {
    arguments.expect(1, 2);
    const std::int32_t type = arguments.int32(0);
    if (arguments.size() == 2 && arguments.int32(1) != xlPrimary)
        refuse("Axes: the chart has primary axes only (group 1)");
    if (type == xlCategory)
        return makeObject<AxisObject>(partOf(chart_, chart_->categoryAxis));
    if (type == xlValue)
        return makeObject<AxisObject>(partOf(chart_, chart_->valueAxis));
    refuse("Axes: a scatter chart has axis types 1 and 2, not " + std::to_string(type));
}

// Series

std::span<const SeriesCollectionObject::Member> SeriesCollectionObject::members() {
    // Item fills both the getter and the method slot, so a client may ask for it either way.
    static const Member table[] = {
        {"NewSeries", nullptr, nullptr, &SeriesCollectionObject::newSeries},
        {"Count", &SeriesCollectionObject::count},
        {"Item", &SeriesCollectionObject::item, nullptr, &SeriesCollectionObject::item},
    };
    return table;
}

Variant SeriesCollectionObject::newSeries(const Arguments& arguments) {
    arguments.expect(0, 0);
    if (chart_->series.size() >= kMaxSeriesPerChart)
        refuse("A chart holds at most " + std::to_string(kMaxSeriesPerChart) + " series");
    auto series = std::make_shared<ChartSeries>();
    // Numbered by position: with two series present, the new one is called "Series3".
    series->name.text = "Series" + std::to_string(chart_->series.size() + 1);
    // The chart takes a copy of the pointer and the returned object the original, so both share
    // one series. The push must come first, since the move below empties the variable.
    chart_->series.push_back(series);
    return makeObject<SeriesObject>(book_, std::move(series));
}

Variant SeriesCollectionObject::count(const Arguments& arguments) {
    arguments.expect(0, 0);
    return static_cast<std::int32_t>(chart_->series.size());
}

Variant SeriesCollectionObject::item(const Arguments& arguments) {
    arguments.expect(1, 1);
    const std::int32_t index = arguments.int32(0);
    // Clients count from 1, the vector from 0. Index 0 is not greater than the size, so only the
    // first test stops it from becoming a huge unsigned position. With three series, 1 to 3 pass.
    if (index < 1 || static_cast<std::size_t>(index) > chart_->series.size())
        refuse("The chart has no series number " + std::to_string(index));
    return makeObject<SeriesObject>(book_, chart_->series[static_cast<std::size_t>(index - 1)]);
}

std::span<const SeriesObject::Member> SeriesObject::members() {
    // XValues and Values have no getter: a client can set them but not read them back.
    static const Member table[] = {
        {"Name", &SeriesObject::name, &SeriesObject::setName},
        {"XValues", nullptr, &SeriesObject::setXValues},
        {"Values", nullptr, &SeriesObject::setValues},
        {"MarkerStyle", &SeriesObject::markerStyle, &SeriesObject::setMarkerStyle},
        {"MarkerSize", &SeriesObject::markerSize, &SeriesObject::setMarkerSize},
        {"Format", &SeriesObject::format},
    };
    return table;
}

// Parses the text, then looks up the named sheet in the workbook, so a reference to a missing
// sheet is refused when it is set. The parse test must come first because the lookup reads its
// result. The property name serves the messages only.
RangeReference SeriesObject::readReference(std::string_view property, const Variant& value) const {
    const std::string text = value.toText();
    const auto reference = parseRangeReference(text);
    if (!reference)
        refuse(std::string(property) + ": \"" + text + "\" is not a reference such as =Sheet1!$A$2:$A$10");
    if (!book_->sheet(reference->sheet))
        refuse(std::string(property) + ": the workbook has no sheet named \"" + reference->sheet + "\"");
    return *reference;
}

// A leading = makes the text a cell reference; other text is the name itself. "=Sheet1!$B$1" is
// stored with its reference, "=Sheet1!$B$1:$B$2" is refused because its rows differ, and "Sales"
// or an empty text is stored without a reference, which drops an earlier one.
void SeriesObject::setName(const Arguments& arguments, const Variant& value) {
    arguments.expect(0, 0);
    const std::string text = value.toText();
    if (!text.empty() && text.front() == '=') {
        const RangeReference reference = readReference("Name", value);
        if (reference.firstRow != reference.lastRow || reference.firstColumn != reference.lastColumn)
            refuse("Name: a series name refers to one cell, not to \"" + text + "\"");
        // The text is kept beside the reference because the Name getter returns it, not the
        // content of the cell.
        series_->name = SeriesName{text, reference};
        return;
    }
    series_->name = SeriesName{text, std::nullopt};
}

void SeriesObject::setXValues(const Arguments& arguments, const Variant& value) {
    arguments.expect(0, 0);
    RangeReference reference = readReference("XValues", value);
    // Refused only when rows and columns both differ: $A$2:$A$10 keeps one column and $A$2:$D$2
    // one row, so they pass, as does a single cell; $A$2:$B$10 does not.
    if (reference.firstRow != reference.lastRow && reference.firstColumn != reference.lastColumn)
        refuse("XValues: the values lie in one row or one column");
    series_->xValues = std::move(reference);
}

void SeriesObject::setValues(const Arguments& arguments, const Variant& value) {
    arguments.expect(0, 0);
    RangeReference reference = readReference("Values", value);
    // The same shape rule as for XValues. Neither setter looks at the other's range, so a client
    // may call them in either order.
    if (reference.firstRow != reference.lastRow && reference.firstColumn != reference.lastColumn)
        refuse("Values: the values lie in one row or one column");
    series_->values = std::move(reference);
}

Variant SeriesObject::markerStyle(const Arguments& arguments) {
    arguments.expect(0, 0);
    // An unset style is reported as automatic but not stored, so the model still tells "not set"
    // from "set to automatic".
    return series_->markerStyle.value_or(xlMarkerStyleAutomatic);
}

void SeriesObject::setMarkerStyle(const Arguments& arguments, const Variant& value) {
    arguments.expect(0, 0);
    const std::int32_t style = value.toInt32();
    if (!isKnownMarkerStyle(style))
        refuse("MarkerStyle: " + std::to_string(style) + " is not a marker style");
    series_->markerStyle = style;
}

Variant SeriesObject::markerSize(const Arguments& arguments) {
    arguments.expect(0, 0);
    // Reported while no size is set; it lies within the limits that the setter enforces.
    return series_->markerSize.value_or(5);
}

void SeriesObject::setMarkerSize(const Arguments& arguments, const Variant& value) {
    arguments.expect(0, 0);
    const std::int32_t size = value.toInt32();
    if (size < kMinMarkerSize || size > kMaxMarkerSize)
        refuse("MarkerSize: " + std::to_string(size) + " is outside " + std::to_string(kMinMarkerSize) + " to " +
               std::to_string(kMaxMarkerSize));
    series_->markerSize = size;
}

Variant SeriesObject::format(const Arguments& arguments) {
    arguments.expect(0, 0);
    return makeObject<FormatObject>(partOf(series_, series_->line), partOf(series_, series_->fill));
}

// Axis

std::span<const AxisObject::Member> AxisObject::members() {
    static const Member table[] = {
        {"HasTitle", &AxisObject::hasTitle, &AxisObject::setHasTitle},
        {"AxisTitle", &AxisObject::axisTitle},
        {"Format", &AxisObject::format},
        {"CrossesAt", &AxisObject::crossesAt, &AxisObject::setCrossesAt},
        {"MajorTickMark", &AxisObject::majorTickMark, &AxisObject::setMajorTickMark},
    };
    return table;
}

void AxisObject::setHasTitle(const Arguments& arguments, const Variant& value) {
    arguments.expect(0, 0);
    showTitle(value.toBool(), axis_->hasTitle, axis_->titleText, "Axis Title");
}

Variant AxisObject::axisTitle(const Arguments& arguments) {
    arguments.expect(0, 0);
    if (!axis_->hasTitle)
        refuse("The axis has no title to get: show it first");
    return makeObject<TitleObject>(partOf(axis_, axis_->titleText), partOf(axis_, axis_->titleFont));
}

Variant AxisObject::format(const Arguments& arguments) {
    arguments.expect(0, 0);
    // An axis passes a line but no fill; the null pointer makes FormatObject refuse a request for
    // Fill.
    return makeObject<FormatObject>(partOf(axis_, axis_->line), nullptr);
}

Variant AxisObject::crossesAt(const Arguments& arguments) {
    arguments.expect(0, 0);
    // Zero is only the reported value of an unset crossing; the model stays unset.
    return axis_->crossesAt.value_or(0.0);
}

void AxisObject::setCrossesAt(const Arguments& arguments, const Variant& value) {
    arguments.expect(0, 0);
    const double crossing = value.toDouble();
    // Turns away NaN and the infinities, which a double can hold but which give no place on an
    // axis.
    if (!std::isfinite(crossing))
        refuse("CrossesAt: the crossing must be a finite number");
    axis_->crossesAt = crossing;
}

Variant AxisObject::majorTickMark(const Arguments& arguments) {
    arguments.expect(0, 0);
    return axis_->majorTickMark.value_or(xlTickMarkOutside);
}

void AxisObject::setMajorTickMark(const Arguments& arguments, const Variant& value) {
    arguments.expect(0, 0);
    const std::int32_t mark = value.toInt32();
    if (!isKnownTickMark(mark))
        refuse("MajorTickMark: " + std::to_string(mark) + " is not a tick mark");
    axis_->majorTickMark = mark;
}

// Titles, legend, plot area

std::span<const TitleObject::Member> TitleObject::members() {
    static const Member table[] = {
        {"Text", &TitleObject::text, &TitleObject::setText},
        {"Font", &TitleObject::font},
    };
    return table;
}

// Writes through the pointer into the chart or axis that owns the title; whether the title shows
// is left alone.
void TitleObject::setText(const Arguments& arguments, const Variant& value) {
    arguments.expect(0, 0);
    *text_ = value.toText();
}

Variant TitleObject::font(const Arguments& arguments) {
    arguments.expect(0, 0);
    return makeObject<FontObject>(font_);
}

std::span<const LegendObject::Member> LegendObject::members() {
    static const Member table[] = {
        {"IncludeInLayout", &LegendObject::includeInLayout, &LegendObject::setIncludeInLayout},
        {"Font", &LegendObject::font},
    };
    return table;
}

void LegendObject::setIncludeInLayout(const Arguments& arguments, const Variant& value) {
    arguments.expect(0, 0);
    legend_->includeInLayout = value.toBool();
}

Variant LegendObject::font(const Arguments& arguments) {
    arguments.expect(0, 0);
    // legend_ already shares ownership of its chart, and a pointer made from it joins the same
    // ownership, so the font keeps the whole chart alive.
    return makeObject<FontObject>(partOf(legend_, legend_->font));
}

std::span<const PlotAreaObject::Member> PlotAreaObject::members() {
    static const Member table[] = {
        {"Format", &PlotAreaObject::format},
    };
    return table;
}

Variant PlotAreaObject::format(const Arguments& arguments) {
    arguments.expect(0, 0);
    // The plot area's line and fill are fields of the chart itself, which is why the object holds
    // the chart.
    return makeObject<FormatObject>(partOf(chart_, chart_->plotAreaLine), partOf(chart_, chart_->plotAreaFill));
}

} // namespace quarvex::excel
