/*
 * Checks how a test record is read through the import dialog and what the main window holds
 * afterwards. The first tests build the dialog without running it, set its controls by object
 * name, and compare the summary, the chart and choice(), which have to agree after a change. The
 * window tests queue a file answer and a callback, then trigger the menu action; the callback
 * works the dialog while it is open. Expected curves come from calling the reading and envelope
 * functions directly, so the dialog and the window are measured against them.
 */
#include "graph/curve_chart.h"
#include "shell/record_import_dialog.h"
#include "shell/scripted_dialogs.h"
#include "shell/tform1.h"

#include <QAbstractAxis>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QXYSeries>

#include <gtest/gtest.h>

namespace quarvex {
namespace {

using testing_support::ScriptedDialogs;

QString fixture(const char* name) {
    return QStringLiteral(QUARVEX_FIXTURES "/") + QString::fromLatin1(name);
}

// Holds force in field 1 and displacement in field 2, after two header lines; this is why direct
// reads of it below pass {{2, 1}, 2}.
const QString kCyclicRecord = fixture("real/spc1_clt_connection_cyclic.csv");

// An ASSERT needs a function that returns nothing, so a missing control is reported with EXPECT
// and a null pointer is returned. Callers use the pointer at once, so the name has to exist in the
// dialog.
template <typename T> T* control(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Finds the entry by the enum value stored with it, so neither the order nor the wording of the
// list matters. An unknown value gives index -1, which clears the selection.
void chooseEnvelope(QDialog& dialog, EnvelopeKind kind) {
    auto* box = control<QComboBox>(dialog, "envelope");
    box->setCurrentIndex(box->findData(static_cast<int>(kind)));
}

// Clicks the button rather than accepting the dialog, since a click on a disabled button does
// nothing and OK may be stopped.
void pressOk(QDialog& dialog) {
    control<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok)->click();
}

TEST(RecordImportDialog, StartsFromWhatTheHeaderNames) {
    struct Case {
        const char* file;
        int headerLines;
        const char* displacement;
        const char* load;
    };
    // A column entry reads as field number and name, counted from 1. A record without a header has
    // just the bare number to show.
    const Case cases[] = {
        {"real/spc1_clt_connection_cyclic.csv", 2, "2: Lead Actuator Displacment", "1: Lead Actuator Force"},
        {"records/force_first_two_headers.csv", 2, "2: Displacement", "1: Force"},
        {"records/quoted_fields.csv", 1, "2: Displacement, mm", "3: Load, kN"},
        {"real/ts1_shear_cyclic.csv", 0, "1", "2"}, // no header: fields 1 and 2
    };
    for (const Case& c : cases) {
        RecordImportDialog dialog(fixture(c.file));
        EXPECT_EQ(control<QSpinBox>(dialog, "headerLines")->value(), c.headerLines) << c.file;
        EXPECT_EQ(control<QComboBox>(dialog, "displacementColumn")->currentText(), c.displacement) << c.file;
        EXPECT_EQ(control<QComboBox>(dialog, "loadColumn")->currentText(), c.load) << c.file;
        const RecordImport choice = dialog.choice();
        EXPECT_EQ(choice.layout.headerLines, static_cast<std::size_t>(c.headerLines)) << c.file;
        // Envelope and direction start the same for every file here, cyclic or not; no envelope is
        // suggested by the dialog itself.
        EXPECT_EQ(choice.envelope, EnvelopeKind::None) << c.file;
        EXPECT_EQ(choice.direction, LoadingDirection::Positive) << c.file;
    }
}

TEST(RecordImportDialog, ThePreviewShowsTheFirstLinesWithTheChosenColumnsMarked) {
    RecordImportDialog dialog(kCyclicRecord);
    auto* preview = control<QTableWidget>(dialog, "preview");
    // Stops on a wrong size, because item() returns a null pointer for a cell outside the table.
    ASSERT_EQ(preview->rowCount(), static_cast<int>(kPreviewLines));
    ASSERT_EQ(preview->columnCount(), 2);
    EXPECT_EQ(preview->item(0, 0)->text(), "Lead Actuator Force");
    // Rows count from the file's first line, headers included, so with two header lines row 2 is
    // the first row of data.
    EXPECT_EQ(preview->item(2, 1)->text(), "0.00");
    // Reads the cell anew on each call, so the same lambda shows the colours before and after the
    // column changes.
    const auto background = [&](int column) { return preview->item(5, column)->background(); };
    EXPECT_NE(background(0), background(1));
    // An empty brush is a cell without a mark, so the two chosen columns must differ from each
    // other and from that.
    EXPECT_NE(background(0), QBrush());
    EXPECT_EQ(preview->horizontalHeaderItem(1)->text(), "2 displacement");

    // Both columns on the same field: one stays unmarked.
    control<QComboBox>(dialog, "loadColumn")->setCurrentIndex(1);
    // Index 1 of the list is field 2, which the displacement already uses. Field 1 is then unused
    // and loses its colour.
    EXPECT_EQ(background(0), QBrush());
    EXPECT_EQ(preview->horizontalHeaderItem(1)->text(), "2 displacement and load");
}

TEST(RecordImportDialog, TheChartAndTheSummaryFollowTheChoices) {
    RecordImportDialog dialog(kCyclicRecord);
    auto* chart = control<CurveChart>(dialog, "recordChart");
    auto* summary = control<QLabel>(dialog, "summary");
    EXPECT_EQ(summary->text(), "Read 33,028 points after 2 header lines. The curve is the record as read, 33,028 "
                               "points.");
    EXPECT_EQ(chart->backdropPointsDrawn(), 0); // the curve is the record itself

    chooseEnvelope(dialog, EnvelopeKind::Peaks);
    EXPECT_TRUE(summary->text().contains("The peaks envelope has")) << summary->text().toStdString();
    EXPECT_GT(chart->backdropPointsDrawn(), 0);
    // The bounds only show that the envelope is far smaller than the 33,028 points read; exact
    // counts are checked in the test of the loading phases.
    const int peaks = chart->chartSeries(SeriesId::Curve)->count();
    EXPECT_GT(peaks, 2);
    EXPECT_LT(peaks, 100);

    control<QRadioButton>(dialog, "negativeDirection")->setChecked(true);
    EXPECT_TRUE(summary->text().contains("mirrored")) << summary->text().toStdString();
    EXPECT_LT(chart->visibleValues().left(), 0);

    // Three header lines leave one point fewer.
    control<QSpinBox>(dialog, "headerLines")->setValue(3);
    // The count of points read does not depend on the envelope or direction chosen above, so it
    // falls by just the one line.
    EXPECT_TRUE(summary->text().startsWith("Read 33,027 points after 3 header lines."))
        << summary->text().toStdString();
}

TEST(RecordImportDialog, TheLastEnvelopeAndDirectionAreTakenUpOnlyForARecordThatRunsBothWays) {
    // Each value differs from the defaults (no envelope, positive, 5 %), so it is plain whether it
    // was taken over.
    RecordImport tipsNegative;
    tipsNegative.envelope = EnvelopeKind::Tips;
    tipsNegative.direction = LoadingDirection::Negative;
    tipsNegative.phases.phaseGrowth = 12.5;
    // The two flags are separate because a one-way record is told of declined settings just when
    // there were some: the last case has neither.
    const struct {
        const char* file;
        RecordImport earlier;
        bool takenUp;
        bool note;
    } cases[] = {
        {"real/spc1_clt_connection_cyclic.csv", tipsNegative, true, false},
        {"records/units_row.csv", tipsNegative, false, true},
        {"../../examples/worked-example.csv", tipsNegative, false, true},
        {"records/units_row.csv", RecordImport{}, false, false}, // nothing to decline: nothing said
    };
    for (const auto& c : cases) {
        RecordImportDialog dialog(fixture(c.file));
        // Called after the constructor has read the file, because whether the earlier choices
        // apply depends on the record.
        dialog.startWith(c.earlier);
        const RecordImport choice = dialog.choice();
        EXPECT_EQ(choice.envelope, c.takenUp ? EnvelopeKind::Tips : EnvelopeKind::None) << c.file;
        EXPECT_EQ(choice.direction, c.takenUp ? LoadingDirection::Negative : LoadingDirection::Positive) << c.file;
        // The growth of 12.5 is kept even where the envelope and direction are declined.
        EXPECT_EQ(choice.phases.phaseGrowth, c.earlier.phases.phaseGrowth) << c.file;
        const QString summary = control<QLabel>(dialog, "summary")->text();
        EXPECT_EQ(summary.contains("does not run back and forth through zero, so it starts as read, in the positive "
                                   "direction"),
                  c.note)
            << c.file << ": " << summary.toStdString();
        EXPECT_FALSE(summary.contains("mirrored") && !c.takenUp) << c.file;
    }
}

TEST(RecordImportDialog, OkWaitsForARecordThatReadsPoints) {
    RecordImportDialog dialog(kCyclicRecord);
    QPushButton* ok = control<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok);
    auto* headerLines = control<QSpinBox>(dialog, "headerLines");
    EXPECT_TRUE(ok->isEnabled());
    // setValue() clamps to the range of the box, so its maximum must admit a number beyond the
    // record for this step to work.
    headerLines->setValue(40000); // past the record's last line
    EXPECT_FALSE(ok->isEnabled());
    // Two header lines and 33,028 points make 33,030 lines; skipping 33,029 leaves one point,
    // which is enough for OK.
    headerLines->setValue(33029); // its last line alone
    EXPECT_TRUE(ok->isEnabled());
    headerLines->setValue(0); // the header text: no number in its first line
    EXPECT_FALSE(ok->isEnabled());
}

TEST(RecordImportDialog, TheLoadingPhasesFollowTheirSpinBoxes) {
    RecordImportDialog dialog(kCyclicRecord);
    auto* chart = control<CurveChart>(dialog, "recordChart");
    auto* summary = control<QLabel>(dialog, "summary");
    auto* tolerance = control<QDoubleSpinBox>(dialog, "reversalTolerance");
    auto* growth = control<QDoubleSpinBox>(dialog, "phaseGrowth");
    EXPECT_EQ(tolerance->value(), 0.5);
    EXPECT_EQ(growth->value(), 5.0);
    EXPECT_FALSE(growth->isEnabled()); // no phases without their envelope

    // Reads the record apart from the dialog, as the source of the expected envelopes.
    const TestRecord read = readTestRecordFile(kCyclicRecord.toStdString(), {{2, 1}, 2}, NumberFormat{"."});
    // Checks the chart, the summary and choice() against one set of phase settings. The number of
    // points is passed in as well, so an error shared by the dialog and the direct call would
    // still show.
    const auto expectCurve = [&](EnvelopeKind kind, const PhaseSettings& phases, std::size_t points) {
        const std::vector<Point> expected = analysedCurve(read.points, kind, LoadingDirection::Positive, phases);
        // An ASSERT inside the lambda leaves only the lambda; the test goes on with its next step.
        // It keeps the loop below from running past the expected points.
        ASSERT_EQ(expected.size(), points);
        ASSERT_EQ(chart->chartSeries(SeriesId::Curve)->count(), static_cast<int>(expected.size()));
        // The == of QPointF allows for rounding, so tiny differences in the coordinates pass.
        for (int i = 0; i < chart->chartSeries(SeriesId::Curve)->count(); ++i)
            EXPECT_EQ(chart->chartSeries(SeriesId::Curve)->at(i), QPointF(expected[i].x, expected[i].y)) << i;
        // Matching the end of the text also shows that no note follows the count.
        EXPECT_TRUE(summary->text().endsWith(QStringLiteral(" envelope has %1 points.").arg(expected.size())))
            << summary->text().toStdString();
        EXPECT_EQ(dialog.choice().phases.reversalTolerance, phases.reversalTolerance);
        EXPECT_EQ(dialog.choice().phases.phaseGrowth, phases.phaseGrowth);
    };
    chooseEnvelope(dialog, EnvelopeKind::Tips);
    EXPECT_TRUE(growth->isEnabled());
    EXPECT_TRUE(summary->text().contains("The tips envelope has")) << summary->text().toStdString();
    // Empty braces stand for the default settings, 0.5 % tolerance and 5 % growth.
    expectCurve(EnvelopeKind::Tips, {}, 9);
    // With a growth of 60 % the tips envelope falls from 9 points to 5.
    growth->setValue(60);
    expectCurve(EnvelopeKind::Tips, {0.5, 60}, 5);
    // Set while the tips envelope is still chosen: both phase settings have to outlast the change
    // to peaks, where they leave 3 points.
    tolerance->setValue(5);
    chooseEnvelope(dialog, EnvelopeKind::Peaks);
    expectCurve(EnvelopeKind::Peaks, {5, 60}, 3);
}

// Fields are split by semicolons and decimals marked by commas. The row of units counts as a
// header line, which makes two header lines and four points.
constexpr const char* kGermanRecord = "Weg;Kraft\nmm;kN\n0;0\n1,5;10,25\n3,0;20,5\n-1,5;-10\n";

// The file is flushed and closed when the QFile goes out of scope at the return, before a dialog
// reads it. The name is fixed, so a second call with the same folder replaces the first record.
QString writeRecord(const QTemporaryDir& folder, const char* text) {
    const QString path = folder.filePath(QStringLiteral("record.csv"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

// The value is the data stored with the entry: a field number counted from 1 for the columns, the
// enum value for separator and decimal mark. It is not the position in the list.
void choose(QDialog& dialog, const char* box, int value) {
    auto* combo = control<QComboBox>(dialog, box);
    combo->setCurrentIndex(combo->findData(value));
}

TEST(RecordImportDialog, AGermanFileOpensWithSemicolonsDecimalCommasAndItsUnits) {
    QTemporaryDir folder;
    RecordImportDialog dialog(writeRecord(folder, kGermanRecord));
    // The automatic entry names what was found in the file after the colon.
    EXPECT_EQ(control<QComboBox>(dialog, "separator")->currentText().toStdString(), "auto: semicolon");
    EXPECT_EQ(control<QComboBox>(dialog, "decimal")->currentText().toStdString(), "auto: comma");
    EXPECT_EQ(control<QSpinBox>(dialog, "headerLines")->value(), 2);
    EXPECT_EQ(control<QLineEdit>(dialog, "displacementUnit")->text(), "mm");
    EXPECT_EQ(control<QLineEdit>(dialog, "loadUnit")->text(), "kN");
    // Row 3 is the line "1,5;10,25" after the two headers and "0;0". The preview keeps the field
    // as written, with its comma.
    EXPECT_EQ(control<QTableWidget>(dialog, "preview")->item(3, 1)->text(), "10,25");
    const RecordImport choice = dialog.choice();
    // Although the boxes stand on automatic, choice() returns the separator and decimal mark that
    // were found.
    EXPECT_EQ(choice.layout.separator, FieldSeparator::Semicolon);
    EXPECT_EQ(choice.layout.decimal, DecimalMark::Comma);
    EXPECT_EQ(choice.layout.units, (RecordUnits{"mm", "kN"}));
    EXPECT_EQ(control<QLabel>(dialog, "summary")->text(),
              "Read 4 points after 2 header lines. The curve is the record as read, 4 points.");
}

// The unit fields follow the columns chosen, but a unit the user typed stands.
TEST(RecordImportDialog, TheUnitsFollowTheChosenColumnsUnlessTyped) {
    QTemporaryDir folder;
    RecordImportDialog dialog(writeRecord(folder, "Zeit [s];Weg [mm];Kraft [kN]\n0;0;0\n1;1,5;10,25\n"));
    auto* displacementUnit = control<QLineEdit>(dialog, "displacementUnit");
    auto* loadUnit = control<QLineEdit>(dialog, "loadUnit");
    // The names pick fields 2 and 3, passing over the time in field 1.
    EXPECT_EQ(dialog.choice().layout.columns, (RecordColumns{2, 3}));
    EXPECT_EQ(displacementUnit->text(), "mm");
    EXPECT_EQ(loadUnit->text(), "kN");
    // Field 1 is "Zeit [s]", so its unit moves into the displacement box while the load keeps its
    // own.
    choose(dialog, "displacementColumn", 1);
    EXPECT_EQ(displacementUnit->text(), "s");
    EXPECT_EQ(loadUnit->text(), "kN");
    loadUnit->clear();
    // Key events go the way of real typing: QLineEdit emits textEdited for them, but not for
    // setText().
    QTest::keyClicks(loadUnit, "kip");
    // Field 2 would offer mm for the load, but the typed kip stays. The displacement was not
    // typed, so it still follows its column and takes kN from field 3.
    choose(dialog, "loadColumn", 2);
    choose(dialog, "displacementColumn", 3);
    EXPECT_EQ(displacementUnit->text(), "kN");
    EXPECT_EQ(loadUnit->text(), "kip");
    EXPECT_EQ(dialog.choice().layout.units, (RecordUnits{"kN", "kip"}));
}

// A header that names neither column is read at fields 1 and 2, and the summary says so until the user
// chooses columns.
TEST(RecordImportDialog, SaysWhenTheHeaderNamesNoColumn) {
    QTemporaryDir folder;
    RecordImportDialog dialog(writeRecord(folder, "a,b,c\n0.5,0.5,5.5\n1.5,10.5,6.5\n"));
    const std::string note(kUnnamedColumnsNote);
    auto* summary = control<QLabel>(dialog, "summary");
    EXPECT_NE(summary->text().toStdString().find(note), std::string::npos) << summary->text().toStdString();
    // Choosing one column is enough to drop the note, although the header names no more than
    // before.
    choose(dialog, "displacementColumn", 3);
    EXPECT_EQ(summary->text().toStdString().find(note), std::string::npos) << summary->text().toStdString();
}

TEST(RecordImportDialog, ASeparatorAndDecimalMarkThatCannotReadTheFileStopOkWithTheReason) {
    QTemporaryDir folder;
    RecordImportDialog dialog(writeRecord(folder, kGermanRecord));
    QPushButton* ok = control<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok);
    auto* summary = control<QLabel>(dialog, "summary");
    auto* separator = control<QComboBox>(dialog, "separator");
    // Only the decimal mark is fixed here; the separator stays automatic and is still found as a
    // semicolon. The next step makes it clash with this comma.
    choose(dialog, "decimal", static_cast<int>(DecimalMark::Comma));
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(separator->itemText(0).toStdString(), "auto: semicolon");

    choose(dialog, "separator", static_cast<int>(FieldSeparator::Comma));
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(summary->text().toStdString(), "A comma cannot both separate the fields and mark the decimals: choose "
                                             "another --separator or --decimal.");
    // With settings that clash nothing can be found, so the automatic entry loses the name after
    // its colon.
    EXPECT_EQ(separator->itemText(0).toStdString(), "auto");

    // A fitting choice brings OK and the summary back without opening the file in a new dialog.
    choose(dialog, "separator", static_cast<int>(FieldSeparator::Semicolon));
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(summary->text().startsWith("Read 4 points after 2 header lines.")) << summary->text().toStdString();
    EXPECT_EQ(separator->itemText(0).toStdString(), "auto"); // not the choice: what it would decide is not said
}

TEST(RecordImportDialog, AFileNoRuleCanReadOpensWithOkStoppedUntilTheSeparatorIsChosen) {
    QTemporaryDir folder;
    // The line "1,5,10,25" is either four whole numbers or the pair 1.5 and 10.25, and nothing
    // else in the file decides between them.
    RecordImportDialog dialog(writeRecord(folder, "a,b\n1,5,10,25\n2,5,20,25\n"));
    QPushButton* ok = control<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok);
    auto* summary = control<QLabel>(dialog, "summary");
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(summary->text().toStdString(),
              "The record's line 2 (\"1,5,10,25\") may hold whole numbers separated by commas or numbers with "
              "decimal commas: choose them with --separator and --decimal.");
    EXPECT_EQ(control<QComboBox>(dialog, "separator")->itemText(0).toStdString(), "auto");

    choose(dialog, "separator", static_cast<int>(FieldSeparator::Comma));
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(dialog.choice().layout.decimal, DecimalMark::Point);
    EXPECT_TRUE(summary->text().startsWith("Read 2 points after 1 header line.")) << summary->text().toStdString();
}

class RecordImportWindowTest : public ::testing::Test {
protected:
    // The form has to be shown, because isVisible() is false for the children of a hidden window
    // and statusText() depends on it.
    RecordImportWindowTest() : form(dialogs) { form.show(); }

    QAction* action(const char* name) { return form.findChild<QAction*>(QString::fromLatin1(name)); }
    // The hint in the status bar, which stands in place of its other fields.
    QString statusText() {
        const auto* hint = form.findChild<QLabel*>("rzfldsts4");
        const bool shown = hint->isVisible();
        // Exactly one of the two may be visible, so each reading of the status text also checks
        // that the hint and the other fields change places.
        EXPECT_NE(shown, form.findChild<QWidget*>("rzfldsts2")->isVisible());
        // A hidden label may still hold an old hint, so its text counts only while it is visible.
        return shown ? hint->text() : QString();
    }
    QString maxLoad() { return form.edit(Field::MaxLoad)->text(); }
    void importStandard(const QString& path) {
        dialogs.fileAnswers.push_back(path);
        action("ImportLoadDisplacementFile1")->trigger();
    }
    // Nothing for the path: the file dialog is cancelled.
    void importRecord(std::optional<QString> path, const std::function<void(QDialog&)>& answer) {
        // Set before the trigger, since the dialog opens and closes inside that call. A callback
        // that returns without pressing OK cancels the import, and it stays in place until the
        // next one replaces it.
        dialogs.onModal = answer;
        dialogs.fileAnswers.push_back(path);
        action("ImportTestRecord1")->trigger();
    }

    ScriptedDialogs dialogs;
    TForm1 form;
};

TEST_F(RecordImportWindowTest, OkImportsTheChosenEnvelopeOverTheRecord) {
    importRecord(kCyclicRecord, [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Import Test Record");
        chooseEnvelope(dialog, EnvelopeKind::Peaks);
        pressOk(dialog);
    });
    EXPECT_EQ(dialogs.modals, QStringList{"RecordImportDialog"});
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    EXPECT_EQ(dialogs.fileDialogs[0].title, "Import Test Record");

    const TestRecord read = readTestRecordFile(kCyclicRecord.toStdString(), {{2, 1}, 2}, NumberFormat{"."});
    const std::vector<Point> envelope = analysedCurve(read.points, EnvelopeKind::Peaks, LoadingDirection::Positive);
    const Curve curve = form.workbench().curve();
    EXPECT_EQ(std::vector<Point>(curve.begin(), curve.end()), envelope);
    // One message reports the import; the count is checked again after Calculate to show that it
    // adds none.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].startsWith("Information: Read 33,028 points after 2 header lines."))
        << dialogs.shown[0].toStdString();
    // The maximum load is filled in by the import itself, before Calculate is pressed.
    EXPECT_NE(maxLoad(), "");

    // The record lies beneath, not as one of the series.
    CurveChart* chart = form.chart();
    EXPECT_GT(chart->backdropPointsDrawn(), 0);
    EXPECT_EQ(chart->chartSeries(SeriesId::Curve)->count(), static_cast<int>(envelope.size()));
    EXPECT_LT(chart->visibleValues().left(), 0); // the record's negative half is in view
    form.findChild<QPushButton*>("btn1")->click();
    EXPECT_EQ(dialogs.shown.size(), 1);
    // Calculating again must not drop the record drawn beneath the curve.
    EXPECT_GT(chart->backdropPointsDrawn(), 0);
    EXPECT_EQ(statusText(), "");
}

TEST_F(RecordImportWindowTest, OkReadsTheGermanFileAndItsUnitsTitleTheAxes) {
    // Reads the titles from the chart on each call, so the same lambda serves after every import.
    const auto axisTitles = [&] {
        QStringList titles;
        for (const QAbstractAxis* axis : form.chart()->chart()->axes())
            titles << axis->titleText();
        return titles.join(QStringLiteral(" | ")).toStdString();
    };
    importStandard(QStringLiteral(QUARVEX_EXAMPLE));
    EXPECT_EQ(axisTitles(), "Displacement | Force");

    QTemporaryDir folder;
    importRecord(writeRecord(folder, kGermanRecord), [](QDialog& dialog) { pressOk(dialog); });
    // The file lists the point (-1.5, -10) last, but the curve is in order of displacement and
    // starts with it. The decimal commas have become points: 10,25 is 10.25.
    const Curve curve = form.workbench().curve();
    EXPECT_EQ(std::vector<Point>(curve.begin(), curve.end()),
              (std::vector<Point>{{-1.5, -10}, {0, 0}, {1.5, 10.25}, {3, 20.5}}));
    EXPECT_EQ(form.workbench().units(), (RecordUnits{"mm", "kN"}));
    EXPECT_EQ(axisTitles(), "Displacement (mm) | Force (kN)");

    // Units typed in the dialog stand over the file's.
    importRecord(writeRecord(folder, kGermanRecord), [](QDialog& dialog) {
        control<QLineEdit>(dialog, "displacementUnit")->setText(QStringLiteral("in"));
        control<QLineEdit>(dialog, "loadUnit")->setText(QStringLiteral("kip"));
        pressOk(dialog);
    });
    EXPECT_EQ(axisTitles(), "Displacement (in) | Force (kip)");

    // A standard import after a record must clear the units, or the axes would keep the last ones
    // typed.
    importStandard(QStringLiteral(QUARVEX_EXAMPLE));
    EXPECT_EQ(axisTitles(), "Displacement | Force");
}

TEST_F(RecordImportWindowTest, CancelChangesNothing) {
    importStandard(QStringLiteral(QUARVEX_EXAMPLE));
    // Drops the message of the standard import, so that the check below sees just what the
    // cancelled imports say.
    dialogs.shown.clear();
    // Makes a choice but does not press OK, so the dialog ends cancelled with a changed envelope.
    importRecord(kCyclicRecord, [](QDialog& dialog) { chooseEnvelope(dialog, EnvelopeKind::Peaks); });
    EXPECT_EQ(dialogs.modals, QStringList{"RecordImportDialog"});
    // Cancelled in the file dialog already; the callback fails the test if the record dialog opens
    // all the same.
    importRecord(std::nullopt, [](QDialog&) { FAIL() << "no dialog without a file"; });
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(maxLoad(), "20");
    EXPECT_EQ(form.workbench().state().DataFileStem, "worked-example");
    EXPECT_FALSE(form.workbench().record());
    EXPECT_EQ(form.chart()->backdropPointsDrawn(), 0);
}

// After an import and Calculate, a record import that ends without a curve leaves the curve, its results
// and its name as they were.
TEST_F(RecordImportWindowTest, NoRecordTakenLeavesThePreviousCurveAndResults) {
    // Each case ends an import in its own way and states how many messages it may show: none when
    // the user cancels, one when the file cannot be read.
    struct Case {
        const char* name;
        std::function<void(const QString& path, QTemporaryDir& folder)> run; // imports the record at path
        int messages;
    };
    const Case cases[] = {
        {"cancelled", [&](const QString& path, QTemporaryDir&) { importRecord(path, [](QDialog&) {}); }, 0},
        {"unreadable before the dialog",
         [&](const QString&, QTemporaryDir& folder) {
             importRecord(folder.filePath("missing.csv"), [](QDialog&) { FAIL() << "no dialog"; });
         },
         1},
        {"gone when OK is pressed",
         [&](const QString& path, QTemporaryDir&) {
             // The dialog has read the file by the time it is removed, so the failure comes from
             // OK, which has to read the record again.
             importRecord(path, [&](QDialog& dialog) {
                 QFile::remove(path);
                 pressOk(dialog);
             });
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, because the last one deletes its copy and QFile::copy() does
        // not replace an existing file.
        QTemporaryDir folder;
        const QString path = folder.filePath("record.csv");
        ASSERT_TRUE(QFile::copy(kCyclicRecord, path));
        // All cases share one form, so each starts by importing and calculating the example again,
        // and no case rests on what the one before left.
        importStandard(QStringLiteral(QUARVEX_EXAMPLE));
        form.findChild<QPushButton*>("btn1")->click();
        // A copy, so the later comparison is with the values from before the import and not with
        // the live state.
        const MainWindowState before = form.workbench().state();
        const std::vector<std::string> report = form.workbench().resultsReport(0);
        dialogs.shown.clear();

        c.run(path, folder);
        EXPECT_EQ(dialogs.shown.size(), c.messages) << dialogs.shown.join('\n').toStdString();
        // Compares the whole report line by line, which covers results that the single fields
        // below do not show.
        EXPECT_EQ(form.workbench().resultsReport(0), report);
        EXPECT_EQ(form.workbench().state().DataFileStem, before.DataFileStem);
        EXPECT_EQ(form.workbench().curve().size(), 7u);
        EXPECT_FALSE(form.workbench().record());
        EXPECT_EQ(maxLoad(), "20");
        EXPECT_EQ(form.edit(Field::ParkYieldLoad)->text(), "17.33333");
        EXPECT_EQ(form.chart()->chartSeries(SeriesId::Curve)->count(), 7);
    }
}

TEST_F(RecordImportWindowTest, AnUnreadableRecordIsReportedAndChangesNothing) {
    importRecord(QStringLiteral("/nonexistent/run.csv"), [](QDialog&) { FAIL() << "no dialog"; });
    EXPECT_EQ(dialogs.shown,
              QStringList{"Error: Cannot open file \"/nonexistent/run.csv\". No such file or directory"});
    EXPECT_TRUE(dialogs.modals.isEmpty());
    // Nothing was imported before, so the name must still be empty and not that of the failed
    // file.
    EXPECT_EQ(form.workbench().state().DataFileStem, "");
}

TEST_F(RecordImportWindowTest, TheStatusBarHintsAtTheEnvelopeOfACyclicCurve) {
    importStandard(fixture("records/repeated_cycles.csv"));
    EXPECT_EQ(dialogs.shown, QStringList{"Information: 13 Lines of date have been imported!"});
    EXPECT_EQ(statusText(), QString::fromUtf8("This curve runs back and forth through zero: File › Import Test "
                                              "Record… analyses its envelope."));
    // A menu item passing under the mouse leaves the hint in place.
    QStatusTipEvent passing{QString()};
    // sendEvent() delivers at once and does not take ownership, so an event on the stack will do
    // and can be sent again.
    QCoreApplication::sendEvent(&form, &passing);
    EXPECT_TRUE(statusText().startsWith("This curve runs back and forth")) << statusText().toStdString();

    importStandard(QStringLiteral(QUARVEX_EXAMPLE));
    EXPECT_EQ(statusText(), "");
    // Sent once more without a cyclic curve: the event must not bring the former hint back.
    QCoreApplication::sendEvent(&form, &passing);
    EXPECT_EQ(statusText(), "");
}

TEST_F(RecordImportWindowTest, TheNegativeDirectionIsSaidInTheStatusBar) {
    importRecord(kCyclicRecord, [](QDialog& dialog) {
        control<QRadioButton>(dialog, "negativeDirection")->setChecked(true);
        chooseEnvelope(dialog, EnvelopeKind::Outer);
        pressOk(dialog);
    });
    // Stops if no record was taken, as the next lines look into it.
    ASSERT_TRUE(form.workbench().record());
    EXPECT_EQ(form.workbench().record()->import.direction, LoadingDirection::Negative);
    EXPECT_EQ(form.workbench().record()->import.envelope, EnvelopeKind::Outer);
    EXPECT_TRUE(statusText().contains("mirrored")) << statusText().toStdString();
    // The dialog starts with the last choices; the positive direction is chosen again.
    importRecord(kCyclicRecord, [](QDialog& dialog) {
        control<QRadioButton>(dialog, "positiveDirection")->setChecked(true);
        pressOk(dialog);
    });
    // This import changed only the direction, so the empty status text shows that the hint
    // belonged to the negative one.
    EXPECT_EQ(statusText(), "");
}

} // namespace
} // namespace quarvex

namespace quarvex {
namespace {

// An envelope asked of a record that never turns back is two points of it: the dialog says so as the
// choice is made, and the main window's status bar after the import.
TEST_F(RecordImportWindowTest, AnEnvelopeOfAOneWayRecordIsNoted) {
    // The main window must show the same words as the dialog, so both are compared with this one
    // text.
    const QString note = QString::fromUtf8("Note: the record does not run back and forth through zero; its peaks "
                                           "envelope has 2 points (read it as it is with Envelope: none in File › "
                                           "Import Test Record…)");
    importRecord(QStringLiteral(QUARVEX_EXAMPLE), [&](QDialog& dialog) {
        auto* summary = control<QLabel>(dialog, "summary");
        // Without an envelope the record is read as it is, so there is nothing to note yet.
        EXPECT_FALSE(summary->text().contains("Note: the record does not run")) << summary->text().toStdString();
        chooseEnvelope(dialog, EnvelopeKind::Peaks);
        // The note stands on a line of its own, after the usual count of points.
        EXPECT_TRUE(summary->text().endsWith("\n" + note)) << summary->text().toStdString();
        pressOk(dialog);
    });
    ASSERT_TRUE(form.workbench().record());
    EXPECT_EQ(statusText(), note);
    // front() needs at least one note, so an empty list stops the test here.
    ASSERT_FALSE(form.workbench().notes().empty());
    EXPECT_EQ(form.workbench().notes().front().code, NoteCode::NotCyclic);
}

} // namespace
} // namespace quarvex
