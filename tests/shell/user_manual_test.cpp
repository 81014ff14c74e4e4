/*
 * Holds the bundled manual, the table of topics and the windows against each other, so that a
 * result without an explanation shows up. The first tests read pages from the Qt resources as text
 * and search them for anchors. The window tests run the form with scripted dialogs, then press F1
 * or read tooltips. Both halves meet in the anchor, which is a topic's section, a tag in the page
 * and the fragment of the address the manual window shows.
 */
#include "shell/cycles_window.h"
#include "shell/manual_window.h"
#include "shell/scripted_dialogs.h"
#include "shell/tform1.h"
#include "shell/yield_definitions_window.h"
#include "workbench/manual_topics.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>

namespace quarvex {
namespace {

using testing_support::ScriptedDialogs;

const QString kExample = QStringLiteral(QUARVEX_EXAMPLE);
const QString kCyclicRecord = QStringLiteral(QUARVEX_FIXTURES "/records/repeated_cycles.csv");

// A page that will not open is recorded as a failure and comes back as empty text, so the caller
// can go on.
QString bundled(const QString& name) {
    (void)manualPageUrl(); // registers the bundled pages
    QFile file(QStringLiteral(":/manual/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(file.readAll());
}

// Gives the whole tag rather than the bare name, so a search for energy does not stop at
// cycle-energy. The size is passed because a string_view need not end in a null.
QString anchorTag(std::string_view anchor) {
    return QStringLiteral("<a name=\"%1\"></a>").arg(QString::fromUtf8(anchor.data(), anchor.size()));
}

// The keys of the JSON's tables: every backquoted name in a row's first cell.
QStringList jsonTableKeys(const QString& markdown) {
    QStringList keys;
    const QRegularExpression key(QStringLiteral("`([A-Za-z][A-Za-z0-9]*)`"));
    for (const QString& line : markdown.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QStringLiteral("| `")))
            continue;
        // The line starts with a bar, so field 0 is the empty text before it and field 1 the first
        // cell. Names quoted in later cells, in a description say, are left out.
        const QString firstCell = line.section(QLatin1Char('|'), 1, 1);
        for (auto match = key.globalMatch(firstCell); match.hasNext();)
            keys << match.next().captured(1);
    }
    return keys;
}

TEST(UserManual, EveryResultNamedInTheJsonHasASectionInTheBundledManual) {
    const QString page = bundled(QString::fromUtf8(kManualPage.data(), kManualPage.size()));
    const QStringList keys = jsonTableKeys(bundled(QStringLiteral("json.md")));
    // Three known keys guard the loop below: if the pattern matched nothing, an empty list would
    // pass without a check.
    EXPECT_TRUE(keys.contains(QStringLiteral("GeoDuctility")) && keys.contains(QStringLiteral("eeepAstmE2126")) &&
                keys.contains(QStringLiteral("damping")))
        << keys.join(QLatin1Char(' ')).toStdString();
    for (const QString& key : keys) {
        const ManualTopic* topic = manualTopic(key.toStdString());
        if (topic == nullptr) {
            ADD_FAILURE() << "docs/json.md names '" << key.toStdString()
                          << "', which has no topic in src/workbench/manual_topics.cpp";
            continue;
        }
        EXPECT_TRUE(page.contains(anchorTag(topic->section))) << key.toStdString() << ": " << topic->section;
    }
}

TEST(UserManual, EverySectionStandsInTheBundledPageUnderItsTitle) {
    const QString page = bundled(QString::fromUtf8(kManualPage.data(), kManualPage.size()));
    for (const ManualSection& section : manualSections()) {
        const qsizetype at = page.indexOf(anchorTag(section.anchor));
        // Fatal, because the -1 of a missing anchor would make mid() start at an unrelated place.
        ASSERT_GE(at, 0) << section.anchor;
        // The title follows its anchor, as the heading that F1 scrolls to.
        EXPECT_TRUE(page.mid(at + anchorTag(section.anchor).size()).startsWith(QString::fromUtf8(section.title.data())))
            << section.anchor;
    }
}

TEST(UserManual, EveryLinkAndFigureOfTheBundledPagesIsThere) {
    const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
    for (const QString& name : {QStringLiteral("index.html"), QStringLiteral("command-line.html")}) {
        const QString page = bundled(name);
        for (auto match = reference.globalMatch(page); match.hasNext();) {
            const QString target = match.next().captured(1);
            // index.html#energy splits into a file and an anchor; #energy alone has no file and
            // means the page at hand.
            const QString file = target.section(QLatin1Char('#'), 0, 0);
            const QString anchor = target.section(QLatin1Char('#'), 1);
            // Opening the target is itself the check for a figure or a link without an anchor,
            // since bundled() records a failure when the file is missing.
            const QString holder = file.isEmpty() ? page : bundled(file);
            if (!anchor.isEmpty()) {
                EXPECT_TRUE(holder.contains(anchorTag(anchor.toStdString())))
                    << name.toStdString() << ": " << target.toStdString();
            }
        }
    }
}

class UserManualWindowTest : public ::testing::Test {
public:
    UserManualWindowTest() : form(dialogs) {
        form.show();
        QApplication::setActiveWindow(&form);
    }

