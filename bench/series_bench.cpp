// A test series as a lab runs it: many specimens analysed, their statistics and mean envelope taken; and a
// batch of files analysed on one core against two.
#include "bench_support.h"
#include "cli/analyze_command.h"
#include "platform/ordered_jobs.h"
#include "platform/program_folder.h"
#include "workbench/series_workbench.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <span>
#include <sstream>

namespace quarvex {
namespace {

// `count` copies of the generated curve of `lines` lines, each a file of its own.
std::vector<std::string> specimenFiles(std::size_t count, std::size_t lines) {
    const std::string curve = bench::writeGeneratedCurve(lines, false);
    std::vector<std::string> files;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string path =
            bench::benchFolder() + "specimen-" + std::to_string(lines) + "-" + std::to_string(i) + ".csv";
        if (!std::filesystem::exists(path))
            std::filesystem::copy_file(curve, path);
        files.push_back(path);
    }
    return files;
}

// 50 specimens of 30,000 lines: analysed on every core, with statistics and mean envelope.
void BM_SeriesOf50(benchmark::State& state) {
    std::vector<Specimen> specimens;
    for (const std::string& file : specimenFiles(50, 30000))
        specimens.push_back({file, std::nullopt, true});
    for (auto _ : state) {
        SeriesWorkbench series(NumberFormat{"."}, programFolder());
        series.add(specimens, static_cast<unsigned>(state.range(0)));
        benchmark::DoNotOptimize(series.statistics().groups.front().envelope.points.size());
    }
}
BENCHMARK(BM_SeriesOf50)->Arg(1)->Arg(2)->ArgName("jobs")->Unit(benchmark::kMillisecond)->UseRealTime();

// `analyze --summary` over 200 files, with one job and with two: side by side for the speed-up.
void BM_AnalyzeBatchOf200(benchmark::State& state) {
    AnalyzeOptions options;
    options.files = specimenFiles(200, 5000);
    options.summaryPath = bench::benchFolder() + "summary-200.csv";
    options.jobs = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        benchmark::DoNotOptimize(runAnalyze(options, NumberFormat{"."}, {}, out, err));
    }
}
BENCHMARK(BM_AnalyzeBatchOf200)->Arg(1)->Arg(2)->ArgName("jobs")->Unit(benchmark::kMillisecond)->UseRealTime();

// The mean envelope of 10,000 specimens whose displacements all differ, 20 points each: 200,000
// displacements, each averaged over every specimen that reaches it.
void BM_MeanEnvelopeOf10000OwnDisplacements(benchmark::State& state) {
    std::vector<std::vector<Point>> owned;
    for (int c = 0; c < 10000; ++c) {
        std::vector<Point> curve;
        for (int i = 0; i < 20; ++i)
            curve.push_back({i * (1.0 + c * 1e-5), 10.0 * std::sqrt(static_cast<double>(i)) + c % 13});
        owned.push_back(std::move(curve));
    }
    const std::vector<std::span<const Point>> curves(owned.begin(), owned.end());
    for (auto _ : state)
        benchmark::DoNotOptimize(meanEnvelope(curves).points.size());
}
BENCHMARK(BM_MeanEnvelopeOf10000OwnDisplacements)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quarvex
