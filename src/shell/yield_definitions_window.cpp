/*
 * Shows a table of yield results beside a chart of the selected row's construction, both taken
 * from a workbench that the window only reads. Each refresh replaces rows_, then fills the
 * headings, the text under the table and the cells, and draws the chart last; a change of
 * selection goes straight to the chart. A table row's number is also its index in rows_, so the
 * two must be filled together. Copying and exporting build their text from rows_ and not from the
 * cells.
 */
#include "shell/yield_definitions_window.h"

#include "graph/qt_text.h"
#include "shell/dialogs.h"
#include "shell/manual_help.h"
#include "shell/table_csv_export.h"
#include "workbench/manual_topics.h"
#include "workbench/workbench.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace quarvex {

namespace {

// The least width of a value column: a heading that asks for 90 pixels gets 90, one that asks for
// 60 gets 74.
constexpr int kValueColumnWidth = 74;
// Columns 0 and 1 hold the row's name and standard; the values, or the note that replaces them,
// start here.
constexpr int kFirstValueColumn = 2;

// The item has no owner until setItem hands it to the table. Vertical centring is added here
// because setTextAlignment replaces the whole alignment, and wrapped text can make a row taller
// than one line.
QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

// Copies the points, so the result stays valid when the workbench recalculates its series. An
// empty series gives an empty vector.
std::vector<Point> pointsOf(const ChartSeries& series) {
    const std::span<const Point> points = series.points.points();
    return {points.begin(), points.end()};
}

// The three definitions that make the idealisation enclose the area under the curve up to Du.
bool enclosesTheArea(StandardDefinition definition) {
    using enum StandardDefinition;
    return definition == EeepAstmE2126 || definition == BilinearAsce41 || definition == ElastoPlasticEn1998;
}

// A row's source is either a published definition or one of the main window's methods; std::get
// would throw if it held anything else.
std::string_view rowTopicKey(const YieldTableRow& row) {
    if (const auto* definition = std::get_if<StandardDefinition>(&row.source))
        return definitionTopicKey(*definition);
    return methodTopicKey(std::get<MainWindowMethod>(row.source));
}

// Gives the pair of workbench series, line and yield point, that constructionOf draws for a
// method. Park leaves the switch for the last return, so a value outside the three cases would
// also give the Park series.
MethodSeries methodSeries(MainWindowMethod method) {
    switch (method) {
    case MainWindowMethod::Geometric:
        return kGeometricSeries;
    case MainWindowMethod::Energy:
        return kEnergySeries;
    case MainWindowMethod::Park:
        break;
    }
    return kParkSeries;
}

} // namespace

// Keeps references to the workbench and the dialogs, so both must outlive the window. The table,
// the label and the chart must all exist before refresh, which writes to each of them.
YieldDefinitionsWindow::YieldDefinitionsWindow(const Workbench& bench, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), bench_(bench), dialogs_(dialogs) {
    setObjectName(QStringLiteral("YieldDefinitions"));

    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("tblDefinitions"));
    table_->setColumnCount(static_cast<int>(kYieldTableColumns));
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setWordWrap(true);
    table_->horizontalHeader()->setStretchLastSection(false);
    // No row is lost without the scroll bar, since showRows fixes the table's height to the sum of
    // its rows.
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    ultimate_ = new QLabel(this);
    // It names the units, which are the file's text.
    ultimate_->setTextFormat(Qt::PlainText);
    ultimate_->setObjectName(QStringLiteral("lblUltimate"));
    ultimate_->setWordWrap(true);

    auto* copy = new QPushButton(QStringLiteral("Copy"), this);
    copy->setObjectName(QStringLiteral("btnCopy"));
    auto* exportCsv = new QPushButton(QStringLiteral("Export CSV…"), this);
    exportCsv->setObjectName(QStringLiteral("btnExportCsv"));
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(copy);
    buttons->addWidget(exportCsv);

    auto* left = new QVBoxLayout();
    left->addWidget(table_);
    left->addWidget(ultimate_);
    // The table's height is fixed, so this stretch takes up the spare height and keeps the buttons
    // at the bottom.
    left->addStretch();
    left->addLayout(buttons);

    chart_ = new ConstructionChart(this);
    chart_->setObjectName(QStringLiteral("chtConstruction"));
    chart_->setMinimumSize(430, 380);

    auto* layout = new QHBoxLayout(this);
    // Stretch 0 against 1: a wider window gives its extra width to the chart.
    layout->addLayout(left, 0);
    layout->addWidget(chart_, 1);

    connect(copy, &QPushButton::clicked, this, &YieldDefinitionsWindow::copyTable);
    connect(exportCsv, &QPushButton::clicked, this, &YieldDefinitionsWindow::exportCsv);
    // The whole table, not the current cell the table view would copy on its own.
    auto* copyKeys = new QShortcut(QKeySequence::Copy, this);
    // The keys work while the focus is on this window or on a child such as the table.
    copyKeys->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copyKeys, &QShortcut::activated, this, &YieldDefinitionsWindow::copyTable);
    connect(table_, &QTableWidget::itemSelectionChanged, this, &YieldDefinitionsWindow::showSelectedConstruction);

    // The first refresh finds nothing selected and draws the curve alone. Selecting row 0 then
    // fires the connection made above, which draws that row's construction.
    refresh();
    table_->selectRow(0);
}

