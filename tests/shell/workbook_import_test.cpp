/*
 * Tests the import of workbooks at two levels. The first tests build the import dialog alone and
 * steer it through its controls, found by object name, watching the preview, the summary and the
 * OK button follow the chosen sheet. The window tests trigger the form's actions with file answers
 * and modal dialogs scripted, and look at the messages shown and the curve that arrives. Workbooks
 * come from the fixtures or are put together in a temporary folder.
 */
#include "shell/record_import_dialog.h"
#include "shell/scripted_dialogs.h"
#include "shell/tform1.h"
#include "support/workbook_maker.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quarvex {
namespace {

using testing_support::ScriptedDialogs;

QString workbook(const char* name) {
    return QStringLiteral(QUARVEX_FIXTURES "/workbooks/") + QString::fromLatin1(name);
}

// Records a failure and returns null when no child has that name and type. ASSERT cannot be used
// here, since it returns without a value.
template <typename T> T* control(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QPushButton* okButton(QDialog& dialog) {
    return control<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok);
}

// A cell without an item becomes an empty text, so the list keeps one entry per column and
// compares by position.
QStringList rowOf(const QTableWidget& table, int row) {
    QStringList cells;
    for (int column = 0; column < table.columnCount(); ++column)
        cells << (table.item(row, column) != nullptr ? table.item(row, column)->text() : QString());
    return cells;
}

TEST(WorkbookImportDialog, ASheetIsChosenInsteadOfASeparatorAndThePreviewFollowsIt) {
    RecordImportDialog dialog(workbook("second_sheet.xlsx"));
    // isVisible() is false for the children of a window that was never shown, so the checks below
    // need this.
    dialog.show();
    auto* sheet = control<QComboBox>(dialog, "sheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_FALSE(control<QComboBox>(dialog, "separator")->isVisible());
    EXPECT_FALSE(control<QComboBox>(dialog, "decimal")->isVisible());
    // In order: the notes, Test 7 and a sheet named 1, at indexes 0 to 2.
    ASSERT_EQ(sheet->count(), 3);
    EXPECT_EQ(sheet->itemText(1), "Test 7");
    auto* preview = control<QTableWidget>(dialog, "preview");
    auto* summary = control<QLabel>(dialog, "summary");

    // The first sheet holds notes alone: the dialog starts on the next one, and says why.
    EXPECT_EQ(sheet->currentIndex(), 1);
    EXPECT_TRUE(summary->text().startsWith(
        "The sheet \"Notes\" holds no data; the sheet \"Test 7\" is read. Read 19 points after 2 header rows"))
        << summary->text().toStdString();
    EXPECT_TRUE(okButton(dialog)->isEnabled());

    // Chosen all the same, the notes sheet has nothing to take.
    sheet->setCurrentIndex(0);
    ASSERT_EQ(preview->rowCount(), 2);
    EXPECT_EQ(rowOf(*preview, 0).front(), "Specimen 7, cyclic test");
    EXPECT_FALSE(okButton(dialog)->isEnabled());

    // Chosen by the user, the data sheet is no longer said to be read for want of another.
    sheet->setCurrentIndex(1);
    // Two header rows and 19 points make 21, so the first point stands in row 2 and the row 3
    // checked below is the second.
    ASSERT_EQ(preview->rowCount(), 21);
    EXPECT_EQ(rowOf(*preview, 0), (QStringList{"Time", "Force", "Displacement"}));
    EXPECT_EQ(rowOf(*preview, 1), (QStringList{"s", "kN", "mm"}));
    EXPECT_EQ(rowOf(*preview, 3), (QStringList{"0.5", "1.25", "0.1"}));
    EXPECT_EQ(control<QSpinBox>(dialog, "headerLines")->value(), 2);
    // The lists number the columns from 1, and here the load stands before the displacement, with
    // the time ahead of both.
    EXPECT_EQ(control<QComboBox>(dialog, "displacementColumn")->currentText(), "3: Displacement");
    EXPECT_EQ(control<QComboBox>(dialog, "loadColumn")->currentText(), "2: Force");
    EXPECT_EQ(control<QLineEdit>(dialog, "displacementUnit")->text(), "mm");
    EXPECT_EQ(control<QLineEdit>(dialog, "loadUnit")->text(), "kN");
    EXPECT_TRUE(summary->text().startsWith("Read 19 points after 2 header rows of the sheet \"Test 7\"."))
        << summary->text().toStdString();
    EXPECT_TRUE(okButton(dialog)->isEnabled());
    EXPECT_EQ(dialog.choice().layout.sheet, "Test 7");

    // The sheet named "1" is empty: said so, and another sheet may still be chosen.
    sheet->setCurrentIndex(2);
    EXPECT_EQ(summary->text(), "The sheet \"1\" is empty.");
    EXPECT_EQ(preview->rowCount(), 0);
    EXPECT_FALSE(okButton(dialog)->isEnabled());
    EXPECT_EQ(dialog.choice().layout.sheet, "1");
    sheet->setCurrentIndex(1);
    EXPECT_TRUE(okButton(dialog)->isEnabled());
}

// Two sheets of monotonic pull-outs, which no envelope chosen for a cyclic record suits.
QString twoPullOutSheets(const QTemporaryDir& folder) {
    using testing_support::odsNumberRow;
    using testing_support::odsTextRow;
    std::string rows = odsTextRow({"Displacement (mm)", "Force (kN)"});
    // The load 4i - 0.5i² runs 0, 3.5, 6, 7.5, 8 over displacements 0 to 4: it rises throughout
    // and never turns back.
    for (int i = 0; i < 5; ++i)
        rows += odsNumberRow({1.0 * i, 4.0 * i - 0.5 * i * i});
    const QString path = folder.filePath(QStringLiteral("pull-outs.ods"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The file closes when it leaves scope at the return, which flushes the bytes before a dialog
    // reads the path.
    file.write(QByteArray::fromStdString(
        testing_support::zipOf(testing_support::odsTablesMembers({{"PO-01", rows}, {"PO-02", rows}}))));
    return path;
}

TEST(WorkbookImportDialog, AnotherSheetChosenLeavesNoMessageOfTheSheetBefore) {
    QTemporaryDir folder;
    RecordImportDialog dialog(twoPullOutSheets(folder));
    RecordImport earlier;
    // Peaks is meant for cyclic records, so starting with it on the first sheet brings up the
    // message.
    earlier.envelope = EnvelopeKind::Peaks;
    dialog.startWith(earlier);
    auto* summary = control<QLabel>(dialog, "summary");
    EXPECT_TRUE(summary->text().contains("does not run back and forth")) << summary->text().toStdString();
    // Both sheets hold the same rows, so the message can go only because the sheet was changed,
    // not because the data differ.
    control<QComboBox>(dialog, "sheet")->setCurrentIndex(1);
    EXPECT_TRUE(summary->text().startsWith("Read 5 points after 1 header row of the sheet \"PO-02\"."))
        << summary->text().toStdString();
    EXPECT_FALSE(summary->text().contains("does not run back and forth")) << summary->text().toStdString();
}

TEST(WorkbookImportDialog, AWorkbookWithoutDataOnAnySheetIsRefusedNamingItsSheets) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("notes.ods"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(testing_support::zipOf(testing_support::odsTablesMembers(
        {{"Info", testing_support::odsTextRow({"Specimen 7"})}, {"Raw data", testing_support::odsTextRow({"x"})}}))));
    // The dialog opens the file by its path, so buffered bytes have to be written out first.
    file.close();
    // The constructor is expected to throw. A try block is used because the whole message is
    // compared, not the type alone.
    try {
        RecordImportDialog dialog(path);
        FAIL() << "opened without a word";
    } catch (const Exception& error) {
        EXPECT_EQ(error.message(),
                  "The workbook \"" + path.toStdString() + "\" holds no data on any sheet (sheets: Info, Raw data)");
    }
}

TEST(WorkbookImportDialog, ATextFileHasNoSheetToChoose) {
    RecordImportDialog dialog(workbook("record.csv"));
    dialog.show();
    // The control must not exist at all, hence findChild directly: control() would record the
    // absence as a failure.
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("sheet")), nullptr);
    EXPECT_TRUE(control<QComboBox>(dialog, "separator")->isVisible());
    EXPECT_EQ(dialog.choice().layout.sheet, "");
}

class WorkbookImportWindowTest : public ::testing::Test {
protected:
    WorkbookImportWindowTest() : form(dialogs) { form.show(); }

