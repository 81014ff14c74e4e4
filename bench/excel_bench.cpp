/*
 * Times the Excel export of a synthetic set of calculated series, with and without writing the
 * workbook to disk, and the writing by itself. The benchmark functions at the end pick the output
 * layout and hand over to exportWorkbook or writeOnly. Both build their series through seriesFor,
 * register a spreadsheet server in a registry of their own, and reach the workbook through the
 * ExcelApp that ExportToExcel leaves in the options.
 */
#include "bench_support.h"
#include "excel/spreadsheet_server.h"
#include "export/excel_export.h"
#include "export/myexceloperation.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

namespace quarvex {
namespace {

// Drops each message, so that a box raised during an export cannot hold up a timed run.
struct NoBoxes : MessageBoxSink {
    void showMessageBox(const std::string&, const std::string&, int) override {}
};

// The nine series as after Calculate on a curve of `curvePoints` points: the curve, three construction
// lines of three points each and five single points.
struct CalculatedSeries {
    std::array<std::vector<Point>, kSeriesCount> points;

    explicit CalculatedSeries(std::size_t curvePoints) {
        // x runs from 0 to just below 100 whatever the point count: with 4 points it takes 0, 25,
        // 50 and 75.
        for (std::size_t i = 0; i < curvePoints; ++i) {
            const double x = 100.0 * static_cast<double>(i) / static_cast<double>(curvePoints);
            points[0].push_back({x, 120.0 * (1.0 - std::exp(-x / 12.0))});
        }
        for (std::size_t line = 1; line <= 3; ++line)
            points[line] = {{0.0, 0.0}, {10.0 * line, 80.0}, {20.0 * line, 100.0}};
        for (std::size_t point = 4; point < kSeriesCount; ++point)
            points[point] = {{5.0 * point, 90.0}};
    }

    SeriesSet set() const {
        SeriesSet series;
        for (std::size_t i = 0; i < kSeriesCount; ++i)
            series[i] = {kSeriesRoles[i].title, kSeriesRoles[i].colour, points[i]};
        return series;
    }

    // Counts the points outside the curve, which is series 0: three lines of three and five single
    // points make 14.
    std::size_t others() const {
        std::size_t total = 0;
        for (std::size_t i = 1; i < kSeriesCount; ++i)
            total += points[i].size();
        return total;
    }
};

constexpr std::size_t kLongestSeries = kWorkbookPointLimit;
// Initialised before main, so the run's folder exists from program start, whichever benchmarks are
// chosen.
const std::string kPath = bench::benchFolder() + "export.xlsx";

ExcelExportOptions defaultOptions(bool combined) {
    ExcelExportOptions options;
    SetDefaultExportOptions(options);
    // Set after the defaults, which could otherwise overwrite the choice.
    options.CombinedOutput = combined ? 1 : 0;
    return options;
}

// The curve fills a single-output column; in combined output all series share the table's rows.
CalculatedSeries seriesFor(bool combined) {
    // The count does not depend on the curve's length, so a one-point curve is enough to get it.
    // In combined output the curve gives up those 14 points, and all series together come to
    // exactly kLongestSeries.
    const std::size_t others = CalculatedSeries(1).others();
    return CalculatedSeries(combined ? kLongestSeries - others : kLongestSeries);
}

// The export, and the workbook written to a file when asked; without writing, the late-bound calls alone:
// every cell through the toolkit, the chart and its formats.
void exportWorkbook(benchmark::State& state, bool combined, bool write) {
    const CalculatedSeries data = seriesFor(combined);
    NoBoxes boxes;
    AutomationRegistry registry;
    registerSpreadsheetServer(registry, SpreadsheetServerSettings{NumberFormat{"."}, {}, {}});
    for (auto _ : state) {
        // Fresh options in each pass, so that no pass starts with the ExcelApp of the one before.
        // Building them and the series set is part of the measured time.
        ExcelExportOptions options = defaultOptions(combined);
        ExportToExcel(data.set(), options, {registry, boxes, NumberFormat{"."}});
        if (write)
            saveLatestWorkbook(options.ExcelApp, kPath);
        benchmark::DoNotOptimize(options.ExcelApp);
    }
    // Without writing there may be no file here; the result of remove is ignored, so that does no
    // harm.
    std::remove(kPath.c_str());
}

// The .xlsx file alone, from a workbook built once.
void writeOnly(benchmark::State& state, bool combined) {
    const CalculatedSeries data = seriesFor(combined);
    NoBoxes boxes;
    AutomationRegistry registry;
    registerSpreadsheetServer(registry, SpreadsheetServerSettings{NumberFormat{"."}, {}, {}});
    ExcelExportOptions options = defaultOptions(combined);
    // Exported ahead of the loop, so the timing covers saving alone; each pass saves the same
    // workbook to the same path.
    ExportToExcel(data.set(), options, {registry, boxes, NumberFormat{"."}});
    for (auto _ : state)
        saveLatestWorkbook(options.ExcelApp, kPath);
    std::remove(kPath.c_str());
}

void BM_ExportSingleToFile(benchmark::State& state) {
    exportWorkbook(state, false, true);
}
void BM_ExportCombinedToFile(benchmark::State& state) {
    exportWorkbook(state, true, true);
}
void BM_ExportSingleCallsOnly(benchmark::State& state) {
    exportWorkbook(state, false, false);
}
void BM_ExportCombinedCallsOnly(benchmark::State& state) {
    exportWorkbook(state, true, false);
}
void BM_WriteSingleWorkbook(benchmark::State& state) {
    writeOnly(state, false);
}
void BM_WriteCombinedWorkbook(benchmark::State& state) {
    writeOnly(state, true);
}

BENCHMARK(BM_ExportSingleToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportCombinedToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportSingleCallsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportCombinedCallsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSingleWorkbook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteCombinedWorkbook)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quarvex
