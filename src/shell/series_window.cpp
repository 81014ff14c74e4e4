/*
 * Keeps a series of specimens and shows it as a checkable list, a results table and a chart.
 * Commands run inside a common wrapper that reports errors and redraws, and file reading and
 * analysis go through a background runner while the window waits for their result. Data flows one
 * way: a command changes the series, then the list, the direction choice, the table and the chart
 * are rebuilt from it. List rows and specimen indices are the same numbers, so a change to the
 * specimens has to be followed by a full redraw before the next selection is used. A flag and
 * blocked signals keep that redraw from being taken for the user's own edits.
 */
#include "shell/series_window.h"

#include "graph/qt_text.h"
#include "graph/series_pdf.h"
#include "platform/file_writing.h"
#include "platform/ordered_jobs.h"
#include "shell/dialogs.h"
#include "shell/record_import_dialog.h"
#include "shell/window_placement.h"
#include "shell/work_in_background.h"
#include "workbench/series_file.h"
#include "workbench/series_shown_table.h"

#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace quarvex {

namespace {

// Labels and patterns alternate, parted by bars; this filter holds four such pairs.
const QString kAddFilter = QStringLiteral(
    "CSV files (*.csv)|*.CSV| Text files (*.txt)|*.TXT| Workbooks (*.xlsx *.ods)|*.XLSX *.ODS| All files (*)|*");
const QString kSeriesFilter = QStringLiteral("Test series (*.qxseries)|*.qxseries");
const QString kCsvFilter = QStringLiteral("CSV files (*.csv)|*.CSV");
const QString kPdfFilter = QStringLiteral("PDF documents (*.pdf)|*.pdf");

// Where a standard import's row of the batch table says whether its curve runs back and forth.
const std::size_t kCyclicColumn = [] {
    // Looked up by name, so that columns may be added or moved without touching this code. The
    // name has to stay among the standard import's columns: without it the index would equal the
    // number of columns, one past the last.
    const std::vector<SummaryColumn> columns = summaryColumns(false);
    return static_cast<std::size_t>(
        std::find_if(columns.begin(), columns.end(), [](const SummaryColumn& c) { return c.name == "cyclic"; }) -
        columns.begin());
}();

// The object name is read as Latin-1, so it has to stay within that character set. The parent owns
// the button.
QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* pushButton = new QPushButton(text, parent);
    pushButton->setObjectName(QString::fromLatin1(name));
    return pushButton;
}

} // namespace

