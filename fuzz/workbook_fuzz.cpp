/*
 * Runs the whole spreadsheet export on series and options drawn from the input. The series are
 * built first, then a registry with the spreadsheet server, then the options, and the export
 * receives all of them. The saved workbook must not be empty. Exceptions of the program's own base
 * type count as an accepted outcome, while others leave the entry point.
 */
#include "excel/spreadsheet_server.h"
#include "export/excel_export.h"
#include "export/myexceloperation.h"
#include "fuzz_support.h"
#include "platform/errors.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Discards every message, so one shown during the export neither holds up nor fails a run.
struct IgnoredBoxes : quarvex::MessageBoxSink {
    void showMessageBox(const std::string&, const std::string&, int) override {}
};

// The first branch stays between the lowest and largest finite double; the second reinterprets 64
// raw bits and can also give a NaN or an infinity.
double anyDouble(FuzzedDataProvider& input) {
    return input.ConsumeBool() ? input.ConsumeFloatingPoint<double>()
                               : std::bit_cast<double>(input.ConsumeIntegral<std::uint64_t>());
}

// Small numbers mostly, so that the options the dialog allows come up often, and any number now and then.
std::int32_t anyInt(FuzzedDataProvider& input) {
    return input.ConsumeBool() ? input.ConsumeIntegralInRange<std::int32_t>(-2, 100)
                               : input.ConsumeIntegral<std::int32_t>();
}

// The fields take their values from the input in this order, so moving a line changes what an
// existing input means. An exhausted input gives false for the first choice, which keeps the
// defaults.
void fillOptions(FuzzedDataProvider& input, quarvex::ExcelExportOptions& o) {
    if (!input.ConsumeBool())
        return; // the defaults
    o.ChartWidth = anyInt(input);
    o.ChartHeight = anyInt(input);
    o.ShowLegend = input.ConsumeBool();
    o.LegendInLayout = input.ConsumeBool();
    o.ShowGraphTitle = input.ConsumeBool();
    o.GraphTitle = input.ConsumeRandomLengthString(40);
    o.ShowAxisLine = input.ConsumeBool();
    o.XAxisPosition = input.ConsumeRandomLengthString(12);
    o.YAxisPosition = input.ConsumeRandomLengthString(12);
    o.ShowAxisTitle = input.ConsumeBool();
    o.XAxisTitle = input.ConsumeRandomLengthString(40);
    o.YAxisTitle = input.ConsumeRandomLengthString(40);
    o.TickLabelFontSize = anyInt(input);
    o.AxisTitleFontSize = anyInt(input);
    o.LegendFontSize = anyInt(input);
    o.ShowPlotAreaLine = input.ConsumeBool();
    o.LineWeight = static_cast<float>(anyDouble(input));
    o.LineColorMode = anyInt(input);
    o.MarkerColorMode = anyInt(input);
    o.ShowMarker = input.ConsumeBool();
    o.MarkerSize = anyInt(input);
    // Random 32-bit integers would hardly ever hit the listed values, so one bool decides between
    // the list and any integer.
    o.MarkerStyle = input.ConsumeBool()
                        ? input.PickValueInArray({-4105, -4142, 1, 2, 3, 5, 8, 9, -4115, -4118, -4147, -4168})
                        : input.ConsumeIntegral<std::int32_t>();
    o.CombinedOutput = anyInt(input);
}

} // namespace

// Nine series and the export options from the bytes, exported into our spreadsheet server and saved as a
// workbook file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    static const quarvex::NumberFormat kFormats[] = {{"."}, {","}};
    const quarvex::NumberFormat& format = kFormats[input.ConsumeBool() ? 1 : 0];

    std::array<std::vector<quarvex::Point>, quarvex::kSeriesCount> points;
    for (auto& series : points) {
        // A count of 0 is allowed, so empty series are exported too.
        const std::size_t count = input.ConsumeIntegralInRange<std::size_t>(0, 8);
        // Braces evaluate from left to right, so x is always drawn before y.
        for (std::size_t i = 0; i < count; ++i)
            series.push_back({anyDouble(input), anyDouble(input)});
    }
    quarvex::SeriesSet set;
    // Titles and colours come from the fixed role table; the input varies just the points.
    for (std::size_t i = 0; i < quarvex::kSeriesCount; ++i)
        set[i] = {quarvex::kSeriesRoles[i].title, quarvex::kSeriesRoles[i].colour, points[i]};

    const auto& folder = quarvex::fuzzing::processFolder();
    quarvex::AutomationRegistry registry;
    // The server gets the same format as the export below, so both work with one decimal
    // separator.
    quarvex::registerSpreadsheetServer(registry, quarvex::SpreadsheetServerSettings{format, folder.file("shown"), {}});
    quarvex::ExcelExportOptions options;
    // Must come before fillOptions, which may return at once and leave these values in force.
    quarvex::SetDefaultExportOptions(options);
    fillOptions(input, options);
    IgnoredBoxes boxes;
    const std::string path = folder.file("book.xlsx");
    try {
        quarvex::ExportToExcel(set, options, {registry, boxes, format});
        // Saving uses the application held in the same options object the export was given. If the
        // export throws, the save and the size check are skipped.
        quarvex::saveLatestWorkbook(options.ExcelApp, path);
        // For a missing file, file_size throws a standard library exception, which the handler
        // below does not catch.
        quarvex::fuzzing::require(std::filesystem::file_size(path) > 0, "a saved workbook has content");
    } catch (const quarvex::Exception&) {
        // The export's documented failures: an axis position that is no number, a refused option.
    }
    return 0;
}
