#include "bench_support.h"
#include "workbench/recording_view.h"

#include "graph/curve_chart.h"
#include "graph/pdf_report.h"
#include "graph/program_font.h"
#include "shell/cycles_window.h"
#include "shell/qt_dialogs.h"
#include "shell/record_import_dialog.h"
#include "shell/workbench_chart.h"
#include "workbench/workbench.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>

namespace quarvex {
namespace {

// A calculated million-point curve in a chart of the window's size.
struct ChartFixture {
    ChartFixture() : bench(view, NumberFormat{"."}, "/tmp/") {
        bench.importFile(bench::writeGeneratedCurve(1'000'000, false));
        bench.calculate();
        chart.setAttribute(Qt::WA_DontShowOnScreen);
        chart.resize(587, 290);
        chart.show();
    }
    RecordingView view;
    Workbench bench;
    CurveChart chart;
};

// Taking the workbench's series and drawing them.
void BM_ChartLoadAndDraw(benchmark::State& state) {
    ChartFixture f;
    for (auto _ : state) {
        f.chart.showContent(chartContentOf(f.bench));
        benchmark::DoNotOptimize(f.chart.picture().width());
    }
}

// Taking the series alone, without drawing: what the chart's own code costs.
void BM_ChartTakeSeries(benchmark::State& state) {
    ChartFixture f;
    for (auto _ : state)
        f.chart.showContent(chartContentOf(f.bench));
}

// One zoom step, in and out again in turn, each drawn.
void BM_ChartZoomStep(benchmark::State& state) {
    ChartFixture f;
    f.chart.showContent(chartContentOf(f.bench));
    bool in = false;
    for (auto _ : state) {
        in = !in;
        if (in)
            f.chart.zoomTo(QRectF(QPointF(20, 40), QPointF(60, 120)));
        else
            f.chart.showWholeCurve();
        benchmark::DoNotOptimize(f.chart.picture().width());
    }
}

// Drawing again without a change.
void BM_ChartRedraw(benchmark::State& state) {
    ChartFixture f;
    f.chart.showContent(chartContentOf(f.bench));
    for (auto _ : state)
        benchmark::DoNotOptimize(f.chart.picture().width());
}

// A million-line cyclic record's peaks envelope over the record itself, taken and drawn.
void BM_ChartRecordBackdrop(benchmark::State& state) {
    RecordingView view;
    Workbench bench(view, NumberFormat{"."}, "/tmp/");
    RecordImport import;
    import.envelope = EnvelopeKind::Peaks;
    bench.importRecord(bench::writeGeneratedCyclicRecord(1'000'000), import);
    CurveChart chart;
    chart.setAttribute(Qt::WA_DontShowOnScreen);
    chart.resize(587, 290);
    chart.show();
    for (auto _ : state) {
        chart.showContent(chartContentOf(bench));
        benchmark::DoNotOptimize(chart.picture().width());
    }
}

// Another envelope chosen in the record dialog on a million-line record: the curve and its chart anew.
void BM_RecordDialogEnvelopeChange(benchmark::State& state) {
    RecordImportDialog dialog(QString::fromStdString(bench::writeGeneratedCyclicRecord(1'000'000)));
    auto* envelope = dialog.findChild<QComboBox*>(QStringLiteral("envelope"));
    int next = 0;
    for (auto _ : state) {
        next = next == 1 ? 2 : 1;
        envelope->setCurrentIndex(next);
    }
}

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
        writePdfReport(pdfReportText(bench, std::time(nullptr)), chartContentOf(bench), true, path);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

// The cycles window opened on a record of a million small cycles: its table, summary and chart.
void BM_CyclesWindowOfAMillionCycles(benchmark::State& state) {
    RecordingView view;
    Workbench bench(view, NumberFormat{"."}, "/tmp/");
    bench.importRecord(bench::writeGeneratedSmallCycles(1'000'000), RecordImport{});
    QtDialogs dialogs;
    for (auto _ : state) {
        CyclesWindow window(bench, dialogs, nullptr);
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.table()->model()->rowCount());
    }
    state.counters["cycles"] = static_cast<double>(bench.cycles() ? bench.cycles()->rows.size() : 0);
}

BENCHMARK(BM_ChartLoadAndDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartTakeSeries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartZoomStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartRecordBackdrop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordDialogEnvelopeChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfReportOfAMillionPointRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CyclesWindowOfAMillionCycles)->Unit(benchmark::kMillisecond);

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
