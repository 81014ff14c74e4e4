/*
 * Drives the series window through a real main form and checks what it lists, computes, saves,
 * exports and draws. A test queues answers in the dialog script, clicks a button by its object
 * name, then reads the window's series, its tables, the recorded messages or the files written.
 * One queued answer is used up per file dialog, oldest first, so it has to be in place before the
 * click that needs it; an empty queue counts as a cancelled dialog. Input files go to a temporary
 * folder, with loads simple enough to work out the expected statistics by hand.
 */
#include "shell/record_import_dialog.h"
#include "shell/scripted_dialogs.h"
#include "shell/series_window.h"
#include "shell/tform1.h"
#include "shell/window_placement.h"
#include "support/header_cases.h"
#include "support/workbook_maker.h"
#include "workbench/series_file.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace quarvex {
namespace {

using testing_support::headerCaseText;
using testing_support::ScriptedDialogs;

// The worked example with its loads scaled: peak loads 20·factor.
QByteArray scaledExample(int percent) {
    QByteArray text = "Displacement,Load\n";
    // The peak of 20 sits at displacement 4, so 110 percent gives a peak of 22, 90 gives 18 and
    // 101 gives 20.2. The load falls again after it, to 15 at displacement 6.
    const double loads[] = {0, 10, 16, 19, 20, 18, 15};
    for (int x = 0; x < 7; ++x)
        text += QByteArray::number(x) + ',' + QByteArray::number(loads[x] * percent / 100.0) + '\n';
    return text;
}

// Two elastic–perfectly-plastic loops, which the standard import takes as a record.
const QByteArray kLoops = "Displacement (mm),Force (kN)\n0,0\n1,10\n2,10\n1,0\n0,-10\n-2,-10\n-1,0\n0,10\n"
                          "2,10\n1,0\n0,-10\n-2,-10\n-1,0\n";

// Gives each test its own folder, dialog script and main form, so no file, answer or recorded
// message carries over from one test to the next.
class SeriesWindowTest : public ::testing::Test {
protected:
    // The form has to be on the screen before the series window opens, since that window's
    // expected place is worked out from the form's frame.
    SeriesWindowTest() : form(dialogs) { form.show(); }

    // Returns the full path of the file. Opening for writing cuts an existing file to nothing, so
    // a second call with the same name replaces its text; the file is flushed and closed as the
    // function returns, so a reader sees it whole.
    QString write(const QString& name, const QByteArray& text) {
        const QString path = temporary.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text);
        return path;
    }
    // Goes through the menu action as a user would and then searches the form's children, so the
    // result is null if the action made no such child. Calling it again while the window exists
    // gives back that window.
    SeriesWindow* open() {
        form.findChild<QAction*>(QStringLiteral("TestSeries1"))->trigger();
        return form.findChild<SeriesWindow*>();
    }
    // The name has to be that of an existing button, as the lookup is not checked. The click runs
    // the connected handlers before it returns, so a test can look at the outcome on the next
    // line; a disabled button would do nothing.
    void click(SeriesWindow* window, const char* name) {
        window->findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }
    // A cell without an item reads as empty text, so a missing value fails the comparison instead
    // of crashing the test.
    static QString cell(const QTableWidget* table, int row, int column) {
        const QTableWidgetItem* item = table->item(row, column);
        return item ? item->text() : QString();
    }

    // The order of these members matters: the form is built from the dialogs and so comes after
    // them, and being destroyed first it is gone before the dialogs and the folder are.
    QTemporaryDir temporary;
    ScriptedDialogs dialogs;
    TForm1 form;
};

