#include "bench_support.h"
#include "workbench/recording_view.h"

#include "graph/pdf_report.h"
#include "graph/program_font.h"
#include "shell/workbench_chart.h"
#include "workbench/workbench.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>

namespace quarvex {
namespace {

// The whole report of a calculated million-point test record, read as its peaks envelope: the texts, the
// chart over the record, the cycle charts and table, written to a file.
void BM_PdfReportOfAMillionPointRecord(benchmark::State& state) {
    RecordingView view;
    Workbench bench(view, NumberFormat{"."}, "/tmp/");
    RecordImport import;
    import.envelope = EnvelopeKind::Peaks;
    bench.importRecord(bench::writeGeneratedCyclicRecord(1'000'000), import);
    bench.calculate();
    const std::string path = bench::benchFolder() + "report.pdf";
    for (auto _ : state)
        writePdfReport(pdfReportText(bench, std::time(nullptr)), chartContentOf(bench), path);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

BENCHMARK(BM_PdfReportOfAMillionPointRecord)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quarvex

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setFont(quarvex::programFont());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
