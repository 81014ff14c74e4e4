#include "shell/cycles_window.h"

#include "graph/cycle_plot_chart.h"
#include "graph/qt_text.h"
#include "shell/cycle_table_model.h"
#include "shell/dialogs.h"
#include "shell/table_csv_export.h"
#include "workbench/cycle_table_text.h"
#include "workbench/workbench.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace quarvex {

namespace {

// The least sizes fit an 800×600 screen with room for the frame; the table scrolls, the chart scales.
constexpr int kTableLeast = 280;
constexpr QSize kChartLeast(300, 240);
// As it opens where the screen has room: the whole table beside a chart that reads well.
constexpr QSize kPreferred(1020, 560);

} // namespace

CyclesWindow::CyclesWindow(const Workbench& bench, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), bench_(bench), dialogs_(dialogs) {
    setObjectName(QStringLiteral("Cycles"));

    model_ = new CycleTableModel(bench, this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("tblCycles"));
    table_->setModel(model_);
    table_->verticalHeader()->hide();
    // Rows of one height let the view place a million of them without asking each for its size.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setMinimumWidth(kTableLeast);

    summary_ = new QLabel(this);
    // It names the units, which are the file's text.
    summary_->setTextFormat(Qt::PlainText);
    summary_->setWordWrap(true);
    summary_->setObjectName(QStringLiteral("lblCycleSummary"));

    auto* copy = new QPushButton(QStringLiteral("Copy as TSV"), this);
    copy->setObjectName(QStringLiteral("btnCopy"));
    auto* exportCsv = new QPushButton(QStringLiteral("Export CSV…"), this);
    exportCsv->setObjectName(QStringLiteral("btnExportCsv"));
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(copy);
    buttons->addWidget(exportCsv);

    auto* tableSide = new QWidget(this);
    auto* left = new QVBoxLayout(tableSide);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(table_, 1);
    left->addWidget(summary_);
    left->addLayout(buttons);

    plotChoice_ = new QComboBox(this);
    plotChoice_->setObjectName(QStringLiteral("cmbPlot"));
    plotChoice_->addItem(QStringLiteral("E_D and ΣE_D per cycle"), static_cast<int>(CyclePlot::Energy));
    plotChoice_->addItem(QStringLiteral("K_pp against the amplitude"), static_cast<int>(CyclePlot::Stiffness));
    plotChoice_->addItem(QStringLiteral("ξ_eq against the amplitude"), static_cast<int>(CyclePlot::Damping));
    chart_ = new CyclePlotChart(this);
    chart_->setObjectName(QStringLiteral("chtCycles"));
    chart_->setMinimumSize(kChartLeast);
    auto* chartSide = new QWidget(this);
    auto* right = new QVBoxLayout(chartSide);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(plotChoice_);
    right->addWidget(chart_, 1);

    // The table and the chart share what the screen gives, in the proportion the user drags to.
    auto* sides = new QSplitter(Qt::Horizontal, this);
    sides->setChildrenCollapsible(false);
    sides->addWidget(tableSide);
    sides->addWidget(chartSide);
    sides->setSizes({kPreferred.width() * 11 / 20, kPreferred.width() * 9 / 20});
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(sides);

    connect(copy, &QPushButton::clicked, this, &CyclesWindow::copyTable);
    connect(exportCsv, &QPushButton::clicked, this, &CyclesWindow::exportCsv);
    auto* copyKeys = new QShortcut(QKeySequence::Copy, this);
    copyKeys->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copyKeys, &QShortcut::activated, this, &CyclesWindow::copyTable);
    connect(plotChoice_, &QComboBox::currentIndexChanged, this, &CyclesWindow::showPlot);

    refresh();
}

QSize CyclesWindow::sizeHint() const {
    return kPreferred.expandedTo(minimumSizeHint());
}

void CyclesWindow::refresh() {
    if (shownRevision_ == bench_.curveRevision())
        return;
    shownRevision_ = bench_.curveRevision();
    const std::string stem = bench_.state().DataFileStem;
    setWindowTitle(stem.empty() ? QStringLiteral("Cycles") : QStringLiteral("Cycles - ") + qs(stem));
    showTable();
    showPlot();
}

void CyclesWindow::showTable() {
    model_->reload();
    // Sized to the rows in view and a sample of the rest, not to every row of a long record.
    table_->resizeColumnsToContents();
    const std::optional<CycleTable>& cycles = bench_.cycles();
    if (!cycles) {
        summary_->setText(QStringLiteral("Import a test record to see its cycles."));
        return;
    }
    // Each note on the record's cycles on a line of its own beneath the summary.
    std::string text = cycleSummaryText(cycles->summary, bench_.units(), bench_.numberFormat());
    for (const CycleNote& note : cycles->summary.notes)
        text += "\nNote: " + cycleNoteText(note) + ".";
    summary_->setText(qs(text));
}

void CyclesWindow::showPlot() {
    const std::optional<CycleTable>& cycles = bench_.cycles();
    const auto plot = static_cast<CyclePlot>(plotChoice_->currentData().toInt());
    // Not `cycles ? *cycles : CycleTable{}`: that copies the whole table into a temporary.
    static const CycleTable kNoCycles;
    chart_->showPlot(cyclePlot(cycles ? *cycles : kNoCycles, plot, bench_.units()));
}

void CyclesWindow::copyTable() {
    const std::optional<CycleTable>& cycles = bench_.cycles();
    if (cycles)
        QGuiApplication::clipboard()->setText(qs(cycleTableTsv(*cycles, bench_.units(), bench_.numberFormat())));
}

void CyclesWindow::exportCsv() {
    const std::optional<CycleTable>& cycles = bench_.cycles();
    if (!cycles)
        return;
    exportTableCsv(this, dialogs_, bench_, "_Cycles.csv",
                   [&] { return cycleTableCsv(*cycles, bench_.units(), bench_.numberFormat()); });
}

} // namespace quarvex
