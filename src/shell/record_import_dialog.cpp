/*
 * Lets the user see how a test record is read and correct it before it is imported. The choices
 * act in stages: decideLayout() settles separator, number format, columns and header lines and
 * fills the preview, readRecord() parses the record with them, and takeCurve() derives the curve,
 * the summary and the chart. Each control re-enters at the earliest stage it affects, and each
 * stage runs the ones after it. The flag readable_ stops the later stages while no layout is
 * settled. The controls hold the user's choices, and choice() collects them for the stages and for
 * the caller.
 */
#include "shell/record_import_dialog.h"

#include "analysis/cyclic_record.h"
#include "analysis/result_notes.h"
#include "graph/curve_chart.h"
#include "graph/qt_text.h"
#include "workbench/record_message.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace quarvex {

namespace {

// The colours highlightColumns() gives the preview: one for each chosen column, and grey text for
// the header lines.
const QColor kDisplacementColumn(200, 225, 255);
const QColor kLoadColumn(255, 222, 180);
const QColor kHeaderText(128, 128, 128);

// Per field, "number: name" with the name the header line gives it, or the number alone.
std::vector<QString> columnNames(const RecordPreview& preview, RecordColumns columns) {
    // At least two names, and enough to reach both chosen columns, so that each can be selected
    // even if the first lines are shorter: lines of three fields with the load in column 5 give
    // five names.
    std::size_t fields = static_cast<std::size_t>(std::max({2, columns.displacement, columns.load}));
    for (const std::vector<std::string>& line : preview.lines)
        fields = std::max(fields, line.size());
    std::vector<QString> names;
    for (std::size_t field = 0; field < fields; ++field) {
        // Columns count from 1 for the user and in RecordColumns, from 0 in the vectors: field 0
        // is "1", or "1: Force" if the header calls it Force.
        QString name = QString::number(field + 1);
        if (const std::string named = headerName(preview, static_cast<int>(field) + 1); !named.empty())
            name += QStringLiteral(": ") + qs(named);
        names.push_back(name);
    }
    return names;
}

QDoubleSpinBox* percentBox(const char* name, double value, double maximum, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // Set before the value, because a spin box holds a value to its current range, and the default
    // one ends at 99.99.
    box->setRange(0.0, maximum);
    box->setDecimals(2);
    box->setSingleStep(0.25);
    box->setSuffix(QStringLiteral(" %"));
    box->setValue(value);
    return box;
}

QComboBox* columnBox(const char* name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // The width follows a fixed number of characters, so a long name from the file does not
    // stretch the dialog.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(22);
    return box;
}

void fillColumnBox(QComboBox* box, const std::vector<QString>& names, int column) {
    // Clearing and refilling change the current index; without the blocker each change would read
    // the record again with a half-filled box.
    const QSignalBlocker blocker(box);
    box->clear();
    for (std::size_t i = 0; i < names.size(); ++i)
        box->addItem(names[i], static_cast<int>(i) + 1);
    // Column 3 is the item at index 2 and carries 3 as its data, which choice() reads back.
    box->setCurrentIndex(column - 1);
}

// Fills a box with the values of an enumeration, each kept as the item's data. The order given is
// the order shown, and showAutoChoices() counts on Auto being at index 0.
template <typename Choice>
QComboBox* choiceBox(const char* name, std::initializer_list<Choice> choices, const char* (*label)(Choice),
                     QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (const Choice choice : choices)
        box->addItem(QString::fromLatin1(label(choice)), static_cast<int>(choice));
    return box;
}

} // namespace

std::unique_ptr<RecordImportDialog::Source> RecordImportDialog::readSource(const std::string& path,
                                                                           std::stop_token stop) {
    // Created on the heap first and then filled in place, so handing the result to the dialog
    // moves a pointer and not the file the bytes belong to.
    auto source = std::make_unique<Source>(path);
    const std::string_view bytes = source->file.bytes();
    // The content decides whether this is a workbook, not the file's extension. Exactly one of
    // workbook and text is filled, and the dialog later chooses its way by that.
    if (workbookKind(bytes) != WorkbookKind::None) {
        source->workbook.emplace(bytes, path, WorkbookLimits{}, std::move(stop));
        source->firstSheet = firstSheetWithData(*source->workbook, path, {});
    } else {
        source->text.emplace(bytes);
    }
    return source;
}

