#include "excel/xlsx_writer.h"

#include "excel/object_model_constants.h"
#include "excel/theme_colours.h"
#include "platform/errors.h"
#include "platform/file_writing.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace quarvex::excel {

namespace {

// Sizes on screen at 96 dots per inch: a point is 4/3 of a pixel. A chart the library places without
// scaling is 480 by 288 pixels.
constexpr double kPixelsPerPoint = 4.0 / 3.0;
constexpr double kColumnWidthPixels = kStandardColumnWidthPoints * kPixelsPerPoint;
constexpr double kRowHeightPixels = kStandardRowHeightPoints * kPixelsPerPoint;
constexpr double kLibraryChartWidthPixels = 480.0;
constexpr double kLibraryChartHeightPixels = 288.0;
// In points: a quarter point, the library's step for line widths.
constexpr double kThinnestLibraryLineWidth = 0.25;

struct WorkbookRelease {
    void operator()(lxw_workbook* book) const { lxw_workbook_free(book); }
};

// Every failure of the library, with its own reason, as the one error of a file that cannot be written.
class LibraryErrors {
public:
    explicit LibraryErrors(const std::string& path) : path_(path) {}

    void check(lxw_error error) const {
        if (error != LXW_NO_ERROR)
            throw FileError("Cannot write workbook \"" + path_ + "\". " + lxw_strerror(error));
    }

