/*
 * Drives the main window as a user would, through its menu items, buttons and edits, and checks
 * the texts, geometry, chart series, settings and files that result. The fixture gives a test a
 * fresh window bound to one scripted dialog object: a test queues answers there first, triggers an
 * action, then reads the messages, dialog requests and addresses recorded. Where results are
 * needed the order is import, then calculate, because calculating without data only brings a
 * message. The program has its own main, which selects an offscreen platform and a temporary
 * settings folder, and adds a listener that empties the settings before each test.
 */
#include "graph/curve_chart.h"
#include "platform/program_folder.h"
#include "shell/about_box.h"
#include "shell/donation_box.h"
#include "shell/link_label.h"
#include "shell/scripted_dialogs.h"
#include "shell/settings_store.h"
#include "shell/tform1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXYSeries>

#include <gtest/gtest.h>

#include <tuple>

namespace quarvex {
namespace {

using testing_support::ScriptedDialogs;

// The build has to define QUARVEX_EXAMPLE as a quoted string literal, since QStringLiteral works
// on a literal only. Expectations on this file, such as a peak of 20 and the stem worked-example,
// are spread over the tests, so changing its data means changing them too.
const QString kExample = QStringLiteral(QUARVEX_EXAMPLE);

// GoogleTest builds a new object of this class for each test, so the window, the recorded dialogs
// and the temporary folder are not shared. What is written to the settings outlives the object,
// which is why the listener at the end clears them.
class MainWindowTest : public ::testing::Test {
protected:
    // The window is shown at once because a child widget reports isVisible() as false while its
    // window is hidden, and the tests of the status bar note ask for exactly that.
    MainWindowTest() : form(dialogs) { form.show(); }

    // Looks a menu action up by its object name and gives null when there is none. Callers mostly
    // trigger the result directly, so renaming an action in the window crashes its tests rather
    // than failing them politely.
    QAction* action(const char* name) { return form.findChild<QAction*>(QString::fromLatin1(name)); }
    template <typename T> T* control(const char* name) { return form.findChild<T*>(QString::fromLatin1(name)); }
    QString text(Field id) { return form.edit(id)->text(); }
    // Reads the visibility flag of the series, not whether it holds points: an empty series that
    // is switched on counts as drawn. Tests that care about content check count() as well.
    bool drawn(SeriesId id) { return form.chart()->chartSeries(id)->isVisible(); }

    // Queues the answer before triggering, as the dialog asks for it during the call. The import's
    // own message is cleared afterwards, so a later check of dialogs.shown sees only what follows;
    // dialogs.fileDialogs keeps its entry and its indices go on counting.
    void importExample() {
        dialogs.fileAnswers.push_back(kExample);
        action("ImportLoadDisplacementFile1")->trigger();
        dialogs.shown.clear();
    }
    void calculate() { control<QPushButton>("btn1")->click(); }