// Reads the file within the constructor; the other constructor takes a source that has been read
// before. If reading throws, no dialog comes into being.
RecordImportDialog::RecordImportDialog(const QString& path, QWidget* parent)
    : RecordImportDialog(readSource(path.toStdString()), path, parent) {}

// source_ must be declared before workbook_ and text_: members are initialised in the order of
// their declaration, and both are taken from it. The controls come before decideLayout(), which
// reads and fills them.
RecordImportDialog::RecordImportDialog(std::unique_ptr<Source> source, const QString& path, QWidget* parent)
    : QDialog(parent), source_(std::move(source)), workbook_(source_->workbook), text_(source_->text) {
    setObjectName(QStringLiteral("RecordImportDialog"));
    setWindowTitle(QStringLiteral("Import Test Record"));
    createControls(path);
    decideLayout();
}

// Runs once at the start and again whenever the sheet, the separator or the decimal mark changes.
// Columns and header lines are settled anew each time, so earlier choices of these are replaced.
void RecordImportDialog::decideLayout() {
    // Said of the record first shown: another sheet or separator shows another record.
    startNote_.clear();
    if (workbook_) {
        decideSheetLayout();
        return;
    }
    // Holds only the separator and decimal mark asked for; a box left on Auto leaves that point to
    // the file's lines.
    RecordFileLayout asked;
    asked.separator = static_cast<FieldSeparator>(separator_->currentData().toInt());
    asked.decimal = static_cast<DecimalMark>(decimal_->currentData().toInt());
    try {
        decided_ = decideRecordLayout(text_->text(), asked);
        readable_ = true;
    } catch (const Exception& error) {
        // Nothing is read until the user says how: the message tells what the lines leave open.
        readable_ = false;
        // Empties the record, so that nothing later takes the points of the previous layout for
        // the present one.
        record_ = {};
        showAutoChoices(false);
        summary_->setText(qs(error.message()));
        ok_->setEnabled(false);
        return;
    }
    // Must follow the assignment to decided_, whose separator and decimal mark it names.
    showAutoChoices(true);
    const RecordLayout& layout = decided_.layout;
    showPreview(previewTestRecordText(text_->text(), layout.columns, decided_.format, layout.separator));
}

// Needs a workbook with at least one sheet. The box lists the sheets in the workbook's order, so
// its index is theirs; with nothing selected the index is -1 and the first sheet is taken.
const SheetRows& RecordImportDialog::chosenSheet() const {
    return workbook_->sheets()[static_cast<std::size_t>(std::max(0, sheet_->currentIndex()))];
}

void RecordImportDialog::decideSheetLayout() {
    const SheetRows& sheet = chosenSheet();
    // Decides for this sheet alone, so choosing one with rows afterwards makes the dialog usable
    // again.
    readable_ = !sheet.rows.empty();
    if (!readable_) {
        // The user may pick another sheet: an empty one is said so, not refused with the whole workbook.
        record_ = {};
        preview_->clear();
        preview_->setRowCount(0);
        preview_->setColumnCount(0);
        summary_->setText(QStringLiteral("The sheet \"%1\" is empty.").arg(qs(sheet.name)));
        ok_->setEnabled(false);
        return;
    }
    // The qualified name is needed: inside the class the member function of the same name hides
    // the free one.
    decided_ = quarvex::decideSheetLayout(sheet, {});
    // Until another sheet is chosen, the sheets passed over for holding no data are named.
    if (!sheetChosen_) {
        // With firstSheet 2, sheets 0 and 1 are named. The list belongs to the decided_ just
        // assigned, so names do not pile up over several calls.
        for (std::size_t i = 0; i < source_->firstSheet; ++i)
            decided_.sheetsWithoutData.push_back(workbook_->sheets()[i].name);
    }
    showPreview(previewSheetRows(sheet, decided_.layout.columns));
}