// The window opens where the main window's side windows open: beside it where the screen has room, and
// wholly on the screen.
TEST_F(SeriesWindowTest, OpensBesideTheMainWindowOnTheScreen) {
    SeriesWindow* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    const QRect available = form.screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(available.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    // The frame's own size is fed back in, so this checks the position and leaves the size open.
    EXPECT_EQ(frame, placeBeside(form.frameGeometry(), frame.size(), available));
    // Opened again, it stays where it was.
    window->move(window->pos() + QPoint(5, 5));
    // The shift of 5 pixels makes this place differ from the computed one, so placing the window a
    // second time would show.
    const QPoint moved = window->pos();
    window->hide();
    EXPECT_EQ(open(), window);
    EXPECT_EQ(window->pos(), moved);
}

TEST_F(SeriesWindowTest, AddsPlainFilesAndRecordsAndShowsTheirStatistics) {
    SeriesWindow* window = open();
    ASSERT_NE(window, nullptr);
    int recordDialogs = 0;
    // Takes the place of the user in the record dialog by accepting it as it stands. The count
    // tells whether a file went through that dialog at all.
    dialogs.onModal = [&](QDialog& dialog) {
        ++recordDialogs;
        dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttons"))->button(QDialogButtonBox::Ok)->click();
    };
    // One answer holds all three paths, which the script splits at the line breaks. Their peaks
    // are 20, 22 and 18.
    dialogs.fileAnswers.push_back(write("a.csv", scaledExample(100)) + '\n' + write("b.csv", scaledExample(110)) +
                                  '\n' + write("c.csv", scaledExample(90)));
    click(window, "btnAddFiles");
    EXPECT_EQ(recordDialogs, 0);
    QTableWidget* results = window->resultsTable();
    // Three specimens, then n, mean, sd, CoV, min, max and the two characteristic values.
    ASSERT_EQ(results->rowCount(), 11);
    EXPECT_EQ(results->horizontalHeaderItem(1)->text(), QStringLiteral("Pmax"));
    EXPECT_EQ(cell(results, 0, 0), QStringLiteral("a.csv"));
    EXPECT_EQ(cell(results, 3, 0), QStringLiteral("n"));
    EXPECT_EQ(cell(results, 3, 1), QStringLiteral("3"));
    // The mean is (20 + 22 + 18) / 3 = 20. The standard deviation divides by n - 1: the squares 0,
    // 4 and 4 sum to 8, and the root of 8 / 2 is 2.
    EXPECT_EQ(cell(results, 4, 1), QStringLiteral("20"));
    EXPECT_EQ(cell(results, 5, 1), QStringLiteral("2"));

    // Switched off, b no longer counts: 20 and 18.
    window->specimenList()->item(1, 0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(window->series().specimens()[1].active);
    // The count is still found in row 3, so the specimen switched off keeps its own row and drops
    // out of the statistics alone.
    EXPECT_EQ(cell(results, 3, 1), QStringLiteral("2"));
    EXPECT_EQ(cell(results, 4, 1), QStringLiteral("19"));

    // A cyclic record goes through the record dialog.
    dialogs.fileAnswers.push_back(write("loops.csv", kLoops));
    click(window, "btnAddFiles");
    EXPECT_EQ(recordDialogs, 1);
    ASSERT_EQ(window->series().specimens().size(), 4u);
    EXPECT_TRUE(window->series().specimens()[3].record);

    // Rows count from 0, so row 3 is the cyclic record just added; removing it leaves the three
    // plain files.
    window->specimenList()->selectRow(3);
    click(window, "btnRemove");
    EXPECT_EQ(window->series().specimens().size(), 3u);

    click(window, "btnCopy");
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Specimen\tPmax\t")));
}

// Files whose header names their columns elsewhere go through the record dialog; choices kept for the
// remaining files are taken for those laid out alike, and a file laid out otherwise still gets the dialog.
TEST_F(SeriesWindowTest, ChoicesForTheRemainingFilesAreTakenForFilesLaidOutAlike) {
    SeriesWindow* window = open();
    ASSERT_NE(window, nullptr);
    const testing_support::HeaderCase& timeFirst = testing_support::kHeaderCases[0];
    const testing_support::HeaderCase& loadFirst = testing_support::kHeaderCases[1];
    QStringList paths;
    // The order fixes the indexes checked below: 0 to 4 are the five pull-outs, 5 is the plain
    // file and 6 the load-first one.
    for (int i = 1; i <= 5; ++i)
        paths << write(QStringLiteral("PO-0%1.csv").arg(i), QByteArray::fromStdString(headerCaseText(timeFirst)));
    paths << write(QStringLiteral("plain.csv"), scaledExample(100));
    paths << write(QStringLiteral("load-first.csv"), QByteArray::fromStdString(headerCaseText(loadFirst)));
    QStringList offers;
    std::vector<RecordColumns> opened;
    dialogs.onModal = [&](QDialog& dialog) {
        // The script hands the dialog over without showing it, so plain visibility would be false
        // for every widget in it. Asking relative to the dialog tells whether the box would appear
        // once the dialog did.
        const auto* remaining = dialog.findChild<QCheckBox*>(QStringLiteral("useForRemaining"));
        ASSERT_NE(remaining, nullptr);
        offers << (remaining->isVisibleTo(&dialog) ? remaining->text() : QString());
        // The columns are read before OK is clicked, so they are what the dialog proposed by
        // itself for that file. The cast relies on no other kind of dialog being run here.
        opened.push_back(*static_cast<RecordImportDialog&>(dialog).choice().layout.columns);
        if (remaining->isVisibleTo(&dialog))
            dialog.findChild<QCheckBox*>(QStringLiteral("useForRemaining"))->setChecked(true);
        dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttons"))->button(QDialogButtonBox::Ok)->click();
    };
    dialogs.fileAnswers.push_back(paths.join('\n'));
    click(window, "btnAddFiles");
    EXPECT_TRUE(dialogs.fileDialogs.back().filter.endsWith(QStringLiteral("| All files (*)|*")));

    // The first pull-out's dialog offers its choices for the five files after it that need the dialog; the
    // other four pull-outs take them, the load-first file gets its own.
    EXPECT_EQ(offers, (QStringList{QStringLiteral("Use these choices for the remaining 5 files"), QString()}));
    EXPECT_EQ(opened, (std::vector<RecordColumns>{{2, 3}, {2, 1}}));
    const std::vector<Specimen>& specimens = window->series().specimens();
    ASSERT_EQ(specimens.size(), 7u);
    for (std::size_t i = 0; i < specimens.size(); ++i) {
        if (i == 5) {
            EXPECT_FALSE(specimens[i].record);
            continue;
        }
        ASSERT_TRUE(specimens[i].record) << i;
        // Files that took over the first choices must hold columns 2 and 3, and the load-first
        // file, at index 6, its own 2 and 1.
        EXPECT_EQ(specimens[i].record->layout.columns, (RecordColumns{2, i == 6 ? 1 : 3})) << i;
    }
    // Every specimen's peak is the load's, 20.
    QTableWidget* results = window->resultsTable();
    // Seven specimen rows come first, which puts n in row 7 and the mean in row 8.
    EXPECT_EQ(cell(results, 7, 0), QStringLiteral("n"));
    EXPECT_EQ(cell(results, 8, 1), QStringLiteral("20"));
}

// A file the record dialog cannot open is reported and stays listed; the files after it still get theirs.
TEST_F(SeriesWindowTest, AFileTheDialogCannotOpenLeavesTheDialogsOfTheFilesAfterIt) {
    SeriesWindow* window = open();
    ASSERT_NE(window, nullptr);
    // A workbook whose one sheet holds a single text cell and no numbers, so there is nothing to
    // import.
    const QString notes = write(QStringLiteral("notes.ods"),
                                QByteArray::fromStdString(testing_support::zipOf(testing_support::odsTablesMembers(
                                    {{"Info", testing_support::odsTextRow({"Specimen 7"})}}))));
    const QString timeFirst =
        write(QStringLiteral("PO-01.csv"), QByteArray::fromStdString(headerCaseText(testing_support::kHeaderCases[0])));
    int recordDialogs = 0;
    dialogs.onModal = [&](QDialog& dialog) {
        ++recordDialogs;
        dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttons"))->button(QDialogButtonBox::Ok)->click();
    };
    // The unreadable file goes first, so its failure happens while another file is still waiting
    // for its dialog.
    dialogs.fileAnswers.push_back(notes + '\n' + timeFirst);
    click(window, "btnAddFiles");
    // The failing file never reached the point where its dialog runs; the one counted belongs to
    // the file after it.
    EXPECT_EQ(recordDialogs, 1);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0], QStringLiteral("Error: The workbook \"%1\" holds no data on any sheet (sheets: Info)")
                                    .arg(QFileInfo(notes).absoluteFilePath()));
    ASSERT_EQ(window->series().specimens().size(), 2u);
    ASSERT_TRUE(window->series().specimens()[1].record);
    EXPECT_EQ(window->series().specimens()[1].record->layout.columns, (RecordColumns{2, 3}));
}