    // Must stay declared before the form, which is built with a reference to it: members are
    // constructed in this order and destroyed in the reverse one, so the dialogs outlive the
    // window.
    ScriptedDialogs dialogs;
    TForm1 form;
    QTemporaryDir temporary;
};

TEST_F(MainWindowTest, ControlsStandWhereTheyAreDesigned) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Quarvex (Quarvex project) (20190308)"));
    EXPECT_EQ(form.centralWidget()->size(), QSize(607, 628));
    // Each rectangle is x, y, width, height relative to the control's own parent, so rows of
    // different groups cannot be compared with one another.
    const std::vector<std::pair<const char*, QRect>> geometry = {
        {"grp2", {7, 2, 591, 307}},    {"GroupBox1", {7, 313, 591, 304}}, {"edt18", {65, 22, 84, 21}},
        {"btn1", {299, 20, 280, 25}},  {"edt12", {143, 22, 114, 21}},     {"edt16", {146, 49, 114, 21}},
        {"grp3", {12, 136, 569, 158}}, {"edt2", {238, 38, 96, 21}},       {"edt7", {345, 96, 96, 21}},
        {"edt1", {173, 96, 45, 21}},   {"edt14", {450, 125, 96, 21}},     {"cht1", {2, 15, 587, 290}}};
    for (const auto& [name, rect] : geometry) {
        QWidget* widget = control<QWidget>(name);
        // ASSERT leaves the test here on a missing control, since the next line dereferences it;
        // the streamed name tells which row of the table failed.
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_EQ(widget->geometry(), rect) << name;
    }
    EXPECT_EQ(text(Field::LoadReductionFactor), "0.15");
    EXPECT_EQ(text(Field::SecantLoadFactor), "0.1");
    EXPECT_EQ(text(Field::ParkLoadFactor), "0.75");
    for (const Field id : kResultFields)
        EXPECT_TRUE(form.edit(id)->isReadOnly()) << editName(id);
    for (const Field id : {Field::LoadReductionFactor, Field::SecantLoadFactor, Field::ParkLoadFactor})
        EXPECT_FALSE(form.edit(id)->isReadOnly());
    EXPECT_TRUE(control<QRadioButton>("rb4")->isChecked());
    // The button for all constructions is checked from the start, yet the state holds None: no
    // single method has been picked, so nothing is filtered out.
    EXPECT_EQ(form.workbench().state().ShownMethod, ShownMethod::None);
    EXPECT_TRUE(action("ExportExcel1")->isEnabled() && action("ExcelOptions1")->isEnabled());
}

TEST_F(MainWindowTest, TheChartTakesWhatTheWindowGrowsByAndTheGroupsBelowFollowItsBottom) {
    EXPECT_EQ(form.size(), QSize(607, 670));
    EXPECT_EQ(form.minimumSize(), QSize(607, 670));
    QWidget* chart = control<QWidget>("cht1");
    QWidget* graph = control<QWidget>("grp2");
    QWidget* below = control<QWidget>("GroupBox1");
    QWidget* calculateButton = control<QWidget>("btn1");
    const QSize grown(1400, 900);
    form.resize(grown);
    // Resizing reaches the nested layouts through events, which have to be delivered before any
    // geometry is read.
    QApplication::processEvents();
    ASSERT_EQ(form.size(), grown);
    // The window grows by 1400 - 607 = 793 and 900 - 670 = 230. The chart takes both, giving 1380
    // by 520, while the lower group takes the width but keeps its height of 304 and moves down to
    // y = 543.
    const QSize extra = grown - QSize(607, 670);
    EXPECT_EQ(chart->size(), QSize(587, 290) + extra);
    EXPECT_EQ(graph->geometry(), QRect(7, 2, 591 + extra.width(), 307 + extra.height()));
    EXPECT_EQ(below->geometry(), QRect(7, 313 + extra.height(), 591 + extra.width(), 304));
    // QRect::bottom() is y + height - 1, hence the added 1. Grown, the upper group ends at 2 + 537
    // = 539 and the lower one starts at 543, which keeps the designed gap of 4.
    EXPECT_EQ(below->y() - (graph->geometry().bottom() + 1), 4);
    // The contents of the lower group do not stretch with it; the button keeps its designed place
    // and size.
    EXPECT_EQ(calculateButton->geometry(), QRect(299, 20, 280, 25));
    // Smaller than the designed size it does not go.
    form.resize(300, 300);
    QApplication::processEvents();
    EXPECT_EQ(form.size(), QSize(607, 670));
    EXPECT_EQ(chart->geometry(), QRect(2, 15, 587, 290));
    EXPECT_EQ(below->geometry(), QRect(7, 313, 591, 304));
}

TEST_F(MainWindowTest, TheSideWindowsGrowTheirCharts) {
    // The braces form an initializer list of equal tuple types, which is what lets the loop unpack
    // menu item, window name and chart name together.
    for (const auto& [menuItem, windowName, chartName] :
         {std::tuple{"YieldDefinitions1", "YieldDefinitions", "chtConstruction"},
          std::tuple{"Cycles1", "Cycles", "chtCycles"}}) {
        action(menuItem)->trigger();
        // Searched for only after its menu item has run, so the test does not depend on the window
        // existing earlier.
        QWidget* window = form.findChild<QWidget*>(QString::fromLatin1(windowName));
        ASSERT_NE(window, nullptr) << windowName;
        QApplication::processEvents();
        QWidget* chart = window->findChild<QWidget*>(QString::fromLatin1(chartName));
        const QSize before = chart->size();
        window->resize(window->size() + QSize(300, 200));
        QApplication::processEvents();
        // Only growth is asked for, not an exact amount, so the side windows may share the extra
        // 300 by 200 between the chart and other controls.
        EXPECT_GT(chart->width(), before.width()) << windowName;
        EXPECT_GT(chart->height(), before.height()) << windowName;
        window->close();
    }
}

TEST_F(MainWindowTest, TheLegendNamesWhatIsShownAndIsRemembered) {
    QAction* legend = action("Legend1");
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->text(), "&Legend");
    EXPECT_TRUE(legend->isCheckable());
    EXPECT_FALSE(legend->isChecked());
    EXPECT_FALSE(form.chart()->legendShown());
    importExample();
    calculate();
    // Taken after calculating and with the legend off, so that the legend is the one difference
    // from the picture compared further down.
    const QImage without = form.chart()->picture();
    legend->trigger();
    EXPECT_TRUE(form.chart()->legendShown());
    const QStringList all = {"Curve",        "Geometric",    "R.Park",    "Energy",        "Geometric yield",
                             "R.Park yield", "Energy yield", "Max. Load", "Ultimate Disp."};
    // Lists are joined and turned into std::string so that a failure prints readable names. The
    // order counts as well as the content.
    EXPECT_EQ(form.chart()->legendNames().join('|').toStdString(), all.join('|').toStdString());
    // Each single construction keeps the curve, its own line and yield point, and the two common
    // points. The row rb4 has to stay last: it brings the full set of series back, so the later
    // picture comparison is not decided by a hidden construction.
    const struct {
        const char* button;
        QStringList names;
    } kCases[] = {{"rb1", {"Curve", "Geometric", "Geometric yield", "Max. Load", "Ultimate Disp."}},
                  {"rb2", {"Curve", "R.Park", "R.Park yield", "Max. Load", "Ultimate Disp."}},
                  {"rb3", {"Curve", "Energy", "Energy yield", "Max. Load", "Ultimate Disp."}},
                  {"rb4", all}};
    for (const auto& c : kCases) {
        control<QRadioButton>(c.button)->click();
        EXPECT_EQ(form.chart()->legendNames().join('|').toStdString(), c.names.join('|').toStdString()) << c.button;
    }
    // The picture shows the legend: it differs from the one taken without it.
    EXPECT_NE(form.chart()->picture(), without);
    // Opens the stored settings by organization and application name, the same pair main sets for
    // the application, and so checks what was saved rather than what the window remembers.
    EXPECT_TRUE(QSettings(QStringLiteral("Quarvex"), QStringLiteral("Quarvex")).value("View/Legend").toBool());
    {
        // A second window on the same dialogs stands for the next program start: it has to pick up
        // the stored choice while being constructed. The block ends its life before the legend is
        // switched off again.
        TForm1 next(dialogs);
        EXPECT_TRUE(next.findChild<QAction*>(QStringLiteral("Legend1"))->isChecked());
        EXPECT_TRUE(next.chart()->legendShown());
    }
    legend->trigger();
    EXPECT_FALSE(form.chart()->legendShown());
    EXPECT_TRUE(form.chart()->legendNames().isEmpty());
    EXPECT_FALSE(QSettings(QStringLiteral("Quarvex"), QStringLiteral("Quarvex")).value("View/Legend").toBool());
}