// Shows a newly settled layout: first the table, then the columns, header lines and units, and the
// record is read once at the end, when all of them fit together.
void RecordImportDialog::showPreview(const RecordPreview& preview) {
    const RecordLayout& layout = decided_.layout;
    const std::vector<QString> names = columnNames(preview, layout.columns);
    // Deletes the old cells and headers but keeps the table's size, which is why rows and columns
    // are set next.
    preview_->clear();
    preview_->setRowCount(static_cast<int>(preview.lines.size()));
    preview_->setColumnCount(static_cast<int>(names.size()));
    for (std::size_t row = 0; row < preview.lines.size(); ++row) {
        // A line with fewer fields than the widest leaves cells without an item, which
        // highlightColumns() has to skip.
        for (std::size_t field = 0; field < preview.lines[row].size(); ++field)
            preview_->setItem(static_cast<int>(row), static_cast<int>(field),
                              new QTableWidgetItem(qs(preview.lines[row][field])));
    }
    fillColumnBox(displacementColumn_, names, layout.columns.displacement);
    fillColumnBox(loadColumn_, names, layout.columns.load);
    {
        // A changed value would start readRecord() here, before the units are set.
        const QSignalBlocker blocker(headerLines_);
        headerLines_->setValue(static_cast<int>(layout.headerLines.value_or(0)));
    }
    // Must come before readRecord(), which passes the units on to the summary and the chart.
    showUnits(decided_.units);
    readRecord();
    // Wide enough for the names and numbers it shows, but never so wide that one name hides the rest.
    preview_->resizeColumnsToContents();
    // A column 100 wide becomes 112, and one of 300 is cut to 260.
    for (int column = 0; column < preview_->columnCount(); ++column)
        preview_->setColumnWidth(column, std::min(preview_->columnWidth(column) + 12, 260));
}

// Writes what was decided into the Auto entries; with decided false they go back to the plain
// name, as nothing is known then.
void RecordImportDialog::showAutoChoices(bool decided) {
    const QString automatic = QString::fromLatin1(separatorName(FieldSeparator::Auto));
    // Only a choice left to the file says what the file decided: beside another, auto might decide otherwise.
    const auto told = [&](const QComboBox* box, const char* name) {
        return decided && box->currentIndex() == 0 ? automatic + QStringLiteral(": ") + name : automatic;
    };
    // Changing an item's text leaves the current index alone, so this does not start
    // decideLayout() again.
    separator_->setItemText(0, told(separator_, separatorName(decided_.separator)));
    decimal_->setItemText(0, told(decimal_, decimalName(decided_.decimal)));
}

RecordImportDialog::~RecordImportDialog() = default;

