/*
 * Drives the main form and its yield-definitions window through menu actions, buttons and keys,
 * then compares what the table, chart, clipboard and exported CSV hold. A file dialog takes its
 * answer from the queue in the scripted dialogs, so a test pushes the path before the click that
 * asks for it. The expected numbers mostly come from one curve, with loads 0, 10, 16, 19, 20, 18,
 * 15 at displacements 0 to 6. Some rows are filled by an import alone, while others hold a note
 * until Calculate has run.
 */
#include "graph/construction_chart.h"
#include "shell/scripted_dialogs.h"
#include "shell/tform1.h"
#include "shell/yield_definitions_window.h"

#include <QAction>
#include <QApplication>
#include <QAreaSeries>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QXYSeries>

#include <gtest/gtest.h>

namespace quarvex {
namespace {

using testing_support::ScriptedDialogs;

// The macro must expand to a string literal. The file's base name matters too, since the window
// title and the suggested export name are expected to contain it.
const QString kExample = QStringLiteral(QUARVEX_EXAMPLE);
const QString kNoResult = QStringLiteral("Calculate has given no result for this method.");

class YieldDefinitionsWindowTest : public ::testing::Test {
protected:
    YieldDefinitionsWindowTest() : form(dialogs) { form.show(); }

    QAction* action(const char* name) { return form.findChild<QAction*>(QString::fromLatin1(name)); }

    void import(const QString& path) {
        // The answer is queued first because the trigger asks for the file before it returns.
        // Clearing the messages afterwards lets a test count those that come later; the list of
        // file dialogs is kept.
        dialogs.fileAnswers.push_back(path);
        action("ImportLoadDisplacementFile1")->trigger();
        dialogs.shown.clear();
    }
    QString writeCurve(const QString& name, const QByteArray& text) {
        const QString path = temporary.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text);
        // Leaving the function destroys the QFile, which flushes and closes it, so the text is on
        // disk before the path is imported.
        return path;
    }
    void importRecord(const QString& path) {
        // The handler must be in place before the trigger, which meets the modal dialog while it
        // is still running. It accepts the dialog's settings unchanged by clicking OK.
        dialogs.onModal = [](QDialog& dialog) {
            dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttons"))->button(QDialogButtonBox::Ok)->click();
        };
        dialogs.fileAnswers.push_back(path);
        action("ImportTestRecord1")->trigger();
        dialogs.shown.clear();
    }
    void calculate() { form.findChild<QPushButton*>(QStringLiteral("btn1"))->click(); }

    YieldDefinitionsWindow* open() {
        action("YieldDefinitions1")->trigger();
        // The search covers the form's children, so it finds the window, hidden or visible, as
        // long as the form is its parent, and gives null if none was created.
        return form.findChild<YieldDefinitionsWindow*>();
    }

    // A row as the table shows it: name, standard, then the four values or the note that spans them.
    QStringList rowText(YieldDefinitionsWindow* window, int row) {
        QTableWidget* table = window->table();
        QStringList cells;
        // Stepping by the span skips the cells a note covers: a note at column 2 spans 4, so the
        // row gives three strings, while a row of values gives six.
        for (int column = 0; column < table->columnCount(); column += table->columnSpan(row, column))
            cells << table->item(row, column)->text();
        return cells;
    }
    QByteArray fileText(const QString& path) {
        QFile file(path);
        // A missing file reads as empty, so the text comparisons fail instead of the helper.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The order matters: the form is built from the dialogs and must be destroyed before them.
    ScriptedDialogs dialogs;
    TForm1 form;
    QTemporaryDir temporary;
};

TEST_F(YieldDefinitionsWindowTest, OpensFromTheMenuOnceForTheCurrentCurve) {
    import(kExample);
    YieldDefinitionsWindow* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowTitle(), "Yield Definitions - worked-example");
    ASSERT_EQ(window->table()->rowCount(), 8);
    // The ductility is the ultimate displacement over Dy. The load falls from 18 to 15 between 5
    // and 6 and passes 16, 80% of the peak, at 5.6667; 5.6667 / 1.78795 = 3.1694.
    EXPECT_EQ(rowText(window, 0), (QStringList{"EEEP", "ASTM E2126", "17.8795", "1.78795", "3.1694", "10"}));
    // The chord from the origin to the peak (4, 20) has slope 5. The curve lies 5, 6 and 4 above
    // it at 1, 2 and 3, so the point is (2, 16), with K = 16 / 2 = 8.
    EXPECT_EQ(rowText(window, 4), (QStringList{"Farthest point", "research practice", "16", "2", "2.8333", "8"}));
    EXPECT_EQ(rowText(window, 6), (QStringList{"Equivalent Elasto-Plastic Energy Method", "Quarvex", kNoResult}));
    EXPECT_EQ(window->table()->horizontalHeaderItem(4)->text(), QString::fromUtf8("μ"));