TEST_F(MainWindowTest, ImportShowsTheLinesReadAndThePeak) {
    dialogs.fileAnswers.push_back(kExample);
    action("ImportLoadDisplacementFile1")->trigger();
    EXPECT_EQ(dialogs.shown, QStringList{"Information: 8 Lines of date have been imported!"});
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    EXPECT_EQ(dialogs.fileDialogs[0].title, "Import Load-Displacement Data");
    EXPECT_EQ(dialogs.fileDialogs[0].filter, "CSV files (*.csv)|*.CSV| Text files (*.txt)|*.TXT");
    // Before anything has been imported the dialog opens in the program's folder; the check
    // further down shows the imported file's folder replacing it.
    EXPECT_EQ(dialogs.fileDialogs[0].folder, QString::fromStdString(programFolder()));
    EXPECT_EQ(text(Field::MaxLoad), "20");
    EXPECT_EQ(text(Field::MaxDisplacement), "6");
    // The message counts 8 lines while the curve holds 7 points, so the two numbers must not be
    // taken for each other.
    EXPECT_EQ(form.chart()->chartSeries(SeriesId::Curve)->count(), 7);
    EXPECT_EQ(form.chart()->titleText(), "worked-example");

    // Every dialog opens in the imported file's folder next time.
    action("ImportLoadDisplacementFile1")->trigger();
    // absolutePath() ends without a separator, whereas the folder handed to the dialogs carries
    // one.
    const QString folder = QFileInfo(kExample).absolutePath() + "/";
    EXPECT_EQ(dialogs.fileDialogs[1].folder, folder);
    action("SavePicture1")->trigger();
    // No answer is queued for this dialog or the one before it, so both end as cancelled; their
    // requests are recorded all the same, and that is all that is checked here.
    EXPECT_EQ(dialogs.fileDialogs[2].folder, folder);
    EXPECT_EQ(dialogs.fileDialogs[2].fileName, "worked-example_YieldingPoint.bmp");
    EXPECT_TRUE(dialogs.fileDialogs[2].filter.startsWith("Bitmaps (*.bmp)|*.bmp|"));
}