// Creates the widgets and fills in their starting values; most connections are made at the end, so
// that filling them does not start reading a record while some controls are still missing.
void RecordImportDialog::createControls(const QString& path) {
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("The first lines of %1:").arg(QFileInfo(path).fileName()), this);
    // A file name may contain characters that a label would otherwise take for markup.
    heading->setTextFormat(Qt::PlainText);
    layout->addWidget(heading);

    preview_ = new QTableWidget(this);
    preview_->setObjectName(QStringLiteral("preview"));
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->setSelectionMode(QAbstractItemView::NoSelection);
    preview_->setFocusPolicy(Qt::NoFocus);
    preview_->verticalHeader()->setDefaultSectionSize(18);
    preview_->setMinimumHeight(190);
    layout->addWidget(preview_, 1);

    auto* choices = new QFormLayout();
    if (workbook_) {
        sheet_ = new QComboBox(this);
        sheet_->setObjectName(QStringLiteral("sheet"));
        for (const SheetRows& sheet : workbook_->sheets())
            sheet_->addItem(qs(sheet.name));
        // Set before the connection below, so that this first selection does not count as the
        // user's choice in sheetChosen_.
        sheet_->setCurrentIndex(static_cast<int>(source_->firstSheet));
        choices->addRow(QStringLiteral("Sheet:"), sheet_);
        connect(sheet_, &QComboBox::currentIndexChanged, this, [this] {
            sheetChosen_ = true;
            decideLayout();
        });
    }
    auto* marks = new QHBoxLayout();
    separator_ = choiceBox("separator",
                           {FieldSeparator::Auto, FieldSeparator::Comma, FieldSeparator::Semicolon, FieldSeparator::Tab,
                            FieldSeparator::Blank},
                           separatorName, this);
    decimal_ = choiceBox("decimal", {DecimalMark::Auto, DecimalMark::Point, DecimalMark::Comma}, decimalName, this);
    marks->addWidget(separator_);
    marks->addWidget(new QLabel(QStringLiteral("Decimal mark:"), this));
    marks->addWidget(decimal_);
    marks->addStretch();
    choices->addRow(QStringLiteral("Field separator:"), marks);
    // A workbook's cells leave neither a separator nor a decimal mark to choose.
    choices->setRowVisible(marks, !workbook_);

    headerLines_ = new QSpinBox(this);
    headerLines_->setObjectName(QStringLiteral("headerLines"));
    // A spin box ends at 99 by default, which would cut a larger number of header lines.
    headerLines_->setRange(0, INT_MAX);
    choices->addRow(QStringLiteral("Header lines:"), headerLines_);

    displacementColumn_ = columnBox("displacementColumn", this);
    loadColumn_ = columnBox("loadColumn", this);
    choices->addRow(QStringLiteral("Displacement column:"), displacementColumn_);
    choices->addRow(QStringLiteral("Load column:"), loadColumn_);

    auto* units = new QHBoxLayout();
    displacementUnit_ = new QLineEdit(this);
    displacementUnit_->setObjectName(QStringLiteral("displacementUnit"));
    loadUnit_ = new QLineEdit(this);
    loadUnit_->setObjectName(QStringLiteral("loadUnit"));
    units->addWidget(displacementUnit_);
    units->addWidget(new QLabel(QStringLiteral("Load unit:"), this));
    units->addWidget(loadUnit_);
    choices->addRow(QStringLiteral("Displacement unit:"), units);

    auto* directions = new QHBoxLayout();
    positive_ = new QRadioButton(QStringLiteral("positive"), this);
    positive_->setObjectName(QStringLiteral("positiveDirection"));
    // The two buttons share a parent, so Qt makes them exclusive: checking one unchecks the other.
    positive_->setChecked(true);
    negative_ = new QRadioButton(QStringLiteral("negative (the record mirrored)"), this);
    negative_->setObjectName(QStringLiteral("negativeDirection"));
    directions->addWidget(positive_);
    directions->addWidget(negative_);
    directions->addStretch();
    choices->addRow(QStringLiteral("Direction:"), directions);

    envelope_ = new QComboBox(this);
    envelope_->setObjectName(QStringLiteral("envelope"));
    envelope_->addItem(QStringLiteral("none: the record as read"), static_cast<int>(EnvelopeKind::None));
    envelope_->addItem(QStringLiteral("outer: each point farther out than all before"),
                       static_cast<int>(EnvelopeKind::Outer));
    envelope_->addItem(QStringLiteral("peaks: each loading phase's highest load beyond the amplitude before"),
                       static_cast<int>(EnvelopeKind::Peaks));
    envelope_->addItem(QStringLiteral("tips: each loading phase's peak"), static_cast<int>(EnvelopeKind::Tips));
    choices->addRow(QStringLiteral("Envelope:"), envelope_);
    // A default-made PhaseSettings supplies the starting values, so the dialog keeps no copy of
    // these numbers.
    const PhaseSettings phases;
    reversalTolerance_ = percentBox("reversalTolerance", phases.reversalTolerance, 100.0, this);
    reversalTolerance_->setToolTip(
        QStringLiteral("A reversal must undo a quarter of the excursion before it: at least this share of the "
                       "largest displacement either way, at most 5 % of it."));
    phaseGrowth_ = percentBox("phaseGrowth", phases.phaseGrowth, 1000.0, this);
    phaseGrowth_->setToolTip(QStringLiteral("A new loading phase starts at a peak this share of the amplitude reached "
                                            "(and the reversal tolerance) beyond it."));
    choices->addRow(QStringLiteral("Reversal tolerance:"), reversalTolerance_);
    choices->addRow(QStringLiteral("Phase growth:"), phaseGrowth_);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("summary"));
    // The summary quotes the line the record stops at.
    summary_->setTextFormat(Qt::PlainText);
    summary_->setWordWrap(true);
    summary_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    choices->addRow(summary_);

    chart_ = new CurveChart(this);
    chart_->setObjectName(QStringLiteral("recordChart"));
    chart_->setFixedSize(440, 280);

    auto* lower = new QHBoxLayout();
    lower->addLayout(choices, 1);
    lower->addWidget(chart_);
    layout->addLayout(lower);

    forRemaining_ = new QCheckBox(this);
    forRemaining_->setObjectName(QStringLiteral("useForRemaining"));
    // Stays hidden until offerForRemaining() is given a number of files.
    forRemaining_->setVisible(false);
    layout->addWidget(forRemaining_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    // Kept, because OK is switched on and off with every reading of the record.
    ok_ = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Another separator or decimal mark changes how lines fall into fields, so the whole layout is
    // settled again and not just the record.
    connect(separator_, &QComboBox::currentIndexChanged, this, [this] { decideLayout(); });
    connect(decimal_, &QComboBox::currentIndexChanged, this, [this] { decideLayout(); });
    const auto reread = [this] { readRecord(); };
    connect(headerLines_, &QSpinBox::valueChanged, this, reread);
    const auto columnChosen = [this] {
        // The units go first: readRecord() ends by drawing the chart and summary with the units
        // then in the fields.
        followColumnUnits();
        readRecord();
    };
    connect(displacementColumn_, &QComboBox::currentIndexChanged, this, columnChosen);
    connect(loadColumn_, &QComboBox::currentIndexChanged, this, columnChosen);
    // A unit the user typed stands, whichever columns are chosen after it.
    connect(displacementUnit_, &QLineEdit::textEdited, this, [this] { displacementUnitTyped_ = true; });
    connect(loadUnit_, &QLineEdit::textEdited, this, [this] { loadUnitTyped_ = true; });
    // One button is enough to listen to, since positive_ changes whichever of the two is clicked.
    // From here on the controls leave the parsed points as they are, so only the curve is taken
    // again.
    connect(positive_, &QRadioButton::toggled, this, [this] { takeCurve(); });
    connect(envelope_, &QComboBox::currentIndexChanged, this, [this] { takeCurve(); });
    connect(reversalTolerance_, &QDoubleSpinBox::valueChanged, this, [this] { takeCurve(); });
    connect(phaseGrowth_, &QDoubleSpinBox::valueChanged, this, [this] { takeCurve(); });
}