    template <class T> T* made(T* object) const {
        if (object == nullptr)
            check(LXW_ERROR_MEMORY_MALLOC_FAILED);
        return object;
    }

private:
    const std::string& path_;
};

lxw_color_t libraryColour(const ColourChoice& colour) {
    const std::uint32_t hex = colour.rgb ? packedToHex(*colour.rgb) : themeColourHex(*colour.themeColour).value_or(0);
    // The library reads zero as "no colour"; black has its own value.
    return hex == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : hex;
}

bool hasColour(const ColourChoice& colour) {
    return colour.rgb || colour.themeColour;
}

std::optional<lxw_chart_line> libraryLine(const LineFormat& format) {
    if (!format.visible && !hasColour(format.colour) && !format.weight)
        return std::nullopt;
    lxw_chart_line line{};
    line.none = format.visible == false ? LXW_TRUE : LXW_FALSE;
    if (hasColour(format.colour))
        line.color = libraryColour(format.colour);
    // The library rounds a width to a quarter point and writes none when that gives zero, which the
    // reader then draws at its own, thicker default: a thinner weight becomes the thinnest it keeps.
    if (format.weight)
        line.width = static_cast<float>(std::max(*format.weight, kThinnestLibraryLineWidth));
    return line;
}

std::optional<lxw_chart_fill> libraryFill(const FillFormat& format) {
    if (!format.visible && !hasColour(format.colour))
        return std::nullopt;
    lxw_chart_fill fill{};
    fill.none = format.visible == false ? LXW_TRUE : LXW_FALSE;
    if (hasColour(format.colour))
        fill.color = libraryColour(format.colour);
    return fill;
}

// Titles of the current office look are not bold; the library's own default is.
lxw_chart_font titleFont(const FontFormat& format) {
    lxw_chart_font font{};
    font.bold = LXW_EXPLICIT_FALSE;
    if (format.size)
        font.size = *format.size;
    return font;
}

std::uint8_t chartType(std::int32_t type) {
    switch (type) {
    case xlXYScatter:
        return LXW_CHART_SCATTER;
    case xlXYScatterSmoothNoMarkers:
        return LXW_CHART_SCATTER_SMOOTH;
    case xlXYScatterLines:
        return LXW_CHART_SCATTER_STRAIGHT_WITH_MARKERS;
    case xlXYScatterLinesNoMarkers:
        return LXW_CHART_SCATTER_STRAIGHT;
    default:
        return LXW_CHART_SCATTER_SMOOTH_WITH_MARKERS;
    }
}

// The file has no picture markers without a picture; those keep the automatic marker.
std::uint8_t markerType(std::int32_t style) {
    switch (style) {
    case xlMarkerStyleSquare:
        return LXW_CHART_MARKER_SQUARE;
    case xlMarkerStyleDiamond:
        return LXW_CHART_MARKER_DIAMOND;
    case xlMarkerStyleTriangle:
        return LXW_CHART_MARKER_TRIANGLE;
    case xlMarkerStyleStar:
        return LXW_CHART_MARKER_STAR;
    case xlMarkerStyleCircle:
        return LXW_CHART_MARKER_CIRCLE;
    case xlMarkerStylePlus:
        return LXW_CHART_MARKER_PLUS;
    case xlMarkerStyleDash:
        return LXW_CHART_MARKER_LONG_DASH;
    case xlMarkerStyleDot:
        return LXW_CHART_MARKER_SHORT_DASH;
    case xlMarkerStyleNone:
        return LXW_CHART_MARKER_NONE;
    case xlMarkerStyleX:
        return LXW_CHART_MARKER_X;
    default:
        return LXW_CHART_MARKER_AUTOMATIC;
    }
}

std::uint8_t tickMark(std::int32_t mark) {
    switch (mark) {
    case xlTickMarkInside:
        return LXW_CHART_AXIS_TICK_MARK_INSIDE;
    case xlTickMarkCross:
        return LXW_CHART_AXIS_TICK_MARK_CROSSING;
    case xlTickMarkNone:
        return LXW_CHART_AXIS_TICK_MARK_NONE;
    default:
        return LXW_CHART_AXIS_TICK_MARK_OUTSIDE;
    }
}

// The file can lay a legend over the plot only at the right or the left.
std::uint8_t legendPosition(const ChartLegend& legend) {
    if (!legend.visible)
        return LXW_CHART_LEGEND_NONE;
    switch (legend.placement) {
    case msoElementLegendTop:
        return LXW_CHART_LEGEND_TOP;
    case msoElementLegendBottom:
        return LXW_CHART_LEGEND_BOTTOM;
    case msoElementLegendLeft:
        return legend.includeInLayout ? LXW_CHART_LEGEND_LEFT : LXW_CHART_LEGEND_OVERLAY_LEFT;
    default:
        return legend.includeInLayout ? LXW_CHART_LEGEND_RIGHT : LXW_CHART_LEGEND_OVERLAY_RIGHT;
    }
}

// The library takes a title that begins with '=' for a reference to a cell, which would make a broken
// file of a typed title such as "=F/A"; an invisible zero-width space in front keeps it a text.
std::string literalTitle(const std::string& text) {
    return !text.empty() && text.front() == '=' ? "\u200B" + text : text;
}

lxw_row_t rowIndex(std::int32_t row) {
    return static_cast<lxw_row_t>(row - 1);
}

lxw_col_t columnIndex(std::int32_t column) {
    return static_cast<lxw_col_t>(column - 1);
}

// The library writes a scatter series only with both its X values and its values (without X values it
// fails), and a chart only with a series.
bool isWritable(const ChartSeries& series) {
    return series.values && series.xValues;
}

bool hasWritableSeries(const Chart& chart) {
    return std::any_of(chart.series.begin(), chart.series.end(),
                       [](const auto& series) { return isWritable(*series); });
}

void writeSeries(lxw_chart* chart, const ChartSeries& model, const LibraryErrors& errors) {
    lxw_chart_series* series = errors.made(chart_add_series(chart, nullptr, nullptr));
    const RangeReference& values = *model.values;
    chart_series_set_values(series, values.sheet.c_str(), rowIndex(values.firstRow), columnIndex(values.firstColumn),
                            rowIndex(values.lastRow), columnIndex(values.lastColumn));
    const RangeReference& x = *model.xValues;
    chart_series_set_categories(series, x.sheet.c_str(), rowIndex(x.firstRow), columnIndex(x.firstColumn),
                                rowIndex(x.lastRow), columnIndex(x.lastColumn));
    if (model.name.reference) {
        const RangeReference& cell = *model.name.reference;
        chart_series_set_name_range(series, cell.sheet.c_str(), rowIndex(cell.firstRow), columnIndex(cell.firstColumn));
    } else {
        chart_series_set_name(series, model.name.text.c_str());
    }
    auto line = libraryLine(model.line);
    if (line)
        chart_series_set_line(series, &*line);
    if (model.markerStyle)
        chart_series_set_marker_type(series, markerType(*model.markerStyle));
    if (model.markerStyle == xlMarkerStyleNone)
        return;
    if (model.markerSize)
        chart_series_set_marker_size(series, static_cast<std::uint8_t>(*model.markerSize));
    // The series' line also draws the markers' border, as the spreadsheet program does.
    if (line)
        chart_series_set_marker_line(series, &*line);
    if (auto fill = libraryFill(model.fill))
        chart_series_set_marker_fill(series, &*fill);
}

void writeAxis(lxw_chart_axis* axis, const ChartAxis& model) {
    if (model.hasTitle) {
        chart_axis_set_name(axis, literalTitle(model.titleText).c_str());
        lxw_chart_font font = titleFont(model.titleFont);
        chart_axis_set_name_font(axis, &font);
    }
    if (model.crossesAt)
        chart_axis_set_crossing(axis, *model.crossesAt);
    if (auto line = libraryLine(model.line))
        chart_axis_set_line(axis, &*line);
    if (model.majorTickMark)
        chart_axis_set_major_tick_mark(axis, tickMark(*model.majorTickMark));
}

void writeChart(lxw_chart* chart, const Chart& model, const LibraryErrors& errors) {
    for (const auto& series : model.series)
        if (isWritable(*series))
            writeSeries(chart, *series, errors);
    writeAxis(chart->x_axis, model.categoryAxis);
    writeAxis(chart->y_axis, model.valueAxis);
    chart_legend_set_position(chart, legendPosition(model.legend));
    if (model.legend.visible && model.legend.font.size) {
        lxw_chart_font font{};
        font.size = *model.legend.font.size;
        chart_legend_set_font(chart, &font);
    }
    if (auto line = libraryLine(model.plotAreaLine))
        chart_plotarea_set_line(chart, &*line);
    if (auto fill = libraryFill(model.plotAreaFill))
        chart_plotarea_set_fill(chart, &*fill);
    if (model.hasTitle) {
        chart_title_set_name(chart, literalTitle(model.titleText).c_str());
        lxw_chart_font font = titleFont(model.titleFont);
        chart_title_set_name_font(chart, &font);
    } else {
        chart_title_off(chart);
    }
}

// The shape's corner as a cell and an offset inside it, its size as a scale of the library's chart.
void insertChart(lxw_worksheet* sheet, lxw_chart* chart, const ChartShape& shape, const LibraryErrors& errors) {
    const double left = shape.left * kPixelsPerPoint;
    const double top = shape.top * kPixelsPerPoint;
    const double column = std::floor(left / kColumnWidthPixels);
    const double row = std::floor(top / kRowHeightPixels);
    lxw_chart_options options{};
    options.x_offset = static_cast<std::int32_t>(std::lround(left - column * kColumnWidthPixels));
    options.y_offset = static_cast<std::int32_t>(std::lround(top - row * kRowHeightPixels));
    // A scale of zero would mean "unscaled" to the library: the smallest chart is one pixel.
    options.x_scale = std::max(shape.width * kPixelsPerPoint, 1.0) / kLibraryChartWidthPixels;
    options.y_scale = std::max(shape.height * kPixelsPerPoint, 1.0) / kLibraryChartHeightPixels;
    errors.check(worksheet_insert_chart_opt(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column), chart,
                                            &options));
}