// The program folder is where the file dialogs start until files are added or a series is opened.
// The widgets are made before the signals are connected, and the first fill comes last because it
// touches the list, the direction box, the table and the chart.
SeriesWindow::SeriesWindow(NumberFormat format, const std::string& programFolder, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), series_(std::move(format), programFolder), dialogs_(dialogs),
      folder_(qs(programFolder)) {
    series_.wordNotesFor(NoteWording::Window);
    setObjectName(QStringLiteral("Series"));
    setWindowTitle(QStringLiteral("Test Series"));

    specimens_ = new QTableWidget(this);
    specimens_->setObjectName(QStringLiteral("tblSpecimens"));
    // The first column carries the check box that makes a specimen active, the second how its file
    // was read. Both are filled in showAll.
    specimens_->setColumnCount(2);
    specimens_->setHorizontalHeaderLabels({QStringLiteral("Specimen"), QStringLiteral("Read as")});
    specimens_->verticalHeader()->hide();
    specimens_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    specimens_->setSelectionBehavior(QAbstractItemView::SelectRows);
    specimens_->setSelectionMode(QAbstractItemView::SingleSelection);
    specimens_->horizontalHeader()->setStretchLastSection(true);

    auto* add = button(QStringLiteral("Add Files…"), "btnAddFiles", this);
    auto* edit = button(QStringLiteral("Edit…"), "btnEdit", this);
    auto* remove = button(QStringLiteral("Remove"), "btnRemove", this);
    auto* open = button(QStringLiteral("Open Series…"), "btnOpenSeries", this);
    auto* save = button(QStringLiteral("Save Series…"), "btnSaveSeries", this);
    // The series file's buttons above the list and the list's own beneath it, so that the window is narrow
    // enough to stand beside the main window.
    auto* fileButtons = new QHBoxLayout();
    fileButtons->addWidget(open);
    fileButtons->addWidget(save);
    fileButtons->addStretch();
    auto* listButtons = new QHBoxLayout();
    for (QPushButton* b : {add, edit, remove})
        listButtons->addWidget(b);
    listButtons->addStretch();

    results_ = new QTableWidget(this);
    results_->setObjectName(QStringLiteral("tblResults"));
    results_->verticalHeader()->hide();
    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* copy = button(QStringLiteral("Copy as TSV"), "btnCopy", this);
    auto* exportCsvButton = button(QStringLiteral("Export CSV…"), "btnExportCsv", this);
    auto* exportPdfButton = button(QStringLiteral("Export Series PDF…"), "btnExportPdf", this);
    auto* tableButtons = new QHBoxLayout();
    tableButtons->addStretch();
    for (QPushButton* b : {copy, exportCsvButton, exportPdfButton})
        tableButtons->addWidget(b);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addLayout(fileButtons);
    // Stretch 1 here against 2 for the results: of 300 spare pixels in height the list gets about
    // 100 and the table about 200.
    leftLayout->addWidget(specimens_, 1);
    leftLayout->addLayout(listButtons);
    leftLayout->addWidget(results_, 2);
    leftLayout->addLayout(tableButtons);

    direction_ = new QComboBox(this);
    direction_->setObjectName(QStringLiteral("cmbDirection"));
    chart_ = new SeriesChart(this);
    chart_->setObjectName(QStringLiteral("chtSeries"));
    chart_->setMinimumSize(360, 300);
    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(direction_);
    rightLayout->addWidget(chart_, 1);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(left);
    splitter->addWidget(right);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(splitter);

    connect(add, &QPushButton::clicked, this, &SeriesWindow::addFiles);
    connect(edit, &QPushButton::clicked, this, &SeriesWindow::editSpecimen);
    connect(remove, &QPushButton::clicked, this, &SeriesWindow::removeSpecimen);
    connect(open, &QPushButton::clicked, this, &SeriesWindow::openSeries);
    connect(save, &QPushButton::clicked, this, &SeriesWindow::saveSeries);
    connect(copy, &QPushButton::clicked, this, &SeriesWindow::copyTable);
    connect(exportCsvButton, &QPushButton::clicked, this, &SeriesWindow::exportCsv);
    connect(exportPdfButton, &QPushButton::clicked, this, &SeriesWindow::exportPdf);
    // Bound to the results table and its children, so the copy keys work on the table only while
    // the focus is there and stay free for other widgets.
    auto* copyKeys = new QShortcut(QKeySequence::Copy, results_);
    copyKeys->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copyKeys, &QShortcut::activated, this, &SeriesWindow::copyTable);
    connect(direction_, &QComboBox::currentIndexChanged, this, &SeriesWindow::showResults);
    // The signal also comes when showAll puts new items in, which showing_ filters out; otherwise
    // filling the list would set specimens active again and redraw for each row. Only the results
    // follow a tick: the list already shows it.
    connect(specimens_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (showing_ || item->column() != 0)
            return;
        guarded([&] {
            series_.setActive(static_cast<std::size_t>(item->row()), item->checkState() == Qt::Checked);
            showResults();
        });
    });
    showAll();
}

// Runs a command and turns its failure into a redraw, with a report first if it is an error rather
// than a stop. The redraw is needed because the command may have changed the series before it
// threw. Cancelled is caught ahead of Exception so that a stop brings up no report. Exceptions of
// other types pass through to the caller.
void SeriesWindow::guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const Cancelled&) {
        // Stopped by the user, who needs no word of it.
        showAll();
    } catch (const Exception& error) {
        dialogs_.exceptionReport(this, qs(error.message()));
        showAll();
    }
}

// The callers pass lambdas that refer to their own local variables and use the outcome on the next
// line, so this must not return before the analysis has ended.
void SeriesWindow::analyseInBackground(const std::function<void(std::stop_token)>& analyse) {
    // The specimens' files may be large workbooks: the window goes on drawing while they are read, and
    // Cancel stops the reading.
    runInBackground(this, QStringLiteral("Analysing the specimens…"), analyse);
}