// Setting the text from code does not emit textEdited(), so units filled in here do not count as
// typed. The two fields are judged separately: a typed load unit stays while the displacement unit
// still follows its column.
void RecordImportDialog::showUnits(const RecordUnits& units) {
    if (!displacementUnitTyped_)
        displacementUnit_->setText(qs(units.displacement));
    if (!loadUnitTyped_)
        loadUnit_->setText(qs(units.load));
}

// Fills in the units that the header gives for the columns now chosen. It is called only when a
// column changes, because showPreview() sets the units of a new layout itself.
void RecordImportDialog::followColumnUnits() {
    if (!readable_)
        return;
    const RecordColumns columns{displacementColumn_->currentData().toInt(), loadColumn_->currentData().toInt()};
    RecordPreview preview =
        workbook_ ? previewSheetRows(chosenSheet(), columns)
                  : previewTestRecordText(text_->text(), columns, decided_.format, decided_.layout.separator);
    // The user may have corrected the number of header lines, so the box's number replaces the one
    // the preview worked out, and the units are looked for in those lines.
    preview.headerLines = static_cast<std::size_t>(headerLines_->value());
    showUnits(unitsFromHeader(preview, columns));
}

// Collects the present state of the controls. Columns, header lines and units are set on every
// call, so callers may dereference them without a check. Separator and decimal mark come from
// decided_ and not from the boxes, so the import gets what was settled on even where a box says
// Auto.
RecordImport RecordImportDialog::choice() const {
    RecordImport import;
    import.layout.columns =
        RecordColumns{displacementColumn_->currentData().toInt(), loadColumn_->currentData().toInt()};
    import.layout.headerLines = static_cast<std::size_t>(headerLines_->value());
    import.layout.separator = decided_.separator;
    import.layout.decimal = decided_.decimal;
    // By its name, which a sheet named with digits alone is taken by first.
    import.layout.sheet = workbook_ ? chosenSheet().name : std::string();
    import.layout.units =
        RecordUnits{displacementUnit_->text().trimmed().toStdString(), loadUnit_->text().trimmed().toStdString()};
    import.envelope = static_cast<EnvelopeKind>(envelope_->currentData().toInt());
    import.direction = negative_->isChecked() ? LoadingDirection::Negative : LoadingDirection::Positive;
    import.phases = {reversalTolerance_->value(), phaseGrowth_->value()};
    return import;
}

