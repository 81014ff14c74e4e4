/*
 * Declares the tree of objects that an automation client walks, from the application through
 * workbooks, sheets and shapes down to a chart and its formats. Each class derives from
 * DispatchObject with itself as the template argument and supplies a static members() table that
 * ties names to its private methods. The classes from the application to the shape carry the
 * shared ApplicationState along with their own part. From the chart down that state is dropped:
 * the chart and series classes keep the workbook, the others just the part they work on.
 */
#pragma once

// The objects of the spreadsheet server. Each is a light view on a part of the workbook model and
// shares ownership of that part, so a reference stays valid as long as its client holds it.

#include "excel/dispatch_object.h"
#include "excel/spreadsheet_server.h"
#include "excel/workbook_model.h"

#include <memory>
#include <span>
#include <vector>

namespace quarvex::excel {

// Shared by the application object and the objects down to the shapes, so a change made through
// one is seen by the rest.
struct ApplicationState {
    SpreadsheetServerSettings settings;
    bool visible = false;
    std::vector<std::shared_ptr<Workbook>> workbooks;
    // A count from the front of the list: with 2 shown out of 3, the entry at index 2 is still to
    // come. New workbooks therefore belong at the end; inserting or removing among the first ones
    // would shift the count onto the wrong books.
    std::size_t workbooksShown = 0; // the first ones were handed to the desktop already
    // Kept beside the chart because a ChartObject is built from both a workbook and a chart.
    std::shared_ptr<Workbook> activeChartBook;
    std::shared_ptr<Chart> activeChart;
    std::int32_t workbooksCreated = 0;
};

// A part of a model object that keeps the whole object alive while a client holds it.
template <class Part, class Whole> std::shared_ptr<Part> partOf(const std::shared_ptr<Whole>& whole, Part& part) {
    // Uses the aliasing constructor: the result points to the part but counts as an owner of the
    // whole, so nothing is allocated and the whole is destroyed when its last owner goes. The part
    // must stay at one address inside the whole for as long as that lives; a field does, an
    // element of a growing vector does not.
    return std::shared_ptr<Part>(whole, &part);
}

// Makes a new object on each call, so two calls of Axes(1) give two objects over one axis. The
// pointer is converted to the common base class before it goes into the Variant. A nullptr
// argument arrives as an empty shared_ptr, which is how an axis format is given no fill.
template <class T, class... A> Variant makeObject(A&&... arguments) {
    return Variant(std::shared_ptr<AutomationObject>(std::make_shared<T>(std::forward<A>(arguments)...)));
}

// enable_shared_from_this works only once a shared_ptr owns the object, so shared_from_this cannot
// be used in the constructor.
class ApplicationObject : public DispatchObject<ApplicationObject>,
                          public std::enable_shared_from_this<ApplicationObject> {
public:
    explicit ApplicationObject(SpreadsheetServerSettings settings);
    static std::span<const Member> members();
    void clientFinished() override;
    // Lends the state without a share in it; a caller must not keep the reference beyond the life
    // of the state.
    const ApplicationState& state() const { return *state_; }

private:
    Variant application(const Arguments&);
    Variant visible(const Arguments&);
    void setVisible(const Arguments&, const Variant& value);
    Variant workbooks(const Arguments&);
    Variant activeChart(const Arguments&);

    // Held by shared_ptr because the child objects hold it too, and a client may keep one of them
    // longer than the application object.
    std::shared_ptr<ApplicationState> state_;
};

// Takes the whole state because the list of workbooks lives there and has no object of its own.
class WorkbooksObject : public DispatchObject<WorkbooksObject> {
public:
    explicit WorkbooksObject(std::shared_ptr<ApplicationState> state) : state_(std::move(state)) {}
    static std::span<const Member> members();

private:
    Variant add(const Arguments&);
    Variant count(const Arguments&);

    std::shared_ptr<ApplicationState> state_;
};

// Carries the state only to work on one workbook within it; the workbook pointer is a share of its
// own, so the book outlives its removal from the list while a client holds this object.
class WorkbookObject : public DispatchObject<WorkbookObject> {
public:
    WorkbookObject(std::shared_ptr<ApplicationState> state, std::shared_ptr<Workbook> book)
        : state_(std::move(state)), book_(std::move(book)) {}
    static std::span<const Member> members();

private:
    Variant sheets(const Arguments&);
    Variant name(const Arguments&);