TEST_F(SeriesWindowTest, SavesAndOpensTheSeriesAndWarnsOfChangedFiles) {
    SeriesWindow* window = open();
    const QString a = write("a.csv", scaledExample(100));
    dialogs.fileAnswers.push_back(a + '\n' + write("b.csv", scaledExample(120)));
    click(window, "btnAddFiles");
    // Switched off before saving, so that reopening shows whether the state is kept in the series
    // file.
    window->specimenList()->item(0, 0)->setCheckState(Qt::Unchecked);
    const QString seriesPath = temporary.filePath(QStringLiteral("lab.qxseries"));
    dialogs.fileAnswers.push_back(seriesPath);
    click(window, "btnSaveSeries");
    ASSERT_TRUE(QFile::exists(seriesPath));

    // Changes the loads after the series was saved, while b.csv stays as it was; the warning must
    // name the first and leave out the second.
    write("a.csv", scaledExample(101));
    dialogs.shown.clear();
    dialogs.fileAnswers.push_back(seriesPath);
    click(window, "btnOpenSeries");
    ASSERT_EQ(window->series().specimens().size(), 2u);
    EXPECT_FALSE(window->series().specimens()[0].active);
    EXPECT_EQ(window->specimenList()->item(0, 0)->checkState(), Qt::Unchecked);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].startsWith(QStringLiteral("Warning: ")));
    EXPECT_TRUE(dialogs.shown[0].contains(QStringLiteral("a.csv")));
    EXPECT_FALSE(dialogs.shown[0].contains(QStringLiteral("b.csv")));

    const QString csv = temporary.filePath(QStringLiteral("series.csv"));
    dialogs.fileAnswers.push_back(csv);
    click(window, "btnExportCsv");
    QFile written(csv);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file was opened without text translation, so the carriage returns are still there and
    // the match proves both the line ending and that the name starts a row.
    EXPECT_TRUE(written.readAll().contains("\r\nxk_en14358,"));
}