    window->hide();
    EXPECT_EQ(open(), window); // a second click shows the same window again
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(form.findChildren<YieldDefinitionsWindow*>().size(), 1);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(YieldDefinitionsWindowTest, ANoteSpansTheValueColumns) {
    // Every load up to the peak lies at or above 0.1 Pmax: neither the EN 12512 first line nor a secant.
    import(writeCurve("steep.csv", "d,f\n0,5\n1,10\n2,20\n3,15\n"));
    calculate();
    YieldDefinitionsWindow* window = open();
    QTableWidget* table = window->table();
    EXPECT_EQ(table->columnSpan(1, 2), 4);
    EXPECT_EQ(rowText(window, 1),
              (QStringList{"Bilinear", "EN 12512",
                           "The curve does not rise to 10% and to 40% of the largest load before the peak."}));
    EXPECT_EQ(rowText(window, 5), (QStringList{"Geometric Graphic Method", "Quarvex",
                                               "Without an initial secant stiffness the method does not run."}));
    // The span belongs to single rows: these two still have values in separate cells, although
    // rows 1 and 5 carry notes.
    EXPECT_EQ(table->columnSpan(0, 2), 1);
    EXPECT_EQ(table->columnSpan(6, 2), 1);
}

TEST_F(YieldDefinitionsWindowTest, FollowsEveryImportAndCalculate) {
    // Opened before any import, so the same window has to pass from notes to values.
    YieldDefinitionsWindow* window = open();
    EXPECT_EQ(rowText(window, 0)[2], "The curve has fewer than two points.");
    import(kExample);
    EXPECT_EQ(rowText(window, 0)[2], "17.8795");
    // The note shown before the import spanned four columns; a span left behind would hide three
    // of the new values.
    EXPECT_EQ(window->table()->columnSpan(0, 2), 1);
    EXPECT_EQ(rowText(window, 5)[2], kNoResult);
    calculate();
    // Here the ductility uses 5.3333, where the falling curve passes 17, 85% of the peak: 5.3333 /
    // 2.5 = 2.1333.
    EXPECT_EQ(rowText(window, 5), (QStringList{"Geometric Graphic Method", "Quarvex", "17.5", "2.5", "2.1333", "10"}));
    // This method gives no stiffness, so its last cell is empty yet still present.
    EXPECT_EQ(rowText(window, 7), (QStringList{"R.Park Method", "Quarvex", "17.33333", "2.44444", "2.1818", ""}));
    form.edit(Field::ParkLoadFactor)->setText(QStringLiteral("0.5"));
    calculate();
    EXPECT_NE(rowText(window, 7)[2], "17.33333");

    window->hide(); // a hidden window follows too, and shows the new curve when opened again
    import(writeCurve("twice.csv", "d,f\n0,0\n1,20\n2,32\n3,38\n4,40\n5,36\n6,30\n"));
    // The loads are double those of the example at the same displacements, so Py doubles from
    // 17.8795.
    EXPECT_EQ(rowText(window, 0)[2], "35.759");
    // The result calculated for the previous curve must not stay beside the new one.
    EXPECT_EQ(rowText(window, 5)[2], kNoResult);
    EXPECT_EQ(open(), window);
    EXPECT_EQ(window->windowTitle(), "Yield Definitions - twice");
    EXPECT_EQ(window->chart()->series(ConstructionPart::Curve)->count(), 7);
}

TEST_F(YieldDefinitionsWindowTest, TheSelectedRowShowsItsConstruction) {
    import(kExample);
    calculate();
    YieldDefinitionsWindow* window = open();
    ConstructionChart* chart = window->chart();
    using enum ConstructionPart;
    EXPECT_EQ(chart->titleText(), "EEEP (ASTM E2126)"); // the first row at first
    EXPECT_TRUE(chart->area()->isVisible());

    window->table()->selectRow(1);
    EXPECT_EQ(chart->titleText(), "Bilinear (EN 12512)");
    EXPECT_EQ(chart->series(Idealisation)->count(), 3);
    // The points lie at 10% and 40% of the peak load 20, on the first segment with slope 10: loads
    // 2 and 8 at 0.2 and 0.8.
    EXPECT_EQ(chart->series(LevelPoints)->points(), (QList<QPointF>{{0.2, 2}, {0.8, 8}}));
    EXPECT_EQ(chart->series(GuideLine)->name(), "Tangent");
    // The tangent has a sixth of the initial slope 10 and touches the curve at (3, 19). It meets
    // the line of slope 10 where 10x = 19 + (x - 3) / 6 * 10, so x = 1.68 and the load is 16.8.
    EXPECT_EQ(chart->series(GuideLine)->points(), (QList<QPointF>{{3, 19}, {1.68, 16.8}}));
    EXPECT_EQ(chart->series(YieldPoint)->points(), (QList<QPointF>{{1.68, 16.8}}));
    EXPECT_FALSE(chart->area()->isVisible());
    EXPECT_EQ(chart->series(Curve)->count(), 7);

    calculate(); // the selection survives a refresh
    EXPECT_EQ(chart->titleText(), "Bilinear (EN 12512)");

    window->table()->selectRow(5);
    EXPECT_EQ(chart->titleText(), "Geometric Graphic Method");
    // The line of slope 10 reaches the peak load 20 at 2, where the curve carries 16. The line
    // from the origin through (2, 16) has slope 8 and reaches 20 at 2.5, where the curve gives the
    // yield load 17.5.
    EXPECT_EQ(chart->series(Idealisation)->points(),
              (QList<QPointF>{{0, 0}, {0, 0}, {2, 20}, {2, 16}, {2.5, 20}, {2.5, 0}}));
    EXPECT_EQ(chart->series(YieldPoint)->points(), (QList<QPointF>{{2.5, 17.5}}));
    EXPECT_EQ(chart->series(GuideLine)->count(), 0);
}

TEST_F(YieldDefinitionsWindowTest, CopyPutsTheTableOnTheClipboard) {
    import(kExample);
    calculate();
    YieldDefinitionsWindow* window = open();
    const QString firstLines = QStringLiteral("Definition\tStandard\tPy\tDy\tmu\tK\n"
                                              "EEEP\tASTM E2126\t17.8795\t1.78795\t3.1694\t10\n");
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Emptied first, so that text left from an earlier copy cannot satisfy the checks.
    clipboard->clear();
    window->findChild<QPushButton*>(QStringLiteral("btnCopy"))->click();
    EXPECT_TRUE(clipboard->text().startsWith(firstLines)) << clipboard->text().toStdString();
    // One heading line and eight rows, each ending in a line break.
    EXPECT_EQ(clipboard->text().count('\n'), 9);
    EXPECT_TRUE(clipboard->text().endsWith("R.Park Method\tQuarvex\t17.33333\t2.44444\t2.1818\t\n"));

    // Ctrl+C copies the whole table, not only the current cell.
    clipboard->clear();
    // Qt matches a shortcut against the active window and the focused widget, so both are set
    // before the key is sent.
    QApplication::setActiveWindow(window);
    window->table()->setFocus();
    QTest::keyClick(window->table(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(clipboard->text().startsWith(firstLines)) << clipboard->text().toStdString();
}

TEST_F(YieldDefinitionsWindowTest, TheRecordsUnitsHeadTheValueColumnsInTheWindowTheClipboardAndTheCsv) {
    const auto headings = [](YieldDefinitionsWindow* window) {
        QStringList texts;
        for (int column = 0; column < window->table()->columnCount(); ++column)
            texts << window->table()->horizontalHeaderItem(column)->text();
        return texts;
    };
    importRecord(writeCurve("units.csv", "Weg;Kraft\nmm;kN\n0;0\n1;10\n2;16\n3;19\n4;20\n5;18\n6;15\n"));
    // The later headings depend on these units, so the test stops here if the units row was not
    // read.
    ASSERT_EQ(form.workbench().units(), (RecordUnits{"mm", "kN"}));
    YieldDefinitionsWindow* window = open();
    EXPECT_EQ(headings(window),
              (QStringList{"Definition", "Standard", "Py (kN)", "Dy (mm)", QString::fromUtf8("μ"), "K (kN/mm)"}));
    EXPECT_EQ(rowText(window, 0), (QStringList{"EEEP", "ASTM E2126", "17.8795", "1.78795", "3.1694", "10"}));
    // The heading is not cut short.
    const int stiffness = 5;
    EXPECT_GE(window->table()->columnWidth(stiffness), window->table()->horizontalHeader()->sectionSizeHint(stiffness));

    const QString firstLines = QStringLiteral("Definition\tStandard\tPy (kN)\tDy (mm)\tmu\tK (kN/mm)\n"
                                              "EEEP\tASTM E2126\t17.8795\t1.78795\t3.1694\t10\n");
    QGuiApplication::clipboard()->clear();
    window->findChild<QPushButton*>(QStringLiteral("btnCopy"))->click();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(firstLines))
        << QGuiApplication::clipboard()->text().toStdString();

    const QString path = temporary.filePath("definitions.csv");
    dialogs.fileAnswers.push_back(path);
    window->findChild<QPushButton*>(QStringLiteral("btnExportCsv"))->click();
    const QByteArray text = fileText(path);
    // Exported lines end in CR LF, where the clipboard text has a bare line feed; both write mu in
    // place of the Greek letter.
    EXPECT_TRUE(text.startsWith("Definition,Standard,Py (kN),Dy (mm),mu,K (kN/mm)\r\n")) << text.toStdString();

    // A standard import carries no units: the plain headings again.
    import(kExample);
    EXPECT_EQ(headings(window), (QStringList{"Definition", "Standard", "Py", "Dy", QString::fromUtf8("μ"), "K"}));
}

TEST_F(YieldDefinitionsWindowTest, ExportCsvWritesTheTable) {
    import(kExample);
    YieldDefinitionsWindow* window = open();
    auto* exportCsv = window->findChild<QPushButton*>(QStringLiteral("btnExportCsv"));
    const QString path = temporary.filePath("definitions.csv");
    dialogs.fileAnswers.push_back(path);
    exportCsv->click();
    // The import opened the first file dialog and the export the second, hence index 1 below; the
    // assertion guards that access.
    ASSERT_EQ(dialogs.fileDialogs.size(), 2u);
    EXPECT_EQ(dialogs.fileDialogs[1].fileName, "worked-example_YieldDefinitions.csv");
    EXPECT_EQ(dialogs.fileDialogs[1].folder, QFileInfo(kExample).absolutePath() + "/");
    const QByteArray text = fileText(path);
    EXPECT_TRUE(text.startsWith("Definition,Standard,Py,Dy,mu,K\r\nEEEP,ASTM E2126,17.8795,1.78795,3.1694,10\r\n"))
        << text.toStdString();
    // A note fills the third field and three empty ones follow, so the line keeps six fields.
    EXPECT_TRUE(text.endsWith("R.Park Method,Quarvex," + kNoResult.toUtf8() + ",,,\r\n")) << text.toStdString();

    exportCsv->click(); // cancelled: nothing happens
    dialogs.fileAnswers.push_back(QStringLiteral("/nonexistent/folder/definitions.csv"));
    exportCsv->click();
    // A single message shows that neither the successful export nor the cancelled one reported
    // anything.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].startsWith("Error: Cannot create file \"/nonexistent/folder/definitions.csv\"."))
        << dialogs.shown[0].toStdString();
}

} // namespace
} // namespace quarvex