TEST_F(MainWindowTest, CancellingTheOpenDialogChangesNothing) {
    importExample();
    // With the answer queue used up by the first import, the second dialog returns as cancelled.
    // The peak of 20 has to survive and no message may appear.
    action("ImportLoadDisplacementFile1")->trigger();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(text(Field::MaxLoad), "20");
}

TEST_F(MainWindowTest, CalculateFillsTheTableAndTheChart) {
    // Calculating without data must end in this message. The import that follows clears it, so the
    // empty list checked later speaks for the second calculation alone.
    calculate();
    EXPECT_EQ(dialogs.shown, QStringList{"Information: Import Data first!"});
    importExample();
    calculate();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    // Fields differ in precision: this one shows 15 significant digits of 16/3, loads such as
    // 17.33333 have up to five decimals, and ductilities four.
    EXPECT_EQ(text(Field::UltimateDisplacement), "5.33333333333333");
    EXPECT_EQ(text(Field::GeometricYieldLoad), "17.5");
    EXPECT_EQ(text(Field::ParkYieldLoad), "17.33333");
    EXPECT_EQ(text(Field::ParkDuctility), "2.1818");
    EXPECT_EQ(text(Field::MeanDuctility), "2.1495");
    EXPECT_EQ(form.chart()->chartSeries(SeriesId::GeometricLine)->count(), 6);
    EXPECT_EQ(form.chart()->chartSeries(SeriesId::UltimatePoint)->count(), 1);
    EXPECT_TRUE(drawn(SeriesId::GeometricLine) && drawn(SeriesId::ParkLine) && drawn(SeriesId::EnergyLine));
}

TEST_F(MainWindowTest, AnUnreadableFactorMovesTheFocusToItsEdit) {
    // QApplication::focusWidget() answers only for the active window, and nothing activates one by
    // itself here, so the focus check below depends on this call.
    QApplication::setActiveWindow(&form);
    importExample();
    form.edit(Field::SecantLoadFactor)->setText("abc");
    calculate();
    EXPECT_EQ(dialogs.shown, QStringList{"Warning: 'abc' is not a valid floating point value"});
    EXPECT_EQ(QApplication::focusWidget(), form.edit(Field::SecantLoadFactor));
    // The failure leaves the table partly filled: the ultimate displacement is there, while the
    // initial stiffness is still empty. A change in the order of calculation or of reading the
    // factors would show up here.
    EXPECT_EQ(text(Field::UltimateDisplacement), "5.33333333333333");
    EXPECT_EQ(text(Field::InitialStiffness), "");
}

TEST_F(MainWindowTest, RadioButtonsChooseTheConstructionAndAnImportKeepsTheChoice) {
    control<QRadioButton>("rb4")->click(); // already selected: no change
    EXPECT_EQ(form.workbench().state().ShownMethod, ShownMethod::None);
    control<QRadioButton>("rb2")->click();
    EXPECT_EQ(form.workbench().state().ShownMethod, ShownMethod::Park);
    // The method is chosen before there is any data, and neither the import nor the calculation
    // may reset it: only the Park line and point appear, next to the curve, the peak and the
    // ultimate point.
    importExample();
    calculate();
    EXPECT_FALSE(drawn(SeriesId::GeometricLine));
    EXPECT_FALSE(drawn(SeriesId::EnergyPoint));
    EXPECT_TRUE(drawn(SeriesId::ParkLine));
    EXPECT_TRUE(drawn(SeriesId::ParkPoint));
    EXPECT_TRUE(drawn(SeriesId::Curve) && drawn(SeriesId::PeakPoint) && drawn(SeriesId::UltimatePoint));
    control<QRadioButton>("rb3")->click();
    EXPECT_EQ(form.workbench().state().ShownMethod, ShownMethod::Energy);
    EXPECT_TRUE(drawn(SeriesId::EnergyLine));
    EXPECT_FALSE(drawn(SeriesId::ParkLine));
    control<QRadioButton>("rb4")->click();
    EXPECT_TRUE(drawn(SeriesId::GeometricLine) && drawn(SeriesId::ParkLine) && drawn(SeriesId::EnergyLine));
}