// A series file names files outside its folder: the window names them and reads none until the user agrees.
TEST_F(SeriesWindowTest, AsksOnceBeforeReadingFilesOutsideTheSeriesFolder) {
    QTemporaryDir elsewhere;
    const std::string inside = write("a.csv", scaledExample(100)).toStdString();
    const std::string outside = elsewhere.filePath(QStringLiteral("private.csv")).toStdString();
    {
        // The inner block closes the file, which flushes it before the window reads it.
        QFile file(QString::fromStdString(outside));
        file.open(QIODevice::WriteOnly);
        file.write(scaledExample(120));
    }
    SeriesDocument document;
    // The outside file is listed twice, yet the question must name it once; after consent all
    // three entries are loaded, the repeated one included.
    document.specimens = {{{inside, std::nullopt, true}, std::nullopt},
                          {{outside, std::nullopt, true}, std::nullopt},
                          {{outside, std::nullopt, true}, std::nullopt}};
    // The series text is made for the path it will be stored at, so an empty file is written first
    // to learn that path and then overwritten.
    const QString seriesPath = write("lab.qxseries", "");
    write("lab.qxseries", QByteArray::fromStdString(seriesFileText(document, seriesPath.toStdString())));

    SeriesWindow* window = open();
    dialogs.fileAnswers.push_back(seriesPath);
    click(window, "btnOpenSeries");
    // The script answers no by default. Refusing leaves the series empty, without even the file
    // that lies inside the folder.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].startsWith(QStringLiteral("Confirm: Open Series: ")));
    EXPECT_EQ(dialogs.shown[0].count(QString::fromStdString(outside)), 1);
    EXPECT_FALSE(dialogs.shown[0].contains(QStringLiteral("a.csv")));
    EXPECT_TRUE(window->series().specimens().empty());

    dialogs.shown.clear();
    dialogs.confirms = true;
    dialogs.fileAnswers.push_back(seriesPath);
    click(window, "btnOpenSeries");
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_TRUE(dialogs.shown[0].startsWith(QStringLiteral("Confirm: ")));
    EXPECT_EQ(window->series().specimens().size(), 3u);
}

