#include "shell/cycles_window.h"
#include "shell/record_import_dialog.h"
#include "shell/scripted_dialogs.h"
#include "shell/tform1.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QXYSeries>

#include <gtest/gtest.h>

namespace quarvex {
namespace {

using testing_support::ScriptedDialogs;

// Two elastic–perfectly-plastic loops: cycles of 30 and 40 in one phase (see the cycle table's tests).
const QByteArray kLoops = "Displacement (mm),Force (kN)\n0,0\n1,10\n2,10\n1,0\n0,-10\n-2,-10\n-1,0\n0,10\n"
                          "2,10\n1,0\n0,-10\n-2,-10\n-1,0\n";

class CyclesWindowTest : public ::testing::Test {
protected:
    CyclesWindowTest() : form(dialogs) { form.show(); }

    QAction* action(const char* name) { return form.findChild<QAction*>(QString::fromLatin1(name)); }
    QString writeCurve(const QString& name, const QByteArray& text) {
        const QString path = temporary.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text);
        return path;
    }
    void importRecord(const QString& path) {
        dialogs.onModal = [](QDialog& dialog) {
            dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttons"))->button(QDialogButtonBox::Ok)->click();
        };
        dialogs.fileAnswers.push_back(path);
        action("ImportTestRecord1")->trigger();
        dialogs.shown.clear();
    }
    void importStandard(const QString& path) {
        dialogs.fileAnswers.push_back(path);
        action("ImportLoadDisplacementFile1")->trigger();
        dialogs.shown.clear();
    }
    CyclesWindow* open() {
        action("Cycles1")->trigger();
        return form.findChild<CyclesWindow*>();
    }
    static QStringList rowText(CyclesWindow* window, int row) {
        QStringList cells;
        const QAbstractItemModel* model = window->table()->model();
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        return cells;
    }
    static QList<QXYSeries*> plotted(CyclesWindow* window) {
        QList<QXYSeries*> series;
        for (QAbstractSeries* s : window->chart()->chart()->series())
            series << qobject_cast<QXYSeries*>(s);
        return series;
    }
    static QByteArray fileText(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    ScriptedDialogs dialogs;
    TForm1 form;
    QTemporaryDir temporary;
};

TEST_F(CyclesWindowTest, OpensOnScreenAndFollowsEveryImport) {
    CyclesWindow* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    // On the screen, from its corner where it is wider than the screen: it cannot shrink below its table
    // and chart.
    const QRect available = form.screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(available.contains(frame.topLeft())) << frame.x() << "," << frame.y();
    if (frame.width() <= available.width() && frame.height() <= available.height()) {
        EXPECT_TRUE(available.contains(frame));
    }
    EXPECT_EQ(window->table()->model()->rowCount(), 0);
    EXPECT_EQ(window->summary()->text(), "Import a test record to see its cycles.");

    importRecord(writeCurve("loops.csv", kLoops));
    EXPECT_EQ(window->windowTitle(), "Cycles - loops");
    ASSERT_EQ(window->table()->model()->rowCount(), 2);
    EXPECT_EQ(window->table()->model()->headerData(2, Qt::Horizontal).toString(), "d⁺ (mm)");
    EXPECT_EQ(window->table()->model()->headerData(8, Qt::Horizontal).toString(), "Chord share");
    EXPECT_EQ(window->table()->model()->headerData(9, Qt::Horizontal).toString(), "ΣE_D (kN·mm)");
    // Shown in the main window's formats; the copy and the file keep every digit. Closed at zero load, the
    // loops have no chord share.
    EXPECT_EQ(rowText(window, 0), (QStringList{"1", "1", "2", "10", "-2", "-10", "5", "30", "", "30", "0.2387",
                                               "1.0000", "1.0000", "yes"}));
    EXPECT_EQ(rowText(window, 1).mid(7, 3), (QStringList{"40", "", "70"}));
    // A resolved cycle's cell explains its column, as its heading does.
    EXPECT_TRUE(window->table()->model()->index(1, 10).data(Qt::ToolTipRole).toString().contains("User Manual: "));
    EXPECT_EQ(window->summary()->text(),
              "Cycles: 2   Unresolved: 0   Phases: 1   Dissipated in resolved cycles: 70 kN·mm"
              "   Work outside cycles: 0 kN·mm   Work over the record: 70 kN·mm");

    // The energies per cycle, then the stiffness against the amplitude (2 − (−2)) / 2 = 2.
    QList<QXYSeries*> series = plotted(window);
    ASSERT_EQ(series.size(), 2);
    EXPECT_EQ(series[1]->name(), "ΣE_D");
    EXPECT_EQ(series[1]->points(), (QList<QPointF>{{1, 30}, {2, 70}}));
    window->plotChoice()->setCurrentIndex(1);
    series = plotted(window);
    ASSERT_EQ(series.size(), 1);
    EXPECT_EQ(series[0]->points(), (QList<QPointF>{{2, 5}, {2, 5}}));
    // Against the amplitude the points stand apart; against the cycle number they are joined.
    EXPECT_EQ(series[0]->type(), QAbstractSeries::SeriesTypeScatter);
    window->plotChoice()->setCurrentIndex(0);
    EXPECT_EQ(plotted(window)[1]->type(), QAbstractSeries::SeriesTypeLine);

    importStandard(QStringLiteral(QUARVEX_EXAMPLE));
    EXPECT_EQ(window->table()->model()->rowCount(), 0);
    EXPECT_EQ(window->summary()->text(), "Import a test record to see its cycles.");
    EXPECT_TRUE(plotted(window)[0]->points().isEmpty());
    EXPECT_EQ(open(), window);
}

// On an 800×600 screen, less a panel and the frame, the window shrinks to fit: the table scrolls, the
// summary wraps and the chart scales. Where the screen has room it opens wide enough for the whole table.
TEST_F(CyclesWindowTest, ShrinksToFitASmallScreen) {
    CyclesWindow* window = open();
    ASSERT_NE(window, nullptr);
    importRecord(writeCurve("loops.csv", kLoops));
    const QSize small(760, 520);
    EXPECT_LE(window->minimumSizeHint().width(), small.width());
    EXPECT_LE(window->minimumSizeHint().height(), small.height());
    window->resize(small);
    EXPECT_EQ(window->size(), small);
    EXPECT_GE(window->sizeHint().width(), 1000);
}

TEST_F(CyclesWindowTest, GreysAnUnresolvedCycleAndSaysWhy) {
    // One or two points per half-cycle: the three cycles' loops have no shape, so no energy is shown.
    importRecord(writeCurve("coarse.csv", "Displacement (mm),Force (kN)\n0,0\n1,10\n-1,-10\n3,25\n2.5,27\n"
                                          "-3,-25\n3.05,26\n-3,-24\n6,30\n0,0\n"));
    CyclesWindow* window = open();
    ASSERT_EQ(window->table()->model()->rowCount(), 3);
    const QModelIndex cell = window->table()->model()->index(0, 0);
    EXPECT_EQ(cell.data(Qt::ForegroundRole).value<QBrush>().color(),
              window->table()->palette().color(QPalette::Disabled, QPalette::Text));
    const QString tooltip = cell.data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(tooltip.startsWith("Too few points")) << tooltip.toStdString();
    EXPECT_EQ(rowText(window, 0).last(), "no");
    // The empty ξ_eq says why; the record's note stands under the summary and in the status bar.
    EXPECT_EQ(window->table()->model()->index(0, 10).data(Qt::ToolTipRole).toString(), "unresolved");
    EXPECT_TRUE(window->summary()->text().endsWith("\nNote: no resolved cycle in a cyclic record."))
        << window->summary()->text().toStdString();
    const QLabel* status = form.findChild<QLabel*>(QStringLiteral("rzfldsts4"));
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->text(), "no resolved cycle in a cyclic record");
}

// A one-sided cycle and one closed by a chord at the record's end (the cycle table's C5): the first's empty
// ξ_eq gives its reason, the second shows its chord's share, −6 of 70.5.
TEST_F(CyclesWindowTest, ShowsTheDampingNoteAndTheChordShare) {
    importRecord(writeCurve("onesided.csv", "Displacement (mm),Force (kN)\n0,0\n1,10\n3,10\n2,0\n1,-10\n0.5,-10\n"
                                            "1.5,0\n2.5,10\n5,10\n4,0\n3,-10\n-2,-10\n-1.5,-4\n"));
    CyclesWindow* window = open();
    ASSERT_EQ(window->table()->model()->rowCount(), 2);
    EXPECT_EQ(rowText(window, 0)[10], "");
    EXPECT_EQ(window->table()->model()->index(0, 10).data(Qt::ToolTipRole).toString(), "one-sided");
    EXPECT_EQ(rowText(window, 1)[8], "-0.0851");
    EXPECT_FALSE(form.findChild<QLabel*>(QStringLiteral("rzfldsts4"))->isVisible());
}

TEST_F(CyclesWindowTest, CopiesAndExportsTheTable) {
    importRecord(writeCurve("loops.csv", kLoops));
    CyclesWindow* window = open();
    window->findChild<QPushButton*>(QStringLiteral("btnCopy"))->click();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith("Cycle\tPhase\td+ (mm)\t")) << copied.toStdString();
    EXPECT_TRUE(copied.endsWith("\n2\t1\t2\t10\t-2\t-10\t5\t40\t\t70\t0.3183098861837907\t\t1\t1\ttrue\n"))
        << copied.toStdString();

    const QString path = temporary.filePath("cycles.csv");
    dialogs.fileAnswers.push_back(path);
    window->findChild<QPushButton*>(QStringLiteral("btnExportCsv"))->click();
    ASSERT_EQ(dialogs.fileDialogs.size(), 2u); // the record's, then the export's
    EXPECT_EQ(dialogs.fileDialogs.back().fileName, "loops_Cycles.csv");
    EXPECT_TRUE(fileText(path).startsWith("Cycle,Phase,d+ (mm),F+ (kN),")) << fileText(path).toStdString();
    EXPECT_TRUE(fileText(path).endsWith("2,1,2,10,-2,-10,5,40,,70,0.3183098861837907,,1,1,true\r\n"));
}

} // namespace
} // namespace quarvex