// The order matters: rows_ is replaced before showRows reads it, and the headings set the column
// widths that showRows adds up. The chart is redrawn explicitly because showRows silences the
// table's signals; without that call it would keep the previous curve.
void YieldDefinitionsWindow::refresh() {
    const std::string stem = bench_.state().DataFileStem;
    setWindowTitle(stem.empty() ? QStringLiteral("Yield Definitions")
                                : QStringLiteral("Yield Definitions - ") + qs(stem));
    rows_ = yieldTableRows(bench_);
    showHeadings();
    ultimate_->setText(qs(sharedUltimateText(bench_.standardYields(), bench_.numberFormat())));
    showRows();
    showSelectedConstruction();
}

void YieldDefinitionsWindow::showHeadings() {
    QStringList labels;
    for (const std::string& heading : yieldTableHeadings(bench_.units()))
        labels << qs(heading);
    labels[static_cast<int>(kDuctilityColumn)] = QStringLiteral("μ"); // the files spell it out, the window need not
    table_->setHorizontalHeaderLabels(labels);
    // Only the value columns are sized here; showRows fits the first two to their contents.
    for (int column = kFirstValueColumn; column < table_->columnCount(); ++column)
        table_->setColumnWidth(column,
                               std::max(kValueColumnWidth, table_->horizontalHeader()->sectionSizeHint(column)));
}

void YieldDefinitionsWindow::showRows() {
    const QSignalBlocker quiet(table_); // the selection survives; the construction is shown once after
    // Spans outlast a refill, so a row that had a note and now has values would otherwise still
    // show one merged cell.
    table_->clearSpans();
    table_->setRowCount(static_cast<int>(rows_.size()));
    const int valueColumns = static_cast<int>(kYieldValueColumns);
    for (int r = 0; r < table_->rowCount(); ++r) {
        const YieldTableRow& row = rows_[static_cast<std::size_t>(r)];
        const std::string_view topic = rowTopicKey(row);
        table_->setItem(r, 0, cell(qs(row.name), Qt::AlignLeft));
        table_->setItem(r, 1, cell(qs(row.standard), Qt::AlignLeft));
        if (!row.note.empty()) {
            QTableWidgetItem* note = cell(qs(row.note), Qt::AlignLeft);
            note->setForeground(QColor(110, 110, 110));
            note->setToolTip(plainText(row.note));
            table_->setItem(r, kFirstValueColumn, note);
            // The cells under the span get empty items too, so that item() in the loop below finds
            // one there and not null.
            for (int column = kFirstValueColumn + 1; column < kFirstValueColumn + valueColumns; ++column)
                table_->setItem(r, column, cell({}, Qt::AlignLeft));
            table_->setSpan(r, kFirstValueColumn, 1, valueColumns);
        } else {
            for (int i = 0; i < valueColumns; ++i)
                table_->setItem(r, kFirstValueColumn + i,
                                cell(qs(row.values[static_cast<std::size_t>(i)]), Qt::AlignRight));
        }
        for (int column = 0; column < table_->columnCount(); ++column)
            attachManualTopic(table_->item(r, column), topic, !row.note.empty() && column == kFirstValueColumn);
    }
    // Columns come before rows, because the height of wrapped text depends on the width it is
    // given.
    table_->resizeColumnToContents(0);
    table_->resizeColumnToContents(1);
    table_->resizeRowsToContents();
    int width = table_->frameWidth() * 2;
    for (int column = 0; column < table_->columnCount(); ++column)
        width += table_->columnWidth(column);
    table_->setMinimumWidth(width);
    // Every row shows without scrolling and nothing empty shows beneath them.
    int height = table_->frameWidth() * 2 + table_->horizontalHeader()->height();
    for (int row = 0; row < table_->rowCount(); ++row)
        height += table_->rowHeight(row);
    table_->setFixedHeight(height);
}