// What a place that lays out any text that looks like markup as rich text (a tooltip, a label left to
// tell) shows of a text.
QString shownByAutoText(const QString& text) {
    // Qt uses the same test to choose between plain and rich text. Text taken for markup is laid
    // out and read back, so an unescaped "<b>x</b>" would come out as "x" and fail the comparison.
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// Names, units and paths come from files: every place that may lay out rich text, in the window and in
// its PDF, shows them as typed, and loads nothing they name.
TEST_F(SeriesWindowTest, FileTextIsDrawnAsTypedInTheChartTooltipsAndPdf) {
    const std::string markup = "<b>x</b>";
    // Reading this device never reaches an end, so a renderer that tried to load the picture would
    // not pass unnoticed.
    const std::string picture = "<img src=\"/dev/zero\">";
    RecordImport record;
    record.layout.columns = RecordColumns{1, 2};
    record.layout.units = RecordUnits{markup, picture + " & co"};
    SeriesDocument document;
    // A file's name holds no "/".
    const std::string fileName = "<b>x<b>.csv";
    const std::string path = write(QString::fromStdString(fileName), scaledExample(100)).toStdString();
    document.specimens = {{{path, record, true}, std::nullopt}};
    const QString seriesPath = write("lab.qxseries", "");
    write("lab.qxseries", QByteArray::fromStdString(seriesFileText(document, seriesPath.toStdString())));
    SeriesWindow* window = open();
    dialogs.fileAnswers.push_back(seriesPath);
    click(window, "btnOpenSeries");
    ASSERT_EQ(window->series().specimens().size(), 1u);
    ASSERT_FALSE(window->series().results().front().failed());
    // Room for every text whole, unelided.
    window->resize(1800, 1000);
    window->chart()->setMinimumSize(1200, 800);
    // Lets the pending resize and layout events run, so that the scene holds the texts at their
    // new size.
    QApplication::processEvents();

    QStringList drawn;
    for (QGraphicsItem* item : window->chart()->scene()->items()) {
        // The plain text is what remains after layout: had a title been set as HTML, its tags
        // would be missing here and the expected text would not be found.
        if (const auto* text = dynamic_cast<QGraphicsTextItem*>(item))
            drawn << text->toPlainText();
    }
    const QString unitX = QString::fromStdString("Displacement (" + markup + ")");
    const QString unitY = QString::fromStdString("Load (" + picture + " & co)");
    const QString name = QString::fromStdString(fileName);
    for (const QString& expected : {unitX, unitY, name})
        EXPECT_TRUE(drawn.contains(expected)) << expected.toStdString() << " in " << drawn.join(" | ").toStdString();

    for (const QTableWidget* table : {window->specimenList(), window->resultsTable()}) {
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 0; c < table->columnCount(); ++c) {
                const QTableWidgetItem* item = table->item(r, c);
                if (item != nullptr && !item->toolTip().isEmpty()) {
                    EXPECT_TRUE(shownByAutoText(item->toolTip()).contains(name)) << item->toolTip().toStdString();
                }
            }
        }
    }
    // The first cell's tooltip must show the whole path, not just contain the file name.
    EXPECT_EQ(shownByAutoText(window->specimenList()->item(0, 0)->toolTip()), QString::fromStdString(path));

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // By now the checks of the chart and the tooltips have run; without the tool just the PDF part
    // is left out.
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed to read the PDF back";
    const QString pdf = temporary.filePath(QStringLiteral("series.pdf"));
    dialogs.fileAnswers.push_back(pdf);
    click(window, "btnExportPdf");
    QProcess reader;
    // The dash sends the extracted text to standard output, where it is read once the process has
    // ended.
    reader.start(pdftotext, {pdf, QStringLiteral("-")});
    ASSERT_TRUE(reader.waitForFinished());
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    // The chart's axis titles, drawn into the PDF, and the tables' names.
    EXPECT_TRUE(text.contains(unitX)) << text.toStdString();
    EXPECT_TRUE(text.contains(name)) << text.toStdString();
}

} // namespace
} // namespace quarvex
