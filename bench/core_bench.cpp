#include "bench_support.h"
#include "workbench/recording_view.h"

#include "analysis/cycle_table.h"
#include "analysis/envelope.h"
#include "analysis/series_point_list.h"
#include "analysis/standard_yield.h"
#include "data/load_displacement_file.h"
#include "data/test_record.h"
#include "platform/sha256.h"
#include "workbench/workbench.h"

#include <benchmark/benchmark.h>

namespace quarvex {
namespace {

constexpr std::size_t kLines = 1'000'000;

void importFile(benchmark::State& state, const std::string& path) {
    RecordingView view;
    for (auto _ : state) {
        Workbench bench(view, NumberFormat{"."}, "/tmp/");
        bench.importFile(path);
        benchmark::DoNotOptimize(bench.state().MaxLoad);
        // The digest goes on in the background after the import: it is waited for, so that it counts.
        benchmark::DoNotOptimize(bench.fileDigest()->size);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kLines));
}

// The whole standard import, the file's digest included.
void BM_ImportRising(benchmark::State& state) {
    importFile(state, bench::writeGeneratedCurve(kLines, false));
}
void BM_ImportFalling(benchmark::State& state) {
    importFile(state, bench::writeGeneratedCurve(kLines, true));
}

void BM_ParseOnly(benchmark::State& state) {
    const FileContents file(bench::writeGeneratedCurve(kLines, false));
    const std::string_view text = file.bytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(parseLoadDisplacementText(text, NumberFormat{"."}).points.data());
}

// The digest the import takes of the file's bytes, to be set against BM_ImportRising: once our own, it
// took half of a whole analysis.
void BM_FileDigest(benchmark::State& state) {
    const FileContents file(bench::writeGeneratedCurve(kLines, false));
    for (auto _ : state)
        benchmark::DoNotOptimize(digestBytes(file.bytes()).sha256.data());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.bytes().size()));
}

void BM_Calculate(benchmark::State& state) {
    RecordingView view;
    Workbench bench(view, NumberFormat{"."}, "/tmp/");
    bench.importFile(bench::writeGeneratedCurve(kLines, false));
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.calculate());
}

// All five standard definitions on the curve Calculate analyses, to be set against BM_Calculate.
void BM_StandardYields(benchmark::State& state) {
    RecordingView view;
    Workbench bench(view, NumberFormat{"."}, "/tmp/");
    bench.importFile(bench::writeGeneratedCurve(kLines, false));
    const Curve curve = bench.curve();
    for (auto _ : state)
        benchmark::DoNotOptimize(computeStandardYields(curve));
}

// The standard import of a cyclic record, the reference for reading it as a test record.
void BM_ImportCyclic(benchmark::State& state) {
    importFile(state, bench::writeGeneratedCyclicRecord(kLines));
}

// The standard reading alone, without the sorting that cyclic records make costly.
void BM_ReadCyclicFile(benchmark::State& state) {
    const std::string path = bench::writeGeneratedCyclicRecord(kLines);
    for (auto _ : state)
        benchmark::DoNotOptimize(readLoadDisplacementFile(path, NumberFormat{"."}).points.data());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kLines));
}

// Reading the record with its header found, then taking the peaks envelope into a series.
// Reading a record and taking an envelope of its loading phases.
void BM_RecordEnvelope(benchmark::State& state, EnvelopeKind kind) {
    const std::string path = bench::writeGeneratedCyclicRecord(kLines);
    for (auto _ : state) {
        const TestRecord record = readTestRecordFile(path, RecordLayout{}, NumberFormat{"."});
        SeriesPointList curve;
        curve.assign(analysedCurve(record.points, kind, LoadingDirection::Positive));
        benchmark::DoNotOptimize(curve.points().data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kLines));
}

// The cycle table of a record already read: what it costs above reading the record (BM_ReadCyclicFile).
void BM_CycleTable(benchmark::State& state) {
    const TestRecord record =
        readTestRecordFile(bench::writeGeneratedCyclicRecord(kLines), RecordLayout{}, NumberFormat{"."});
    for (auto _ : state) {
        const CycleTable table = computeCycleTable(DirectedRecord(record.points, LoadingDirection::Positive), {});
        benchmark::DoNotOptimize(table.summary.dissipatedEnergy);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kLines));
}

BENCHMARK(BM_ImportRising)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportFalling)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileDigest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Calculate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StandardYields)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCyclic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCyclicFile)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RecordEnvelope, peaks, EnvelopeKind::Peaks)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RecordEnvelope, tips, EnvelopeKind::Tips)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CycleTable)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quarvex