// Reads the file in the background, then asks how to take it as a test record. Gives nothing when
// the dialog is not accepted; a stopped or failed reading leaves as an exception instead, which
// addFiles treats differently from a declined dialog.
std::optional<SeriesWindow::RecordAnswer>
SeriesWindow::askRecord(const std::string& path, const std::optional<RecordImport>& earlier, std::size_t remaining) {
    // Filled by the background reading and handed over to the dialog, which is made only
    // afterwards, back in the calling thread, as widgets have to be.
    std::unique_ptr<RecordImportDialog::Source> source;
    runInBackground(this, QStringLiteral("Reading %1…").arg(QFileInfo(qs(path)).fileName()),
                    [&](std::stop_token stop) { source = RecordImportDialog::readSource(path, stop); });
    RecordImportDialog dialog(std::move(source), qs(path), this);
    if (earlier)
        dialog.startWith(*earlier);
    dialog.offerForRemaining(remaining);
    dialogs_.runModal(dialog);
    if (dialog.result() != QDialog::Accepted)
        return std::nullopt;
    return RecordAnswer{dialog.choice(), dialog.forRemaining()};
}

// Works in three passes: all files are added by the standard import, those it does not suit are
// picked out and their layouts decided, then each of these is asked about or given an earlier
// answer. With 3 specimens present and 5 files added, the new ones are 3 to 7; if 4 and 6 are
// picked, the first dialog offers its choices for 1 remaining file and the second, with 0
// remaining, offers nothing.
void SeriesWindow::addFiles() {
    guarded([&] {
        const QStringList paths = dialogs_.openFileNames(this, {QStringLiteral("Add Files"), kAddFilter, folder_, {}});
        if (paths.isEmpty())
            return;
        // Remembered before the analysis, so the next file dialog starts here even if that is
        // stopped.
        folder_ = QFileInfo(paths.front()).absolutePath();
        std::vector<Specimen> plain;
        for (const QString& path : paths)
            plain.push_back({QFileInfo(path).absoluteFilePath().toStdString(), std::nullopt, true});
        // Taken before the adding, which has to append: the new specimens are then those from this
        // index on.
        const std::size_t first = series_.specimens().size();
        analyseInBackground([&](std::stop_token stop) { series_.add(plain, defaultJobs(), {}, stop); });
        // A file the standard import could not take whole, that runs back and forth, or whose header names
        // its columns elsewhere than fields 1 and 2 is a test record.
        std::vector<std::size_t> records;
        for (std::size_t i = first; i < series_.specimens().size(); ++i) {
            const SpecimenResult& result = series_.results()[i];
            // The test for failure comes first, so the cells are looked into only for a result
            // that did not fail.
            if (result.failed() || result.row.cells.at(kCyclicColumn) == "true" || result.run.namedColumns)
                records.push_back(i);
        }
        // Each file's own layout, so that choices made for one are taken for the others laid out alike.
        std::vector<std::optional<DecidedLayout>> layouts;
        // One entry is added for each picked file, in the same order, so layouts[k] belongs to
        // records[k]. A stop here ends the whole command through guarded, before any dialog, and
        // the files stay as the standard import read them.
        runInBackground(this, QStringLiteral("Reading the files…"), [&](std::stop_token stop) {
            for (const std::size_t i : records) {
                if (stop.stop_requested())
                    throw Cancelled();
                layouts.push_back(decidedLayoutOf(series_.specimens()[i].path));
            }
        });
        std::optional<RecordImport> earlier;
        std::optional<std::pair<RecordImport, DecidedLayout>> forAlike;
        for (std::size_t k = 0; k < records.size(); ++k) {
            const std::size_t i = records[k];
            const std::string path = series_.specimens()[i].path;
            std::optional<RecordImport> record;
            // A file whose layout could not be decided never matches and so gets a dialog of its
            // own, even after the user ticked the box for the remaining files.
            if (forAlike && layouts[k] && sameLayout(*layouts[k], forAlike->second)) {
                record = forAlike->first;
            } else {
                std::optional<RecordAnswer> answer;
                try {
                    answer = askRecord(path, earlier, records.size() - k - 1);
                } catch (const Cancelled&) {
                    // The user stopped the reading: the files after it are left as added.
                    break;
                } catch (const Exception& error) {
                    // A file the dialog cannot open stays listed as added; the files after it still get theirs.
                    dialogs_.exceptionReport(this, qs(error.message()));
                    continue;
                }
                // A declined dialog leaves the record empty: the specimen keeps its standard
                // import and the next file is still asked about. An accepted one also becomes the
                // starting point of the next dialog.
                if (answer) {
                    record = earlier = answer->choice;
                    // Only the latest ticked choice is kept. If it was ticked for one layout and
                    // then for another, a later file laid out like the first is asked about again.
                    if (answer->forRemaining && layouts[k])
                        forAlike.emplace(answer->choice, *layouts[k]);
                }
            }
            // Replaces in place, so the indices gathered in records must stay valid through the
            // loop. Unlike a failure in the dialog's reading, an exception from here is not caught
            // in the loop: guarded ends the command and the files after it stay as added.
            if (record)
                analyseInBackground([&](std::stop_token stop) { series_.replace(i, {path, record, true}, stop); });
        }
        showAll();
    });
}

