/*
 * Drives a spreadsheet program through automation calls to turn the chart's series into a
 * worksheet table with a scatter chart over it. ExportToExcel checks the point limit, starts the
 * application and hands over to buildWorkbook, which places the chart, fills the table, attaches
 * the series and formats the result, in that order. CombinedOutput picks one of two layouts, and
 * the table writer and series builder of a layout must agree on columns and rows.
 * ExportToExcelFile runs the same path against a server in its own registry and then saves the
 * workbook.
 */
#include "export/excel_export.h"

#include "excel/automation_object.h"
#include "excel/myexceltoolkit.h"
#include "excel/object_model_constants.h"
#include "excel/spreadsheet_server.h"
#include "export/myexceloperation.h"
#include "platform/ansi_text.h"
#include "platform/checked_float.h"
#include "platform/grouped_number.h"

#include <cmath>
#include <limits>

namespace quarvex {

namespace {

using namespace excel;

// The references built here address the sheet that buildWorkbook opens by the name "Sheet1"; the
// two names have to change together.
const std::string kSheetPrefix = "=Sheet1!";

// Series i takes columns 2i + 1 (X) and 2i + 2 (Y) in single output.
std::int16_t xColumn(std::size_t i) {
    // Columns count from 1: series 0 takes 1 and 2, series 8 takes 17 and 18.
    return static_cast<std::int16_t>(2 * i + 1);
}
std::int16_t yColumn(std::size_t i) {
    return static_cast<std::int16_t>(2 * i + 2);
}

// The point limit is checked before anything is written, so every row fits 16 bits.
std::int16_t cellRow(std::int32_t row) {
    // With 32766 points the last one lands in row 32767, the largest value the type holds.
    return static_cast<std::int16_t>(row);
}

std::string cellText(double value, const NumberFormat& format) {
    return utf8ToAnsi(FormatGeneral(value, format));
}

// The data of a series runs from row 2; its range ends one row below its last point.
std::string columnRange(std::int32_t column, std::size_t points) {
    // Three points fill rows 2 to 4 and give a range from row 2 to row 5; an empty series gives
    // row 2 alone. The end is computed in 32 bits because at the point limit it is row 32768,
    // beyond what cellRow can return.
    return kSheetPrefix + CellAddress(2, column, "$") + ":" +
           CellAddress(static_cast<std::int32_t>(points) + 2, column, "$");
}

std::size_t totalPoints(const SeriesSet& series) {
    std::size_t total = 0;
    for (const SeriesData& one : series)
        total += one.points.size();
    return total;
}

// The rows the combined table fills below its header: one per point, and one more for the title of an
// empty last series, which has no point of its own to share its row with.
std::size_t combinedRows(const SeriesSet& series) {
    return totalPoints(series) + (series.back().points.empty() ? 1 : 0);
}

// The crossing text read as a number and cut toward zero, as an integer the chart takes.
std::int32_t axisCrossing(const std::string& position, const NumberFormat& format) {
    // The fraction is dropped, so 2.9 becomes 2 and -2.9 becomes -2.
    const double value = std::trunc(StrToFloat(ansiToUtf8(position), format));
    // Written as a negated in-range test so that NaN, for which both comparisons are false, is
    // rejected too; the cast below is undefined for values outside the range.
    if (!(value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()))
        checked::raise(FloatingPointFault::InvalidOperation);
    return static_cast<std::int32_t>(value);
}

// Gives each series its own column pair with headers in row 1, the Y header being the title that
// addSingleSeries later refers to as the series name. An empty series still gets both headers.
void writeSingleTable(const Variant& sheet, const SeriesSet& series, const NumberFormat& format) {
    for (std::size_t i = 0; i < series.size(); ++i) {
        SetCellValue(sheet, 1, xColumn(i), "X");
        SetCellValue(sheet, 1, yColumn(i), utf8ToAnsi(series[i].title));
        std::int32_t row = 2;
        for (const Point& point : series[i].points) {
            SetCellValue(sheet, cellRow(row), xColumn(i), cellText(point.x, format));
            SetCellValue(sheet, cellRow(row), yColumn(i), cellText(point.y, format));
            ++row;
        }
    }
}

void writeCombinedTable(const Variant& sheet, const SeriesSet& series, const NumberFormat& format) {
    SetCellValue(sheet, 1, 1, "Serie Name");
    SetCellValue(sheet, 1, 2, "X");
    SetCellValue(sheet, 1, 3, "Y");
    // An empty series has no row of its own: the next title lands on its title.
    std::int32_t row = 2;
    // The title goes beside the first point because the row moves on only with points: after a
    // first series of two points in rows 2 and 3, the second title is in row 4.
    for (const SeriesData& one : series) {
        SetCellValue(sheet, cellRow(row), 1, utf8ToAnsi(one.title));
        for (const Point& point : one.points) {
            SetCellValue(sheet, cellRow(row), 2, cellText(point.x, format));
            SetCellValue(sheet, cellRow(row), 3, cellText(point.y, format));
            ++row;
        }
    }
}

void addSingleSeries(const Variant& collection, const SeriesSet& series, const ExcelExportOptions& options) {
    for (std::size_t i = 0; i < series.size(); ++i) {
        const Variant excelSeries = collection.call("NewSeries");
        // The name is passed as a reference to the Y header cell, not as text, so it depends on
        // the layout of writeSingleTable.
        SetSeriesData(excelSeries, kSheetPrefix + CellAddress(1, yColumn(i), "$"),
                      columnRange(xColumn(i), series[i].points.size()),
                      columnRange(yColumn(i), series[i].points.size()));
        FormatExcelSeries(excelSeries, packedColour(series[i].colour), options);
    }
}

// One spreadsheet series spans the points of the whole set, relying on writeCombinedTable having
// put them in columns 2 and 3 without gaps; the colour of the first series stands for all.
void addCombinedSeries(const Variant& collection, const SeriesSet& series, const ExcelExportOptions& options) {
    const Variant excelSeries = collection.call("NewSeries");
    const std::size_t total = totalPoints(series);
    SetSeriesData(excelSeries, "X-Y", columnRange(2, total), columnRange(3, total));
    FormatExcelSeries(excelSeries, packedColour(series[0].colour), options);
}

// Holds what differs between the two axes, so that formatAxis can serve both. The title and
// position are references into the options, which must outlive the object.
struct AxisSteps {
    std::int32_t type;
    void (*setTitle)(const Variant&, const std::string&);
    void (*setLine)(const Variant&, bool);
    void (*setCrossesAt)(const Variant&, std::int32_t);
    const std::string& title;
    const std::string& position;
};

void formatAxis(const Variant& chart, const AxisSteps& axis, const ExcelExportOptions& options,
                const NumberFormat& format) {
    if (options.ShowAxisTitle) {
        axis.setTitle(chart, axis.title);
        chart.call("Axes", {axis.type, xlPrimary}).get("AxisTitle").get("Font").put("Size", options.AxisTitleFontSize);
    }
    axis.setLine(chart, options.ShowAxisLine);
    // An empty position leaves the crossing untouched. A text that cannot be converted ends the
    // export here, with the table and series already in place.
    if (!axis.position.empty())
        axis.setCrossesAt(chart, axisCrossing(axis.position, format));
    SetAxisMajorTickMark(chart, axis.type, xlTickMarkInside);
}

void formatChart(const Variant& chart, const ExcelExportOptions& options, const NumberFormat& format) {
    formatAxis(chart,
               {xlCategory, SetXAxisTitle, SetXAxisLine, SetXAxisCrossesAt, options.XAxisTitle, options.XAxisPosition},
               options, format);
    formatAxis(chart,
               {xlValue, SetYAxisTitle, SetYAxisLine, SetYAxisCrossesAt, options.YAxisTitle, options.YAxisPosition},
               options, format);
    if (options.ShowLegend) {
        chart.call("SetElement", {msoElementLegendRight});
        chart.get("Legend").put("IncludeInLayout", options.LegendInLayout);
        chart.get("Legend").get("Font").put("Size", options.LegendFontSize);
    }
    SetPlotAreaLine(chart, options.ShowPlotAreaLine);
    SetChartHasTitle(chart, options.ShowGraphTitle);
    if (options.ShowGraphTitle)
        SetChartTitle(chart, options.GraphTitle);
}

void buildWorkbook(const Variant& application, const SeriesSet& series, const ExcelExportOptions& options,
                   const NumberFormat& format) {
    ShowExcelApplication(options.ExcelApp);
    const Variant workbook = application.get("WorkBooks").call("Add");
    const Variant sheet = workbook.get("Sheets", {"Sheet1"});
    const std::int32_t left = GetCellLeft(sheet, 5, 3);
    const std::int32_t top = GetCellTop(sheet, 5, 3);
    // The chart goes in while the sheet is still empty.
    const Variant shape = AddScatterChart(sheet, left, top, options.ChartWidth, options.ChartHeight);
    const bool combined = options.CombinedOutput != 0;
    if (combined)
        writeCombinedTable(sheet, series, format);
    else
        writeSingleTable(sheet, series, format);
    // The chart is fetched as the application's active one, so its shape has to be selected first.
    shape.perform("Select");
    const Variant chart = application.get("ActiveChart");
    const Variant collection = chart.call("SeriesCollection");
    if (combined)
        addCombinedSeries(collection, series, options);
    else
        addSingleSeries(collection, series, options);
    formatChart(chart, options, format);
}

} // namespace

void checkWorkbookPointLimit(const SeriesSet& series, bool combinedOutput) {
    const auto limit = withThousandsSeparators(static_cast<std::int64_t>(kWorkbookPointLimit));
    if (combinedOutput) {
        const std::size_t total = totalPoints(series);
        const std::string points = withThousandsSeparators(static_cast<std::int64_t>(total));
        if (total > kWorkbookPointLimit)
            throw WorkbookPointLimitError("The nine series have " + points +
                                          " points in all; a combined workbook takes at most " + limit +
                                          " points in all.");
        // Reached only with a total within the limit, so it fires in one case: exactly 32766
        // points and an empty last series, which makes 32767 rows.
        if (combinedRows(series) > kWorkbookPointLimit)
            throw WorkbookPointLimitError("The nine series have " + points +
                                          " points in all and the empty last series \"" +
                                          std::string(series.back().title) +
                                          "\" needs a row of its own for its title; a combined workbook takes at "
                                          "most " +
                                          limit + " rows below its headers.");
        return;
    }
    // Empty series need no extra row here, as the titles stand in the header row.
    for (const SeriesData& one : series)
        if (one.points.size() > kWorkbookPointLimit)
            throw WorkbookPointLimitError("Series \"" + std::string(one.title) + "\" has " +
                                          withThousandsSeparators(static_cast<std::int64_t>(one.points.size())) +
                                          " points; a workbook takes at most " + limit + " points per series.");
}

void FormatExcelSeries(const Variant& series, std::uint32_t colour, const ExcelExportOptions& options) {
    // A packed 0x030201 gives red 1, green 2 and blue 3.
    const auto red = static_cast<std::int32_t>(colour & 255);
    const auto green = static_cast<std::int32_t>((colour >> 8) & 255);
    const auto blue = static_cast<std::int32_t>((colour >> 16) & 255);
    // Any other mode, including the -1 of a list without a selection, leaves the line colour to
    // the spreadsheet.
    if (options.LineColorMode == kColorModeSameAsPlotPanel)
        SetSeriesLineColor(series, red, green, blue);
    if (options.ShowMarker) {
        SetSeriesMarker(series, options.MarkerStyle, options.MarkerSize);
        if (options.MarkerColorMode == kColorModeSameAsPlotPanel)
            SetSeriesFillColor(series, red, green, blue);
    } else {
        SetSeriesMarker(series, xlMarkerStyleNone, 2);
    }
    SetSeriesLineWeight(series, options.LineWeight);
}

void ExportToExcel(const SeriesSet& series, ExcelExportOptions& options, const ExcelExportEnvironment& environment) {
    checkWorkbookPointLimit(series, options.CombinedOutput != 0);
    const Variant application = CreateExcelApplication(options.ExcelApp, environment.registry, environment.messages);
    if (application.isEmpty())
        return;
    try {
        buildWorkbook(application, series, options, environment.numberFormat);
    } catch (...) {
        // The user sees what was built so far. The failure that ended the export is the one to report,
        // so a failure to show the partial workbook does not replace it.
        try {
            application.object().clientFinished();
        } catch (const Exception&) {
        }
        // The inner handler has ended by now, so this rethrows the exception that left
        // buildWorkbook, with its type intact.
        throw;
    }
    application.object().clientFinished();
}

void ExportToExcelFile(const SeriesSet& series, const NumberFormat& format, const std::string& path,
                       MessageBoxSink& messages) {
    // Declared before the options so that it outlives the application reference they hold.
    AutomationRegistry registry;
    registerSpreadsheetServer(registry, SpreadsheetServerSettings{format, {}, {}});
    ExcelExportOptions options;
    SetDefaultExportOptions(options);
    ExportToExcel(series, options, {registry, messages, format});
    saveLatestWorkbook(options.ExcelApp, path);
}

} // namespace quarvex