TEST_F(MainWindowTest, SavePictureWritesABitmapOfTheChartAsShown) {
    importExample();
    calculate();
    const QString path = temporary.filePath("chart"); // typed without extension: used as typed
    dialogs.fileAnswers.push_back(path);
    action("SavePicture1")->trigger();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(2), "BM");
    // The format is named explicitly because the path has no extension to suggest one.
    const QImage picture(path, "BMP");
    EXPECT_EQ(picture.size(), QSize(587, 290));
    // The import and report dialogs start in the picture's folder; the picture dialog keeps its own.
    const QString before = dialogs.fileDialogs.back().folder;
    // Cancelled for want of an answer, but the folder it asked for is recorded, which is enough
    // for the comparison.
    action("ExportYieldingPointTextFiles1")->trigger();
    EXPECT_EQ(dialogs.fileDialogs.back().folder, temporary.path() + "/");
    action("SavePicture1")->trigger();
    EXPECT_EQ(dialogs.fileDialogs.back().folder, before);
    // In a larger window the picture is the chart as large as it is shown.
    form.resize(1000, 800);
    QApplication::processEvents();
    dialogs.fileAnswers.push_back(path);
    action("SavePicture1")->trigger();
    // The picture follows the chart on screen: 1000 - 607 = 393 wider and 800 - 670 = 130 higher,
    // thus 980 by 420. It replaces the file written earlier under the same path.
    EXPECT_EQ(QImage(path, "BMP").size(), QSize(587 + 393, 290 + 130));
}

TEST_F(MainWindowTest, SavePictureWritesTheFormatItsNameAsksForAndABitmapForAnyOther) {
    importExample();
    calculate();
    // The expected start of each file shows which format was really written, whatever its name
    // says. Case does not matter, as chart.JPG shows, and only the last extension counts:
    // chart.png.txt becomes a bitmap.
    const struct {
        const char* name;
        QByteArray header;
    } cases[] = {
        {"chart.bmp", "BM"},
        {"chart.png", "\x89PNG"},
        {"chart.JPG", "\xff\xd8\xff"},
        {"chart.jpeg", "\xff\xd8\xff"},
        {"chart.svg", "<svg"},
        {"chart.pdf", "%PDF"},
        {"chart", "BM"},
        {"chart.gif", "BM"},
        {"chart.png.txt", "BM"},
    };
    for (const auto& c : cases) {
        const QString path = temporary.filePath(QString::fromLatin1(c.name));
        dialogs.fileAnswers.push_back(path);
        action("SavePicture1")->trigger();
        EXPECT_TRUE(dialogs.shown.isEmpty()) << c.name << ": " << dialogs.shown.join('|').toStdString();
        QFile file(path); // under exactly the name chosen, nothing added
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name;
        // The whole file is read because the SVG drawing does not begin at byte 0; the other
        // formats are compared over just as many leading bytes as the expected header has.
        const QByteArray bytes = file.readAll();
        // An SVG opens with its XML declaration and a comment before the drawing itself.
        const QByteArray start = c.header == "<svg" ? bytes.mid(bytes.indexOf("<svg"), 4) : bytes.left(c.header.size());
        EXPECT_EQ(start, c.header) << c.name;
    }
    // The dialog offers bitmaps first, and proposes a bitmap's name.
    const FileDialogSpec& asked = dialogs.fileDialogs.back();
    EXPECT_TRUE(asked.filter.startsWith(QStringLiteral("Bitmaps (*.bmp)|*.bmp|"))) << asked.filter.toStdString();
    for (const char* offered : {"*.png", "*.jpg", "*.jpeg", "*.svg", "*.pdf"})
        EXPECT_TRUE(asked.filter.contains(QString::fromLatin1(offered))) << offered;
    // The proposal is built from the imported file's stem and does not follow the names chosen
    // before it, not even the last one, chart.png.txt.
    EXPECT_EQ(asked.fileName, "worked-example_YieldingPoint.bmp");
}

TEST_F(MainWindowTest, APictureThatCannotBeCreatedIsReported) {
    dialogs.fileAnswers.push_back(QStringLiteral("/nonexistent/folder/chart.bmp"));
    action("SavePicture1")->trigger();
    ASSERT_EQ(dialogs.shown.size(), 1);
    // Only the beginning is compared, so the wording after the file name may differ.
    EXPECT_TRUE(dialogs.shown[0].startsWith("Error: Cannot create file \"/nonexistent/folder/chart.bmp\"."))
        << dialogs.shown[0].toStdString();
    // Nothing was imported, so the stem in front of the proposed name is empty.
    EXPECT_EQ(dialogs.fileDialogs[0].fileName, "_YieldingPoint.bmp");
}

TEST_F(MainWindowTest, ExportResultsWritesTheReport) {
    importExample();
    calculate();
    const QString path = temporary.filePath("report.csv");
    dialogs.fileAnswers.push_back(path);
    action("ExportYieldingPointTextFiles1")->trigger();
    EXPECT_EQ(dialogs.fileDialogs.back().fileName, "worked-example_YieldingPoint.csv");
    EXPECT_EQ(dialogs.fileDialogs.back().filter, "CSV files(*.csv)|*.CSV");
    QFile report(path);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    // The file is opened without the Text flag, which keeps the carriage returns in view. The
    // report gives the mean ductility in 15 digits, 2.14949494949495, where the window shows it
    // rounded to 2.1495.
    EXPECT_TRUE(report.readAll().endsWith("Ductility:,2.14949494949495\r\n"));
}