// Asks again how the selected file is to be read, starting from its present choices if it has
// them. No other files wait, hence the 0, and the specimen stays active or inactive as it was.
void SeriesWindow::editSpecimen() {
    guarded([&] {
        const auto index = selectedSpecimen();
        if (!index)
            return;
        // A copy, since the replacement below changes the very entry it is taken from while its
        // path and active state are still needed.
        const Specimen specimen = series_.specimens()[*index];
        if (const auto answer = askRecord(specimen.path, specimen.record, 0)) {
            analyseInBackground([&](std::stop_token stop) {
                series_.replace(*index, {specimen.path, answer->choice, specimen.active}, stop);
            });
            showAll();
        }
    });
}

// Redraws at once, because the specimens after the removed one move up by an index and the rows
// have to match again.
void SeriesWindow::removeSpecimen() {
    guarded([&] {
        if (const auto index = selectedSpecimen()) {
            series_.remove(*index);
            showAll();
        }
    });
}

// The current row is the specimen's index, which holds as long as the table is filled in the
// series' order and not sorted. No current row is -1 and gives nothing, as does a row beyond the
// specimens.
std::optional<std::size_t> SeriesWindow::selectedSpecimen() const {
    const int row = specimens_->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= series_.specimens().size())
        return std::nullopt;
    return static_cast<std::size_t>(row);
}

// The direction box lists the groups in their order and then, if there is one, the symmetric
// envelope. With two groups, indices 0 and 1 are the groups and 2 is the envelope; an empty box
// has index -1 and gives null. The pointer leads into the series' own statistics, so use it before
// the series is changed again.
const SeriesGroup* SeriesWindow::shownGroup() const {
    const SeriesStatistics& statistics = series_.statistics();
    const int index = direction_->currentIndex();
    if (index < 0)
        return nullptr;
    if (static_cast<std::size_t>(index) < statistics.groups.size())
        return &statistics.groups[static_cast<std::size_t>(index)];
    return statistics.symmetric ? &*statistics.symmetric : nullptr;
}