    QAction* action(const char* name) { return form.findChild<QAction*>(QString::fromLatin1(name)); }
    void importAndCalculate() {
        dialogs.fileAnswers.push_back(kExample);
        action("ImportLoadDisplacementFile1")->trigger();
        form.findChild<QPushButton*>(QStringLiteral("btn1"))->click();
    }
    void importRecord() {
        // The import dialog is modal, so the click on OK has to be arranged before the action
        // runs. The hook is taken away afterwards, or a later dialog would be accepted unseen.
        dialogs.onModal = [](QDialog& dialog) {
            dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttons"))->button(QDialogButtonBox::Ok)->click();
        };
        dialogs.fileAnswers.push_back(kCyclicRecord);
        action("ImportTestRecord1")->trigger();
        dialogs.onModal = nullptr;
    }
    // F1 pressed on the widget, in its own window.
    QString pressF1(QWidget* widget) {
        // The definitions and the cycles have windows of their own, and a widget takes keyboard
        // focus only in the active window.
        QApplication::setActiveWindow(widget->window());
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_F1);
        auto* manual = form.findChild<ManualWindow*>();
        // The placeholder differs from the empty fragment, so the case that expects the top of the
        // manual still fails if no manual opened.
        return manual == nullptr ? QStringLiteral("(no manual)") : manual->browser()->source().fragment();
    }