// Whole rows are selected, one at a time, so the first selected item is enough to tell the row.
// With no selection the chart shows the bare curve.
void YieldDefinitionsWindow::showSelectedConstruction() {
    const QList<QTableWidgetItem*> selected = table_->selectedItems();
    if (!selected.isEmpty()) {
        chart_->showContent(constructionOf(rows_[static_cast<std::size_t>(selected.front()->row())]));
        return;
    }
    ConstructionContent curveAlone;
    curveAlone.curve = bench_.curve();
    chart_->showContent(std::move(curveAlone));
}

// Fills the content in stages and returns early when the rest is not known, so a row without a
// result still shows its title and the curve.
ConstructionContent YieldDefinitionsWindow::constructionOf(const YieldTableRow& row) const {
    ConstructionContent content;
    content.curve = bench_.curve();
    if (const auto* definition = std::get_if<StandardDefinition>(&row.source)) {
        content.title = std::string(standardDefinitionName(*definition).displayName);
        const StandardYield& yield = bench_.standardYields()[*definition];
        if (!yield.result)
            return content;
        const StandardConstruction& construction = yield.construction;
        content.idealisation = construction.idealisedCurve;
        content.idealisationName = "Idealisation";
        content.levelPoints = construction.levelPoints;
        content.guideLine = construction.guideLine;
        // The guide line is called a tangent for EN 12512 alone; the other definitions call it a
        // chord.
        content.guideName = *definition == StandardDefinition::BilinearEn12512 ? "Tangent" : "Chord";
        content.yieldPoint = Point{yield.result->yieldDisp, yield.result->yieldLoad};
        if (enclosesTheArea(*definition))
            content.areaUpTo = bench_.standardYields().ultimateDisp;
        return content;
    }
    content.title = row.name;
    // A note stands in place of the method's values, so its series are not drawn.
    if (!row.note.empty())
        return content;
    const MethodSeries series = methodSeries(std::get<MainWindowMethod>(row.source));
    content.idealisation = pointsOf(bench_.series(series.line));
    content.idealisationName = "Construction";
    // The point series may be empty; the yield point is then left unset instead of being read from
    // an empty vector.
    if (const std::vector<Point> point = pointsOf(bench_.series(series.point)); !point.empty())
        content.yieldPoint = point.front();
    return content;
}

// Copies every row whatever is selected. The number format is not passed here, as it is for the
// CSV.
void YieldDefinitionsWindow::copyTable() {
    QGuiApplication::clipboard()->setText(qs(yieldTableTsv(rows_, bench_.units())));
}

// Passes a function instead of finished text, so the table is written from rows_ as they stand
// when it is called.
void YieldDefinitionsWindow::exportCsv() {
    exportTableCsv(this, dialogs_, bench_, "_YieldDefinitions.csv",
                   [this] { return yieldTableCsv(rows_, bench_.numberFormat(), bench_.units()); });
}

} // namespace quarvex