// Rebuilds the list and the direction box from the series, then the results once. Call it after
// the specimens have changed, since a row left over from before would name the wrong one.
void SeriesWindow::showAll() {
    showing_ = true;
    const std::vector<Specimen>& specimens = series_.specimens();
    const bool both = series_.statistics().bothDirections();
    specimens_->setRowCount(static_cast<int>(specimens.size()));
    for (std::size_t i = 0; i < specimens.size(); ++i) {
        std::string name = specimenName(specimens[i], both);
        if (series_.results()[i].failed())
            name += " (failed)";
        auto* item = new QTableWidgetItem(qs(name));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(specimens[i].active ? Qt::Checked : Qt::Unchecked);
        item->setToolTip(plainText(specimens[i].path));
        // The table takes ownership of the item and deletes the one it replaces.
        specimens_->setItem(static_cast<int>(i), 0, item);
        specimens_->setItem(static_cast<int>(i), 1,
                            new QTableWidgetItem(qs(specimenOptionsText(specimens[i], series_.results()[i]))));
    }
    specimens_->resizeColumnToContents(0);

    // The choice is kept by its text, not its index, because the groups may have changed: a
    // direction that moved from second to first place is still found. If it is gone, findText
    // gives -1 and the first entry is taken.
    const QString chosen = direction_->currentText();
    // Clearing and filling the box changes its index, which would call showResults on a
    // half-filled box. Blocked, the results are drawn once, at the end.
    direction_->blockSignals(true);
    direction_->clear();
    for (const SeriesGroup& group : series_.statistics().groups)
        direction_->addItem(QStringLiteral("%1 direction").arg(QString::fromLatin1(groupName(group.kind))));
    if (series_.statistics().symmetric)
        direction_->addItem(QStringLiteral("symmetric envelope"));
    direction_->setCurrentIndex(std::max(0, direction_->findText(chosen)));
    direction_->blockSignals(false);
    showing_ = false;
    showResults();
}