// Count 3 reads "the remaining 3 files" and 1 reads "the remaining 1 file"; 0 hides the box, and
// forRemaining() is then false.
void RecordImportDialog::offerForRemaining(std::size_t count) {
    forRemaining_->setText(QStringLiteral("Use these choices for the remaining %1 %2")
                               .arg(count)
                               .arg(count == 1 ? QStringLiteral("file") : QStringLiteral("files")));
    forRemaining_->setVisible(count > 0);
}

bool RecordImportDialog::forRemaining() const {
    // Asks whether the box would be visible if the dialog were: isVisible() would be false once
    // the dialog has closed, which is when the answer is wanted.
    return forRemaining_->isVisibleTo(this) && forRemaining_->isChecked();
}

// Takes over the phase settings, envelope and direction of an earlier import; layout and units
// stay as this file gave them. It relies on record_, which the constructor has already read.
void RecordImportDialog::startWith(const RecordImport& earlier) {
    reversalTolerance_->setValue(earlier.phases.reversalTolerance);
    phaseGrowth_->setValue(earlier.phases.phaseGrowth);
    // An envelope or a mirror chosen for a record that runs both ways would cut down or mirror one that
    // does not.
    if (!isCyclic(record_.points)) {
        // If the last record was itself taken without an envelope and in the positive direction,
        // nothing is being held back and no note is due.
        if (earlier.envelope != EnvelopeKind::None || earlier.direction != LoadingDirection::Positive) {
            startNote_ = QStringLiteral("This record does not run back and forth through zero, so it starts as "
                                        "read, in the positive direction, not with the envelope and direction "
                                        "chosen for the last record.");
            // No control changes on this path, so no signal would bring the new note into the
            // summary.
            takeCurve();
        }
        return;
    }
    // An envelope that the box does not list is found at -1 and becomes index 0, which is none.
    envelope_->setCurrentIndex(std::max(0, envelope_->findData(static_cast<int>(earlier.envelope))));
    (earlier.direction == LoadingDirection::Negative ? negative_ : positive_)->setChecked(true);
}

// Parses the record again from the sheet or text already held, with the columns and header lines
// now chosen. It runs at the end of showPreview() and after each change of a column or of the
// header lines.
void RecordImportDialog::readRecord() {
    if (!readable_)
        return;
    const RecordImport import = choice();
    // Number format and separator are the settled ones, the same the preview was split with, so
    // the columns seen and the columns read agree.
    record_ = workbook_
                  ? parseSheetRecord(chosenSheet(), *import.layout.columns, import.layout.headerLines)
                  : parseTestRecordText(text_->text(),
                                        {*import.layout.columns, import.layout.headerLines, decided_.layout.separator},
                                        decided_.format);
    // A record without a point would replace the curve and its results with nothing.
    ok_->setEnabled(!record_.points.empty());
    // Titles and colours depend on the same columns and header lines, so they are renewed with
    // each reading.
    highlightColumns();
    takeCurve();
}