TEST_F(MainWindowTest, InformationBoxesAndLinks) {
    // Has to be set before the boxes are opened, since it stands in for the user while a modal
    // dialog is up. It tells the two boxes apart by object name, and any box other than AboutBox
    // is checked as the donation box.
    dialogs.onModal = [&](QDialog& dialog) {
        if (dialog.objectName() == "AboutBox") {
            EXPECT_EQ(dialog.windowTitle(), "About");
            EXPECT_EQ(dialog.size(), QSize(767, 558));
            emit dialog.findChild<LinkLabel*>("lbl6")->clicked(dialog.findChild<LinkLabel*>("lbl6")->url());
        } else {
            EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Donation (捐助)"));
            EXPECT_EQ(dialog.size(), QSize(651, 463));
            dialog.findChild<QPushButton*>("btn1")->click();
        }
    };
    action("AboutQXV1")->trigger();
    action("Donation1")->trigger();
    action("Howtouse1")->trigger();
    action("Website1")->trigger();
    EXPECT_EQ(dialogs.modals, (QStringList{"AboutBox", "DonationBox"}));
    // The two menu items account for two of these addresses, as the next test shows with the same
    // items; the third comes from what is clicked inside the boxes.
    EXPECT_EQ(dialogs.urls.size(), 3);
    EXPECT_TRUE(dialogs.urls[0].startsWith("https://"));
}

TEST_F(MainWindowTest, AnAddressNoBrowserOpensIsShownInstead) {
    // The addresses are still recorded when opening them fails, so the expected warnings can be
    // built from the recorded list instead of repeating the addresses here.
    dialogs.desktopOpens = false;
    for (const char* item : {"Howtouse1", "Website1"})
        action(item)->trigger();
    ASSERT_EQ(dialogs.urls.size(), 2);
    EXPECT_EQ(dialogs.shown,
              (QStringList{"Warning: No web browser could be opened. The page is at:\n" + dialogs.urls[0],
                           "Warning: No web browser could be opened. The page is at:\n" + dialogs.urls[1]}));
}

TEST_F(MainWindowTest, TheStatusBarLinkLightsUpUnderTheMouse) {
    auto* link = control<LinkLabel>("rzfldsts2");
    ASSERT_NE(link, nullptr);
    // The hover state is set directly, as no real mouse moves over the offscreen window. Leaving
    // takes the underline away but not the bold face.
    link->setHovered(true);
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
    link->setHovered(false);
    EXPECT_FALSE(link->font().underline());
    EXPECT_TRUE(link->font().bold());
    emit link->clicked(link->url());
    EXPECT_EQ(dialogs.urls.size(), 1);
}

TEST_F(MainWindowTest, AnUnreadableFileIsReportedByTheDefaultReport) {
    dialogs.fileAnswers.push_back(QStringLiteral("/nonexistent/run.csv"));
    action("ImportLoadDisplacementFile1")->trigger();
    EXPECT_EQ(dialogs.shown,
              QStringList{"Error: Cannot open file \"/nonexistent/run.csv\". No such file or directory"});
    // The stem is taken from the chosen name even though the file could not be opened, so the
    // state after a failed import already carries the new name.
    EXPECT_EQ(form.workbench().state().DataFileStem, "run");
}