// Fills the table and the chart for the chosen direction, which may differ in the group they show.
// Without a group the table is left cleared and the chart gets empty content.
void SeriesWindow::showResults() {
    const SeriesGroup* group = shownGroup();
    const SeriesStatistics& statistics = series_.statistics();
    // The symmetric envelope has no table of its own: the table stays with the positive direction.
    const SeriesGroup* tableGroup =
        group && group->kind == SeriesGroup::Kind::Symmetric ? &statistics.groups.front() : group;
    // Clears the headings along with the cells but keeps the table's dimensions, so the counts are
    // set anew below.
    results_->clear();
    if (tableGroup) {
        const ShownTable table =
            seriesShownTable(series_.specimens(), series_.results(), statistics, *tableGroup, series_.numberFormat());
        results_->setColumnCount(static_cast<int>(table.headings.size()));
        results_->setRowCount(static_cast<int>(table.rows.size()));
        QStringList headings;
        for (const std::string& heading : table.headings)
            headings << qs(heading);
        results_->setHorizontalHeaderLabels(headings);
        // The statistics are the table's last rows, which are set in bold. If there were 3 names
        // and 8 rows, rows 5 to 7 would be bold. The table must have at least as many rows as
        // names, as the subtraction is unsigned.
        const std::size_t firstStatistic = table.rows.size() - kStatisticRowNames.size();
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            for (std::size_t c = 0; c < table.rows[r].size(); ++c) {
                auto* item = new QTableWidgetItem(qs(table.rows[r][c]));
                item->setTextAlignment((c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
                // The notes may have fewer rows or columns than the table, so both bounds are
                // checked before a note is read.
                if (r < table.notes.size() && c < table.notes[r].size() && !table.notes[r][c].empty())
                    item->setToolTip(qs(table.notes[r][c]));
                if (r >= firstStatistic) {
                    QFont bold = item->font();
                    bold.setBold(true);
                    item->setFont(bold);
                }
                results_->setItem(static_cast<int>(r), static_cast<int>(c), item);
            }
        }
        results_->resizeColumnsToContents();
    }
    // The chart gets the chosen group itself, so the symmetric envelope is drawn here even though
    // the table shows another group.
    if (group)
        chart_->showSeries(seriesChartContent(series_.specimens(), series_.results(), statistics, *group));
    else
        chart_->showSeries({});
}

// Builds the table anew from the series instead of reading the widget's cells, and falls back to
// the first group for the symmetric envelope as showResults does. With no groups the clipboard is
// left as it was.
void SeriesWindow::copyTable() {
    const SeriesGroup* group = shownGroup();
    if (!group || group->kind == SeriesGroup::Kind::Symmetric)
        group = series_.statistics().groups.empty() ? nullptr : &series_.statistics().groups.front();
    if (group)
        QGuiApplication::clipboard()->setText(qs(shownTableTsv(seriesShownTable(
            series_.specimens(), series_.results(), series_.statistics(), *group, series_.numberFormat()))));
}

// Written from the results and statistics as a whole, so the chosen direction makes no difference
// to the file. Without a path nothing is written, and an Exception while writing is reported by
// guarded.
void SeriesWindow::exportCsv() {
    guarded([&] {
        const auto path = dialogs_.saveFileName(
            this, {QStringLiteral("Export CSV"), kCsvFilter, folder_, QStringLiteral("series.csv")});
        if (path)
            writeWholeFile(path->toStdString(), seriesTableCsv(series_.results(), series_.statistics()));
    });
}

// Like the CSV, takes the whole series and not the direction shown; the number format goes with it
// for the figures.
void SeriesWindow::exportPdf() {
    guarded([&] {
        const auto path = dialogs_.saveFileName(
            this, {QStringLiteral("Export Series PDF"), kPdfFilter, folder_, QStringLiteral("series.pdf")});
        if (path)
            writeSeriesPdf(series_.specimens(), series_.results(), series_.statistics(), series_.numberFormat(),
                           path->toStdString());
    });
}

// The text is made for the path it is saved under, so the path has to be chosen first.
void SeriesWindow::saveSeries() {
    guarded([&] {
        const auto path = dialogs_.saveFileName(
            this, {QStringLiteral("Save Series"), kSeriesFilter, folder_, QStringLiteral("series.qxseries")});
        if (path)
            writeWholeFile(path->toStdString(), series_.seriesText(path->toStdString()));
    });
}

// The document is read and its outside files are confirmed before the present series is touched,
// so declining leaves the window as it was.
void SeriesWindow::openSeries() {
    guarded([&] {
        const auto path = dialogs_.openFileName(this, {QStringLiteral("Open Series"), kSeriesFilter, folder_, {}});
        if (!path)
            return;
        const std::string seriesPath = path->toStdString();
        const SeriesDocument document = readSeriesFile(seriesPath);
        // A series file comes from whoever sent it: a file it names outside its folder is read only once
        // the user has seen it named.
        if (const std::vector<std::string> outside = filesOutsideItsFolder(document, seriesPath); !outside.empty()) {
            QString text = QStringLiteral("The series names these files outside its folder. Their sizes, SHA-256 "
                                          "and results go into everything you save or export of the series:");
            for (const std::string& file : outside)
                text += QStringLiteral("\n") + qs(file);
            if (!dialogs_.confirm(this, text, QStringLiteral("Open Series"), QStringLiteral("&Read Them")))
                return;
        }
        std::vector<std::string> changed;
        analyseInBackground([&](std::stop_token stop) { changed = series_.open(document, defaultJobs(), {}, stop); });
        // Set only once the series has opened: after a stop or an error the file dialogs still
        // start in the former folder.
        folder_ = QFileInfo(*path).absolutePath();
        // Drawn before the warning, so the opened series already stands behind the message.
        showAll();
        if (!changed.empty()) {
            QString text = QStringLiteral("These files have changed since the series was saved:");
            for (const std::string& file : changed)
                text += QStringLiteral("\n") + qs(file);
            dialogs_.message(this, MessageType::Warning, text);
        }
    });
}

// Proposes a size that lets the window stand beside its parent; without a parent or a screen it is
// the layout's own.
QSize SeriesWindow::sizeHint() const {
    const QSize natural = QWidget::sizeHint();
    const QWidget* main = parentWidget();
    if (main == nullptr || main->screen() == nullptr)
        return natural;
    // Before it is first shown the window has no frame of its own: the main window's tells its size.
    const QSize frame = main->frameGeometry().size() - main->size();
    constexpr QSize kRoomy(1100, 720);
    // The sizes are compared with the frame included, while a size hint is without it, so the
    // frame is added going in and taken off coming out. With a frame of 16 by 39, the roomy size
    // goes in as 1116 by 759 and, if that is what comes back, the hint is 1100 by 720.
    return sizeBeside(main->frameGeometry(), kRoomy + frame, natural + frame, main->screen()->availableGeometry()) -
           frame;
}

} // namespace quarvex