    void trigger(const char* action, const QString& path) {
        dialogs.fileAnswers.push_back(path);
        form.findChild<QAction*>(QString::fromLatin1(action))->trigger();
    }
    // A hidden label may still hold text, which does not count as a hint. The form has to be shown
    // for this to work, as the constructor sees to.
    QString hint() {
        const auto* label = form.findChild<QLabel*>("rzfldsts4");
        return label->isVisible() ? label->text() : QString();
    }

    // Before form, which is constructed with it and destroyed first.
    ScriptedDialogs dialogs;
    TForm1 form;
};

TEST_F(WorkbookImportWindowTest, OkReadsTheChosenSheetAsTheCsvOfTheSameData) {
    dialogs.onModal = [](QDialog& dialog) { okButton(dialog)->click(); };
    trigger("ImportTestRecord1", workbook("record.csv"));
    // Copied out before the second import, so that the points of the text file are still at hand
    // when the workbook's curve has arrived. They are then compared exactly, without a tolerance.
    const Curve csvCurve = form.workbench().curve();
    const std::vector<Point> csv(csvCurve.begin(), csvCurve.end());
    trigger("ImportTestRecord1", workbook("record.ods"));
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_TRUE(dialogs.shown[1].startsWith("Information: Read 19 points after 2 header rows of the sheet \"Record\"."))
        << dialogs.shown[1].toStdString();
    const Curve book = form.workbench().curve();
    EXPECT_EQ(std::vector<Point>(book.begin(), book.end()), csv);
    ASSERT_TRUE(form.workbench().record());
    EXPECT_EQ(form.workbench().record()->layout.sheet, "Record");
}

TEST_F(WorkbookImportWindowTest, AWorkbookThatCannotBeReadIsReportedWithoutADialog) {
    // Fails the test from inside the hook if a modal dialog is opened at all.
    dialogs.onModal = [](QDialog&) { FAIL() << "no dialog"; };
    const std::string path = workbook("encrypted.xlsx").toStdString();
    trigger("ImportTestRecord1", workbook("encrypted.xlsx"));
    EXPECT_EQ(dialogs.shown, QStringList{QString::fromStdString(
                                 "Error: Cannot read the workbook \"" + path +
                                 "\": it is protected by a password. Save it without one to import it")});
    EXPECT_TRUE(dialogs.modals.isEmpty());
}

TEST_F(WorkbookImportWindowTest, TheStandardImportSaysWhichImportReadsWorkbooks) {
    trigger("ImportLoadDisplacementFile1", workbook("record.xlsx"));
    EXPECT_EQ(dialogs.shown,
              QStringList{"Information: This File is a workbook, which File › Import Test Record… reads."});
    EXPECT_EQ(hint(), "Note: File › Import Test Record… reads workbooks");
    // Pointing to the other import must not leave points of the workbook behind.
    EXPECT_TRUE(form.workbench().curve().empty());
}

} // namespace
} // namespace quarvex