    // Declared before form, which is constructed with it and must be destroyed first.
    ScriptedDialogs dialogs;
    TForm1 form;
};

// One place for the focus and the anchor F1 has to open from there; an empty anchor stands for the
// top of the page. The place is given as a function, since its widget exists only once the test
// has built its form.
struct FocusCase {
    const char* what;
    std::function<QWidget*(UserManualWindowTest&)> focus;
    const char* anchor;
};

// WithParamInterface adds the parameter without a second testing::Test base, which the fixture
// already brings.
class F1Test : public UserManualWindowTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(F1Test, OpensTheManualAtTheSectionOfWhatHasTheFocus) {
    QWidget* widget = GetParam().focus(*this);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(pressF1(widget), QString::fromLatin1(GetParam().anchor));
    const auto* manual = form.findChild<ManualWindow*>();
    ASSERT_NE(manual, nullptr);
    EXPECT_TRUE(manual->isVisible());
    EXPECT_EQ(manual->windowTitle(), QStringLiteral("User Manual"));
    EXPECT_TRUE(manual->browser()->toPlainText().contains(QStringLiteral("Which yield point?")));
    // Scrolled there, not only addressed: a page opened before its window showed stays at its top.
    QApplication::processEvents();
    // Both sides are truth values: a named section must have scrolled the page, the empty anchor
    // must have left it at the top.
    EXPECT_EQ(manual->browser()->verticalScrollBar()->value() > 0, *GetParam().anchor != '\0');
    EXPECT_TRUE(dialogs.urls.isEmpty()) << "the manual needs no web page";
}

// Makes a cell current because the row decides the section: in the same table, row 0 leads to eeep
// and row 6 to energy.
QWidget* yieldRow(UserManualWindowTest& test, int row) {
    test.importAndCalculate();
    test.action("YieldDefinitions1")->trigger();
    auto* window = test.form.findChild<YieldDefinitionsWindow*>();
    window->table()->setCurrentCell(row, 0);
    return window->table();
}

INSTANTIATE_TEST_SUITE_P(
    Parts, F1Test,
    testing::Values(
        FocusCase{"energy ductility",
                  [](UserManualWindowTest& t) -> QWidget* { return t.form.edit(Field::EnergyDuctility); }, "energy"},
        FocusCase{"load reduction factor",
                  [](UserManualWindowTest& t) -> QWidget* { return t.form.edit(Field::LoadReductionFactor); },
                  "ultimate"},
        FocusCase{
            "R. Park row",
            [](UserManualWindowTest& t) -> QWidget* { return t.form.findChild<QRadioButton*>(QStringLiteral("rb2")); },
            "park"},
        FocusCase{"EEEP row of the definitions", [](UserManualWindowTest& t) { return yieldRow(t, 0); }, "eeep"},
        FocusCase{"energy method row of the definitions", [](UserManualWindowTest& t) { return yieldRow(t, 6); },
                  "energy"},
        FocusCase{"damping column of the cycles",
                  [](UserManualWindowTest& t) -> QWidget* {
                      t.importRecord();
                      t.action("Cycles1")->trigger();
                      QTableView* table = t.form.findChild<CyclesWindow*>()->table();
                      // Columns count from 0, so this is the tenth.
                      table->setCurrentIndex(table->model()->index(0, 9));
                      return table;
                  },
                  "cycle-energy"},
        FocusCase{
            "the Calculate button",
            [](UserManualWindowTest& t) -> QWidget* { return t.form.findChild<QPushButton*>(QStringLiteral("btn1")); },
            ""}),
    [](const testing::TestParamInfo<FocusCase>& info) {
        // GoogleTest accepts letters, digits and underscores here, so R. Park row becomes
        // R__Park_row. The cast to unsigned char matters because isalnum is undefined for other
        // negative values than EOF.
        std::string name = info.param.what;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(UserManualWindowTest, EveryResultFieldMethodRowDefinitionRowAndCycleColumnExplainsItself) {
    const QString manual = QStringLiteral("\nUser Manual: ");
    // Relies on the values of Field running from 0 to kFieldCount - 1 without a gap, in the order
    // of kFieldNames.
    for (std::size_t i = 0; i < kFieldCount; ++i)
        EXPECT_TRUE(form.edit(static_cast<Field>(i))->toolTip().contains(manual)) << kFieldNames[i];
    for (const char* radio : {"rb1", "rb2", "rb3", "rb4"})
        EXPECT_TRUE(form.findChild<QRadioButton*>(QString::fromLatin1(radio))->toolTip().contains(manual)) << radio;
    // The Part's field texts stay beside the tooltips.
    EXPECT_EQ(form.edit(Field::ParkLoadFactor)->text(), QStringLiteral("0.75"));

    importAndCalculate();
    action("YieldDefinitions1")->trigger();
    QTableWidget* definitions = form.findChild<YieldDefinitionsWindow*>()->table();
    for (int row = 0; row < definitions->rowCount(); ++row)
        EXPECT_TRUE(definitions->item(row, 0)->toolTip().contains(manual)) << row;
    EXPECT_TRUE(
        definitions->item(0, 0)->toolTip().startsWith(QStringLiteral("Elastic–perfectly-plastic on the secant")));

    importRecord();
    action("Cycles1")->trigger();
    const QAbstractItemModel* cycles = form.findChild<CyclesWindow*>()->table()->model();
    // Makes sure that the record gave cycles, so the headers are checked on a filled table.
    ASSERT_GT(cycles->rowCount(), 0);
    for (int column = 0; column < cycles->columnCount(); ++column)
        EXPECT_TRUE(cycles->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString().contains(manual)) << column;
}

} // namespace
} // namespace quarvex