// A file the standard import stops early in, where the record import reads on: the status bar says so.
TEST_F(MainWindowTest, TheStatusBarNamesTheImportThatReadsOn) {
    struct Case {
        const char* text;
        const char* shown;
        const char* note;
    };
    // Each row gives the file's text, the message and the note. The note lists only what the file
    // needs: separator, decimal commas, and header lines where there are two; the row with a
    // single header line does not mention them.
    const Case cases[] = {
        {"Disp,Load\nmm,kN\n0,0\n1.5,10.25\n",
         "Information: This File contains 4 Lines. Only 1 Lines of date have been imported!",
         "Note: File › Import Test Record… reads 2 header lines"},
        // Tab-separated decimal commas alone the standard import reads to the end, in its own way.
        {"Weg\tKraft\nmm\tkN\n0\t0\n1,5\t10,25\n",
         "Information: This File contains 4 Lines. Only 1 Lines of date have been imported!",
         "Note: File › Import Test Record… reads decimal commas and 2 header lines"},
        {"Weg;Kraft\n0;0\n1,5;10,25\n",
         "Information: This File contains 3 Lines. Only 1 Lines of date have been imported!",
         "Note: File › Import Test Record… reads semicolons and decimal commas"},
        {"Weg;Kraft\nmm;kN\n0;0\n1,5;10,25\n",
         "Information: This File contains 4 Lines. Only 1 Lines of date have been imported!",
         "Note: File › Import Test Record… reads semicolons, decimal commas and 2 header lines"},
    };
    auto* hint = control<QLabel>("rzfldsts4");
    for (const Case& c : cases) {
        const QString path = temporary.filePath(QStringLiteral("lab.csv"));
        QFile file(path);
        // The same path serves every row, and Truncate drops the former row's text, so a shorter
        // file cannot end in leftovers of a longer one.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        // Closing writes the buffered text to disk; the import opens the file by its path and
        // would otherwise find it empty.
        file.close();
        dialogs.shown.clear();
        dialogs.fileAnswers.push_back(path);
        action("ImportLoadDisplacementFile1")->trigger();
        EXPECT_EQ(dialogs.shown.join('\n').toStdString(), c.shown) << c.text;
        EXPECT_TRUE(hint->isVisible()) << c.text;
        // The note contains a character outside ASCII and is compared as UTF-8 bytes, so this
        // source has to be compiled as UTF-8.
        EXPECT_EQ(hint->text().toStdString(), c.note) << c.text;
    }
    importExample(); // read to its end: no note
    EXPECT_FALSE(hint->isVisible());
}

TEST_F(MainWindowTest, ZoomAndBackToTheWholeCurve) {
    importExample();
    CurveChart* chart = form.chart();
    const QRectF whole = chart->visibleValues();
    // The rectangle is in chart values, displacement by load, not in pixels. Each side moves
    // outwards to a round tick: 1.05 to 1, 2.95 to 3, 5.1 to 4 and 14.9 to 16.
    chart->zoomTo(QRectF(QPointF(1.05, 5.1), QPointF(2.95, 14.9)));
    EXPECT_TRUE(chart->zoomed());
    EXPECT_EQ(chart->visibleValues(), QRectF(QPointF(1, 4), QPointF(3, 16))); // widened to round ticks
    control<QRadioButton>("rb1")->click(); // another construction keeps the zoomed view
    EXPECT_EQ(chart->visibleValues(), QRectF(QPointF(1, 4), QPointF(3, 16)));
    chart->showWholeCurve();
    EXPECT_EQ(chart->visibleValues(), whole);
    EXPECT_LT(whole.left(), 0); // room for the markers at the ends
    // In this rectangle y grows with the load, so bottom() is the largest load shown; it lies
    // above the peak of 20 to leave space for its marker.
    EXPECT_GT(whole.bottom(), 20);
}

TEST_F(MainWindowTest, AFailureOfNoKnownKindIsReportedAndTheWindowGoesOn) {
    importExample();
    calculate();
    const QString peak = text(Field::MaxLoad);
    // The exception starts inside the file dialog call of a menu action. It must be caught on the
    // window's side and turned into a message, once for the import and once for the export.
    dialogs.onFileDialog = [] { throw std::bad_alloc(); };
    action("ImportLoadDisplacementFile1")->trigger();
    action("ExportYieldingPointTextFiles1")->trigger();
    EXPECT_EQ(dialogs.shown, (QStringList{"Error: Out of memory", "Error: Out of memory"}));
    EXPECT_EQ(text(Field::MaxLoad), peak); // the data are intact
    // Without this the hook would go on throwing, and the import below could not show that the
    // window still works.
    dialogs.onFileDialog = nullptr;
    dialogs.shown.clear();
    importExample();
    calculate();
    EXPECT_EQ(text(Field::MeanDuctility), QStringLiteral("2.1495"));
}

TEST_F(MainWindowTest, AZoomedViewSurvivesCalculateAndMessagesButNotANewCurve) {
    importExample();
    CurveChart* chart = form.chart();
    // These limits already lie on round ticks, so zooming does not widen them and the same
    // rectangle can be compared afterwards.
    const QRectF zoomed(QPointF(1, 4), QPointF(3, 16));
    chart->zoomTo(zoomed);
    calculate();
    EXPECT_EQ(chart->visibleValues(), zoomed);
    form.edit(Field::LoadReductionFactor)->setText(QStringLiteral("2")); // a failed check and its message
    calculate();
    EXPECT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(chart->visibleValues(), zoomed);
    // It is the same file again, yet any completed import counts as a new curve and returns to the
    // whole view.
    importExample();
    EXPECT_FALSE(chart->zoomed());
}