    std::shared_ptr<ApplicationState> state_;
    std::shared_ptr<Workbook> book_;
};

// Unlike count, item is public, so other classes can call it directly without a lookup by name.
class SheetsObject : public DispatchObject<SheetsObject> {
public:
    SheetsObject(std::shared_ptr<ApplicationState> state, std::shared_ptr<Workbook> book)
        : state_(std::move(state)), book_(std::move(book)) {}
    static std::span<const Member> members();
    // The sheet named by a text or numbered from 1; refused when there is none.
    Variant item(const Arguments&);

private:
    Variant count(const Arguments&);

    std::shared_ptr<ApplicationState> state_;
    std::shared_ptr<Workbook> book_;
};

// Keeps the workbook beside the sheet because the shapes object, reached from here, is built from
// both.
class WorksheetObject : public DispatchObject<WorksheetObject> {
public:
    WorksheetObject(std::shared_ptr<ApplicationState> state, std::shared_ptr<Workbook> book,
                    std::shared_ptr<Worksheet> sheet)
        : state_(std::move(state)), book_(std::move(book)), sheet_(std::move(sheet)) {}
    static std::span<const Member> members();

private:
    Variant cells(const Arguments&);
    Variant shapes(const Arguments&);
    Variant name(const Arguments&);

    std::shared_ptr<ApplicationState> state_;
    std::shared_ptr<Workbook> book_;
    std::shared_ptr<Worksheet> sheet_;
};

// Stands for a single cell: it stores one row and one column and no end of a range. It holds the
// sheet and a position, not a pointer to the cell.
class RangeObject : public DispatchObject<RangeObject> {
public:
    RangeObject(std::shared_ptr<ApplicationState> state, std::shared_ptr<Worksheet> sheet, std::int32_t row,
                std::int32_t column)
        : state_(std::move(state)), sheet_(std::move(sheet)), row_(row), column_(column) {}
    static std::span<const Member> members();

private:
    Variant value(const Arguments&);
    void setValue(const Arguments&, const Variant& value);
    Variant left(const Arguments&);
    Variant top(const Arguments&);
    Variant row(const Arguments&);
    Variant column(const Arguments&);

    std::shared_ptr<ApplicationState> state_;
    std::shared_ptr<Worksheet> sheet_;
    std::int32_t row_;
    std::int32_t column_;
};

// Holds what a ShapeObject needs besides the shape itself, namely the state and the workbook.
class ShapesObject : public DispatchObject<ShapesObject> {
public:
    ShapesObject(std::shared_ptr<ApplicationState> state, std::shared_ptr<Workbook> book,
                 std::shared_ptr<Worksheet> sheet)
        : state_(std::move(state)), book_(std::move(book)), sheet_(std::move(sheet)) {}
    static std::span<const Member> members();

private:
    Variant addChart2(const Arguments&);
    Variant count(const Arguments&);

    std::shared_ptr<ApplicationState> state_;
    std::shared_ptr<Workbook> book_;
    std::shared_ptr<Worksheet> sheet_;
};

// The last class on the way down that holds the state. The getters read the shape directly, so
// they give its present position and size, not those at the time the object was made.
class ShapeObject : public DispatchObject<ShapeObject> {
public:
    ShapeObject(std::shared_ptr<ApplicationState> state, std::shared_ptr<Workbook> book,
                std::shared_ptr<ChartShape> shape)
        : state_(std::move(state)), book_(std::move(book)), shape_(std::move(shape)) {}
    static std::span<const Member> members();

private:
    Variant left(const Arguments&) { return shape_->left; }
    Variant top(const Arguments&) { return shape_->top; }
    Variant width(const Arguments&) { return shape_->width; }
    Variant height(const Arguments&) { return shape_->height; }
    void setLeft(const Arguments&, const Variant& value);
    void setTop(const Arguments&, const Variant& value);
    void setWidth(const Arguments&, const Variant& value);
    void setHeight(const Arguments&, const Variant& value);
    Variant name(const Arguments&) { return shape_->name; }
    Variant select(const Arguments&);
    Variant chart(const Arguments&);