// Derives the curve from the points in record_ without parsing again, which is enough for a change
// of direction, envelope or phase settings.
void RecordImportDialog::takeCurve() {
    if (!readable_)
        return;
    const RecordImport import = choice();
    // The whole record turned to the chosen direction. It is the curve itself if there is no
    // envelope, and otherwise the background the envelope is drawn against.
    directed_ = analysedCurve(record_.points, EnvelopeKind::None, import.direction);
    curve_ = import.envelope == EnvelopeKind::None
                 ? directed_
                 : analysedCurve(record_.points, import.envelope, import.direction, import.phases);
    // Only these two envelopes are built from loading phases, so the tolerance and growth boxes
    // are open for them alone; their values are kept while disabled.
    const bool phased = import.envelope == EnvelopeKind::Peaks || import.envelope == EnvelopeKind::Tips;
    reversalTolerance_->setEnabled(phased);
    phaseGrowth_->setEnabled(phased);
    // Filled by position, so the order must match the members of RecordSummary.
    const RecordSummary summary{
        import,  record_.headerLines, record_.points.size(), record_.stoppedAtLine, record_.stopLineText, curve_.size(),
        decided_};
    // Each note brings its own leading line break, because it is appended to the message.
    QString notes = startNote_.isEmpty() ? QString() : QLatin1Char('\n') + startNote_;
    // An envelope of a record that does not run back and forth is the note the main window will show.
    if (import.envelope != EnvelopeKind::None && !isCyclic(record_.points))
        notes += QLatin1Char('\n') +
                 qs(notCyclicNote(envelopeName(import.envelope), curve_.size(), NoteWording::Window).text);
    summary_->setText(qs(recordMessage(summary)) + notes);

    ChartContent content;
    // The arrays are indexed by SeriesId; only the curve is filled and switched on here.
    content.series[static_cast<std::size_t>(SeriesId::Curve)] = curve_;
    content.shown[static_cast<std::size_t>(SeriesId::Curve)] = true;
    // Without an envelope the curve is the record itself, drawn once.
    if (import.envelope != EnvelopeKind::None)
        content.backdrop = directed_;
    content.units = *import.layout.units;
    // Raised before use, so each content given to the chart has a different number from the one
    // before.
    content.curveRevision = ++revision_;
    chart_->showContent(std::move(content));
}

// Marks the chosen columns and the header lines in the preview without refilling it, so a change
// there keeps the cells and column widths.
void RecordImportDialog::highlightColumns() {
    const RecordImport import = choice();
    const int header = headerLines_->value();
    for (int column = 0; column < preview_->columnCount(); ++column) {
        const int field = column + 1;
        const bool displacement = field == import.layout.columns->displacement;
        const bool load = field == import.layout.columns->load;
        QString title = QString::number(field);
        // If column 2 holds the load its title is "2 load"; if both choices point to it, "2
        // displacement and load".
        if (displacement)
            title += QStringLiteral(" displacement");
        if (load)
            title += displacement ? QStringLiteral(" and load") : QStringLiteral(" load");
        // The table takes ownership of the new header item and deletes the one it replaces.
        preview_->setHorizontalHeaderItem(column, new QTableWidgetItem(title));
        // For a column chosen twice the displacement colour wins; an empty brush takes away the
        // colour of a column no longer chosen.
        const QBrush background = displacement ? QBrush(kDisplacementColumn) : load ? QBrush(kLoadColumn) : QBrush();
        for (int row = 0; row < preview_->rowCount(); ++row) {
            QTableWidgetItem* item = preview_->item(row, column);
            if (item == nullptr)
                continue;
            item->setBackground(background);
            // With two header lines, rows 0 and 1 turn grey and the others get the default colour
            // back; a number beyond the preview's rows simply greys all of them.
            item->setForeground(row < header ? QBrush(kHeaderText) : QBrush());
        }
    }
}

} // namespace quarvex