void writeCells(lxw_worksheet* sheet, const Worksheet& model, const LibraryErrors& errors) {
    for (const auto& [row, cells] : model.rows) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const lxw_row_t r = rowIndex(row);
            const auto c = static_cast<lxw_col_t>(i);
            if (const auto* number = std::get_if<double>(&cells[i]))
                errors.check(worksheet_write_number(sheet, r, c, *number, nullptr));
            else if (const auto* text = std::get_if<std::string>(&cells[i]))
                errors.check(worksheet_write_string(sheet, r, c, text->c_str(), nullptr));
            else if (const auto* flag = std::get_if<bool>(&cells[i]))
                errors.check(worksheet_write_boolean(sheet, r, c, *flag ? 1 : 0, nullptr));
        }
    }
}

} // namespace

namespace {

void writeWorkbookTo(const Workbook& book, const std::string& path, const std::string& written) {
    const LibraryErrors errors(path);
    std::unique_ptr<lxw_workbook, WorkbookRelease> file(workbook_new(written.c_str()));
    errors.made(file.get());
    for (const auto& sheetModel : book.sheets) {
        errors.check(workbook_validate_sheet_name(file.get(), sheetModel->name.c_str()));
        lxw_worksheet* sheet = errors.made(workbook_add_worksheet(file.get(), sheetModel->name.c_str()));
        writeCells(sheet, *sheetModel, errors);
        for (const auto& shape : sheetModel->charts) {
            if (!hasWritableSeries(*shape->chart))
                continue;
            lxw_chart* chart = errors.made(workbook_add_chart(file.get(), chartType(shape->chart->type)));
            writeChart(chart, *shape->chart, errors);
            insertChart(sheet, chart, *shape, errors);
        }
    }
    // Closing writes the file and frees the workbook, whether it succeeds or not.
    errors.check(workbook_close(file.release()));
}

} // namespace

void writeXlsxFile(const Workbook& book, const std::string& path) {
    writeFileAtomically(path, [&](const std::string& temporary) { writeWorkbookTo(book, path, temporary); });
}

} // namespace quarvex::excel