    std::shared_ptr<ApplicationState> state_;
    std::shared_ptr<Workbook> book_;
    std::shared_ptr<ChartShape> shape_;
};

// Uses the workbook only to pass it on to the series, which need it to check references; the other
// children get pointers into the chart alone.
class ChartObject : public DispatchObject<ChartObject> {
public:
    ChartObject(std::shared_ptr<Workbook> book, std::shared_ptr<Chart> chart)
        : book_(std::move(book)), chart_(std::move(chart)) {}
    static std::span<const Member> members();

private:
    Variant seriesCollection(const Arguments&);
    Variant hasTitle(const Arguments&) { return chart_->hasTitle; }
    void setHasTitle(const Arguments&, const Variant& value);
    Variant chartTitle(const Arguments&);
    Variant hasLegend(const Arguments&) { return chart_->legend.visible; }
    void setHasLegend(const Arguments&, const Variant& value);
    Variant legend(const Arguments&);
    Variant plotArea(const Arguments&);
    Variant setElement(const Arguments&);
    Variant axes(const Arguments&);

    std::shared_ptr<Workbook> book_;
    std::shared_ptr<Chart> chart_;
};

// item is public because ChartObject calls it directly when SeriesCollection is given an index.
class SeriesCollectionObject : public DispatchObject<SeriesCollectionObject> {
public:
    SeriesCollectionObject(std::shared_ptr<Workbook> book, std::shared_ptr<Chart> chart)
        : book_(std::move(book)), chart_(std::move(chart)) {}
    static std::span<const Member> members();
    Variant item(const Arguments&);

private:
    Variant newSeries(const Arguments&);
    Variant count(const Arguments&);

    std::shared_ptr<Workbook> book_;
    std::shared_ptr<Chart> chart_;
};

// Also serves a series just added: NewSeries returns one, already part of the chart, for the
// client to fill in.
class SeriesObject : public DispatchObject<SeriesObject> {
public:
    SeriesObject(std::shared_ptr<Workbook> book, std::shared_ptr<ChartSeries> series)
        : book_(std::move(book)), series_(std::move(series)) {}
    static std::span<const Member> members();

private:
    Variant name(const Arguments&) { return series_->name.text; }
    void setName(const Arguments&, const Variant& value);
    void setXValues(const Arguments&, const Variant& value);
    void setValues(const Arguments&, const Variant& value);
    Variant markerStyle(const Arguments&);
    void setMarkerStyle(const Arguments&, const Variant& value);
    Variant markerSize(const Arguments&);
    void setMarkerSize(const Arguments&, const Variant& value);
    Variant format(const Arguments&);

    // A reference to cells of a sheet of this workbook; refused otherwise.
    RangeReference readReference(std::string_view property, const Variant& value) const;

    // Needed by readReference to look up sheets. It is a full share, so a client that holds a
    // series keeps the workbook alive.
    std::shared_ptr<Workbook> book_;
    // The chart's vector stores pointers to series, not the series themselves, so this one stays
    // valid when the vector grows.
    std::shared_ptr<ChartSeries> series_;
};

// One class serves both axes; nothing but the pointer tells the category axis from the value axis.
class AxisObject : public DispatchObject<AxisObject> {
public:
    explicit AxisObject(std::shared_ptr<ChartAxis> axis) : axis_(std::move(axis)) {}
    static std::span<const Member> members();

private:
    Variant hasTitle(const Arguments&) { return axis_->hasTitle; }
    void setHasTitle(const Arguments&, const Variant& value);
    Variant axisTitle(const Arguments&);
    Variant format(const Arguments&);
    Variant crossesAt(const Arguments&);
    void setCrossesAt(const Arguments&, const Variant& value);
    Variant majorTickMark(const Arguments&);
    void setMajorTickMark(const Arguments&, const Variant& value);

    // Made with partOf, so it keeps the whole chart alive.
    std::shared_ptr<ChartAxis> axis_;
};

// The chart's title and the axis titles.
class TitleObject : public DispatchObject<TitleObject> {
public:
    // Takes text and font as two pointers because they are separate fields of a chart or an axis,
    // and one class can then serve either. The text pointer must not be null, since the getter
    // reads through it.
    TitleObject(std::shared_ptr<std::string> text, std::shared_ptr<FontFormat> font)
        : text_(std::move(text)), font_(std::move(font)) {}
    static std::span<const Member> members();

private:
    Variant text(const Arguments&) { return *text_; }
    void setText(const Arguments&, const Variant& value);
    Variant font(const Arguments&);