TEST_F(MainWindowTest, TheWindowOpensInTheMiddleOfTheScreen) {
    const QRect screen = form.screen()->availableGeometry();
    const QPoint offset = form.frameGeometry().center() - screen.center();
    // Compares the centre of the window with its frame to that of the usable screen area. Two
    // pixels in total are allowed, as halving odd sizes rounds.
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << ", " << offset.y();
}

} // namespace
} // namespace quarvex

namespace {

// Each test starts as a first run: nothing a former test left in the settings.
class EmptySettingsForEachTest : public ::testing::EmptyTestEventListener {
    // GoogleTest calls this before it constructs the fixture, so the window, which reads the
    // legend choice while being built, already finds the settings empty.
    void OnTestStart(const ::testing::TestInfo&) override { quarvex::openSettings()->clear(); }
};

} // namespace

// Tests register themselves during static initialization, so those defined below this function run
// as well.
int main(int argc, char** argv) {
    // QApplication loads its platform plugin while being constructed, so the variable has to be
    // set before that; it lets the tests run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quarvex"));
    QCoreApplication::setApplicationName(QStringLiteral("Quarvex"));
    // The user's own settings stay untouched.
    QStandardPaths::setTestModeEnabled(true);
    // Lives until main returns, thus through the whole run, and deletes its folder on the way out.
    const QTemporaryDir settingsFolder;
    // Redirects both formats before any settings object is created, because QSettings::setPath
    // does not affect existing ones.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    ::testing::InitGoogleTest(&argc, argv);
    // The listeners take ownership.
    ::testing::UnitTest::GetInstance()->listeners().Append(new EmptySettingsForEachTest);
    return RUN_ALL_TESTS();
}

namespace quarvex {
namespace {

// A value that is not physical stays in its field, marked: a warning look, the note in its tooltip, the
// first note in the status bar. A sound curve calculated next takes it all back.
TEST_F(MainWindowTest, AFieldWithANoteLooksLikeAWarning) {
    const QString path = temporary.filePath(QStringLiteral("cut.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("d,l\n0,0.1\n1,0.3\n2,1\n3,5\n4,4.9\n"); // cut short on its way up
    file.close();
    dialogs.fileAnswers.push_back(path);
    action("ImportLoadDisplacementFile1")->trigger();
    calculate();
    // The status bar note rounds to two decimals and uses a typographic minus, while the field
    // below shows the same value as -803.57143 with a plain hyphen; the two texts cannot be
    // compared directly.
    const QString outside = QString::fromUtf8("Note: the geometric graphic method's yield point (Dy = −803.57) lies "
                                              "outside the curve: the curve ends before the stiffness line reaches "
                                              "the peak load");
    auto* hint = control<QLabel>("rzfldsts4");
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), outside);
    // A field that was never marked has no such property; Qt then returns an invalid variant,
    // which reads as false.
    const auto noted = [&](Field id) { return form.edit(id)->property("noted").toBool(); };
    for (const Field id :
         {Field::GeometricYieldLoad, Field::GeometricYieldDisplacement, Field::GeometricDuctility,
          Field::EnergyYieldDisplacement, Field::UltimateDisplacement, Field::MeanYieldLoad, Field::ParkDuctility}) {
        EXPECT_TRUE(noted(id)) << editName(id);
        EXPECT_FALSE(form.edit(id)->styleSheet().isEmpty()) << editName(id);
    }
    // Marking goes field by field, not by method: the Park yield load stays plain although the
    // Park ductility is noted.
    for (const Field id : {Field::MaxLoad, Field::MaxDisplacement, Field::InitialStiffness, Field::ParkYieldLoad}) {
        EXPECT_FALSE(noted(id)) << editName(id);
        EXPECT_TRUE(form.edit(id)->styleSheet().isEmpty()) << editName(id);
    }
    // The note comes first in the tooltip and a line break separates it from the text that
    // follows.
    EXPECT_TRUE(form.edit(Field::GeometricYieldDisplacement)->toolTip().startsWith(outside + "\n"));
    // The value itself is what the method gives.
    EXPECT_EQ(text(Field::GeometricYieldDisplacement), QString::fromUtf8("-803.57143"));

    importExample();
    // The import alone already removes the mark, before anything is calculated, so an old note
    // never stands beside a new curve.
    EXPECT_FALSE(noted(Field::GeometricYieldDisplacement));
    calculate();
    for (const Field id : kResultFields)
        EXPECT_FALSE(noted(id)) << editName(id);
    EXPECT_FALSE(hint->isVisible());
    EXPECT_FALSE(form.edit(Field::GeometricYieldDisplacement)->toolTip().contains("Note:"));
}

} // namespace
} // namespace quarvex