    std::shared_ptr<std::string> text_;
    std::shared_ptr<FontFormat> font_;
};

// Showing and hiding belong to the chart's HasLegend. An object fetched earlier keeps working on
// the same legend after it is hidden.
class LegendObject : public DispatchObject<LegendObject> {
public:
    explicit LegendObject(std::shared_ptr<ChartLegend> legend) : legend_(std::move(legend)) {}
    static std::span<const Member> members();

private:
    Variant includeInLayout(const Arguments&) { return legend_->includeInLayout; }
    void setIncludeInLayout(const Arguments&, const Variant& value);
    Variant font(const Arguments&);

    std::shared_ptr<ChartLegend> legend_;
};

// Holds the whole chart because the format it hands out is made from the chart's own fields.
class PlotAreaObject : public DispatchObject<PlotAreaObject> {
public:
    explicit PlotAreaObject(std::shared_ptr<Chart> chart) : chart_(std::move(chart)) {}
    static std::span<const Member> members();

private:
    Variant format(const Arguments&);

    std::shared_ptr<Chart> chart_;
};

// The format of a chart element: its line and, where the element has one, its fill.
class FormatObject : public DispatchObject<FormatObject> {
public:
    // fill may be null and marks an element without one; line must not be, since LineObject reads
    // through it untested.
    FormatObject(std::shared_ptr<LineFormat> line, std::shared_ptr<FillFormat> fill)
        : line_(std::move(line)), fill_(std::move(fill)) {}
    static std::span<const Member> members();

private:
    Variant line(const Arguments&);
    Variant fill(const Arguments&);

    std::shared_ptr<LineFormat> line_;
    std::shared_ptr<FillFormat> fill_;
};

class LineObject : public DispatchObject<LineObject> {
public:
    explicit LineObject(std::shared_ptr<LineFormat> line) : line_(std::move(line)) {}
    static std::span<const Member> members();

private:
    // The setting has three states: unset, on and off. Unset reads as visible, and the model keeps
    // the difference.
    Variant visible(const Arguments&) { return line_->visible.value_or(true); }
    void setVisible(const Arguments&, const Variant& value);
    Variant weight(const Arguments&);
    void setWeight(const Arguments&, const Variant& value);
    Variant foreColor(const Arguments&);

    std::shared_ptr<LineFormat> line_;
};

// Has no weight, unlike a line, but treats an unset visibility in the same way and hands out its
// colour through the same class.
class FillObject : public DispatchObject<FillObject> {
public:
    explicit FillObject(std::shared_ptr<FillFormat> fill) : fill_(std::move(fill)) {}
    static std::span<const Member> members();

private:
    Variant visible(const Arguments&) { return fill_->visible.value_or(true); }
    void setVisible(const Arguments&, const Variant& value);
    Variant foreColor(const Arguments&);

    std::shared_ptr<FillFormat> fill_;
};

// Works on a choice between a plain and a theme colour; setting either one clears the other.
class ColorFormatObject : public DispatchObject<ColorFormatObject> {
public:
    explicit ColorFormatObject(std::shared_ptr<ColourChoice> colour) : colour_(std::move(colour)) {}
    static std::span<const Member> members();

private:
    Variant rgb(const Arguments&);
    void setRgb(const Arguments&, const Variant& value);
    Variant objectThemeColor(const Arguments&);
    void setObjectThemeColor(const Arguments&, const Variant& value);

    std::shared_ptr<ColourChoice> colour_;
};

// Shared by the chart title, the axis titles and the legend, each passing a pointer to its own
// font.
class FontObject : public DispatchObject<FontObject> {
public:
    explicit FontObject(std::shared_ptr<FontFormat> font) : font_(std::move(font)) {}
    static std::span<const Member> members();

private:
    Variant size(const Arguments&);
    void setSize(const Arguments&, const Variant& value);

    std::shared_ptr<FontFormat> font_;
};

} // namespace quarvex::excel
