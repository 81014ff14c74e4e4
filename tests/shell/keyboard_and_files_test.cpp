#include "shell/record_import_dialog.h"
#include "shell/scripted_dialogs.h"
#include "shell/settings_store.h"
#include "shell/tform1.h"
#include "support/header_cases.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace quarvex {
namespace {

using testing_support::ScriptedDialogs;

const QString kExample = QStringLiteral(QUARVEX_EXAMPLE);
const QString kCyclicRecord = QStringLiteral(QUARVEX_FIXTURES "/records/repeated_cycles.csv");

template <typename T> T* control(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Answers the record dialog with the tips envelope in the negative direction.
void chooseTipsNegative(QDialog& dialog) {
    auto* envelope = control<QComboBox>(dialog, "envelope");
    envelope->setCurrentIndex(envelope->findData(static_cast<int>(EnvelopeKind::Tips)));
    control<QRadioButton>(dialog, "negativeDirection")->setChecked(true);
    control<QDoubleSpinBox>(dialog, "phaseGrowth")->setValue(12.5);
    control<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok)->click();
}

QStringList menuTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator())
            texts << action->text();
    return texts;
}

class KeyboardAndFilesTest : public ::testing::Test {
protected:
    KeyboardAndFilesTest() : form(dialogs) {
        form.show();
        QApplication::setActiveWindow(&form);
    }

    QAction* action(const char* name) { return control<QAction>(form, name); }
    QMenu* recentMenu() { return control<QMenu>(form, "RecentFiles1"); }
    void importRecord(const QString& path) {
        dialogs.fileAnswers.push_back(path);
        dialogs.onModal = chooseTipsNegative;
        action("ImportTestRecord1")->trigger();
        dialogs.onModal = nullptr;
    }
    void drop(const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &enter);
        dropAccepted = enter.isAccepted();
        if (!dropAccepted)
            return;
        QDropEvent event(QPointF(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &event);
        QCoreApplication::processEvents();
    }

    ScriptedDialogs dialogs;
    TForm1 form;
    QTemporaryDir temporary;
    bool dropAccepted = false;
};

TEST_F(KeyboardAndFilesTest, TheKeysRunTheirCommands) {
    const struct {
        const char* action;
        QKeySequence keys;
    } cases[] = {{"ImportLoadDisplacementFile1", QKeySequence(Qt::CTRL | Qt::Key_O)},
                 {"ImportTestRecord1", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
                 {"ExportYieldingPointTextFiles1", QKeySequence(Qt::CTRL | Qt::Key_S)},
                 {"Print1", QKeySequence(Qt::CTRL | Qt::Key_P)},
                 {"Quit1", QKeySequence(Qt::CTRL | Qt::Key_Q)},
                 {"Calculate1", QKeySequence(Qt::Key_F5)},
                 {"UserManual1", QKeySequence(Qt::Key_F1)}};
    for (const auto& c : cases)
        EXPECT_EQ(action(c.action)->shortcut(), c.keys) << c.action;

    // Pressed in the window, each opens its own file dialog.
    QTest::keySequence(&form, QKeySequence(Qt::CTRL | Qt::Key_O));
    QTest::keySequence(&form, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    ASSERT_EQ(dialogs.fileDialogs.size(), 2U);
    EXPECT_EQ(dialogs.fileDialogs[0].title, "Import Load-Displacement Data");
    EXPECT_EQ(dialogs.fileDialogs[1].title, "Import Test Record");

    dialogs.fileAnswers.push_back(kExample);
    QTest::keySequence(&form, QKeySequence(Qt::CTRL | Qt::Key_O));
    QTest::keyClick(&form, Qt::Key_F5);
    EXPECT_FALSE(form.edit(Field::MeanDuctility)->text().isEmpty());
    QTest::keySequence(&form, QKeySequence(Qt::CTRL | Qt::Key_S));
    ASSERT_EQ(dialogs.fileDialogs.size(), 4U);
    EXPECT_EQ(dialogs.fileDialogs[3].fileName, "worked-example_YieldingPoint.csv");

    QTest::keySequence(&form, QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_FALSE(form.isVisible());
}

TEST_F(KeyboardAndFilesTest, EveryMenuAndItemHasAMnemonicAndKeepsItsText) {
    const std::vector<std::pair<QString, QStringList>> menus = {
        {"&File",
         {"&Import Load-Displacement Data", "Import &Test Record…", "&Export Results", "Export E&xcel", "&Save Picture",
          "Export &PDF Report…", "Pri&nt…", "Test Se&ries…", "&Recent Files", "&Quit"}},
        {"&Options", {"&Excel Options", "&Yield Definitions…", "&Cycles…"}},
        {"&View", {"&Legend"}},
        {"&About", {"&About QVX", "&Donation (捐助)", "&How to use?", "&User Manual", "访问 &quarvex.example.org"}}};
    QStringList shown;
    for (const QAction* menu : form.menuBar()->actions())
        shown << menu->text();
    for (const auto& [title, items] : menus) {
        ASSERT_TRUE(shown.contains(title)) << title.toStdString();
        const QMenu* menu = form.menuBar()->actions()[static_cast<int>(shown.indexOf(title))]->menu();
        EXPECT_EQ(menuTexts(*menu), items) << title.toStdString();
    }
}

TEST_F(KeyboardAndFilesTest, TheMenuBarLooksAsWithoutMnemonicsUntilAltIsHeld) {
    QMenuBar plain;
    plain.setFont(form.menuBar()->font());
    for (const QAction* menu : form.menuBar()->actions())
        plain.addMenu(QString(menu->text()).remove(QLatin1Char('&')));
    plain.resize(form.menuBar()->size());
    plain.show();
    const auto image = [](QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    const auto looksPlain = [&] { return image(*form.menuBar()) == image(plain); };
    EXPECT_TRUE(looksPlain());
    QTest::keyPress(&form, Qt::Key_Alt);
    EXPECT_FALSE(looksPlain());
    QTest::keyRelease(&form, Qt::Key_Alt);
    EXPECT_TRUE(looksPlain());
}

TEST_F(KeyboardAndFilesTest, RecentFilesListNewestFirstAndReopenAsImported) {
    EXPECT_FALSE(recentMenu()->isEnabled());
    importRecord(kCyclicRecord);
    dialogs.fileAnswers.push_back(kExample);
    action("ImportLoadDisplacementFile1")->trigger();
    EXPECT_EQ(menuTexts(*recentMenu()), (QStringList{"&1 " + kExample, "&2 " + kCyclicRecord + " (test record)"}));

    // The record comes back with its envelope and direction, without its dialog.
    dialogs.modals.clear();
    action("RecentFile2")->trigger();
    EXPECT_TRUE(dialogs.modals.isEmpty());
    ASSERT_TRUE(form.workbench().record());
    EXPECT_EQ(form.workbench().record()->import.envelope, EnvelopeKind::Tips);
    EXPECT_EQ(form.workbench().record()->import.direction, LoadingDirection::Negative);
    EXPECT_EQ(form.workbench().record()->import.phases.phaseGrowth, 12.5);
    EXPECT_EQ(menuTexts(*recentMenu()), (QStringList{"&1 " + kCyclicRecord + " (test record)", "&2 " + kExample}));

    // The plain file comes back as a plain import.
    action("RecentFile2")->trigger();
    EXPECT_FALSE(form.workbench().record());
    EXPECT_EQ(form.workbench().state().DataFileStem, "worked-example");
}

TEST_F(KeyboardAndFilesTest, ADroppedFileIsImportedAndACyclicOneOpensTheRecordDialog) {
    drop({QUrl(QStringLiteral("https://example.org/curve.csv"))});
    EXPECT_FALSE(dropAccepted);

    drop({QUrl::fromLocalFile(kExample)});
    ASSERT_TRUE(dropAccepted);
    EXPECT_FALSE(form.workbench().curve().empty());
    EXPECT_TRUE(dialogs.modals.isEmpty());
    EXPECT_TRUE(dialogs.fileDialogs.empty());

    dialogs.onModal = chooseTipsNegative;
    drop({QUrl::fromLocalFile(kCyclicRecord)});
    EXPECT_EQ(dialogs.modals, QStringList{"RecordImportDialog"});
    ASSERT_TRUE(form.workbench().record());
    EXPECT_EQ(form.workbench().record()->import.envelope, EnvelopeKind::Tips);
    EXPECT_EQ(menuTexts(*recentMenu()), (QStringList{"&1 " + kCyclicRecord + " (test record)", "&2 " + kExample}));
}

// The file the record dialog was opened on, as its heading names it.
QString recordDialogFile(QDialog& dialog) {
    const QString lead = QStringLiteral("The first lines of ");
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text().startsWith(lead))
            return label->text().mid(lead.size()).chopped(1);
    return {};
}

TEST_F(KeyboardAndFilesTest, AFileOpenedFromOutsideGoesToTheImportThatReadsIt) {
    enum class Route { Argument, Drop, Recent };
    struct OpenedFile {
        std::string what;
        QString path;
        bool recordDialog;
        std::optional<RecordColumns> columns; // the columns the dialog opens on, where the header names them
    };
    std::vector<OpenedFile> files = {
        {"a units row", QStringLiteral(QUARVEX_FIXTURES "/records/units_row.csv"), true, std::nullopt},
        {"a workbook", QStringLiteral(QUARVEX_FIXTURES "/workbooks/record.xlsx"), true, std::nullopt},
        {"points back and forth through zero", kCyclicRecord, true, std::nullopt},
        {"a plain two-column file", kExample, false, std::nullopt},
    };
    // A header that names its columns elsewhere than fields 1 and 2 opens the dialog on them.
    for (const testing_support::HeaderCase& c : testing_support::kHeaderCases) {
        const QString path = temporary.filePath(QString::fromLatin1(c.name) + QStringLiteral(".csv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(testing_support::headerCaseText(c)));
        files.push_back({c.name, path, c.elsewhere.has_value(), c.elsewhere});
    }
    for (const Route route : {Route::Argument, Route::Drop, Route::Recent}) {
        for (const auto& file : files) {
            const std::string what = file.what + " by route " + std::to_string(static_cast<int>(route));
            if (route == Route::Recent) {
                RememberedState remembered;
                remembered.recent = {{file.path.toStdString(), std::nullopt}};
                writeRemembered(*openSettings(), remembered);
            }
            ScriptedDialogs scripted;
            QString opened;
            std::optional<RecordColumns> shownColumns;
            scripted.onModal = [&](QDialog& dialog) {
                opened = recordDialogFile(dialog);
                shownColumns = static_cast<RecordImportDialog&>(dialog).choice().layout.columns;
                control<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok)->click();
            };
            TForm1 window(scripted);
            window.show();
            switch (route) {
            case Route::Argument:
                window.importAtStart(file.path, false);
                break;
            case Route::Drop: {
                QMimeData data;
                data.setUrls({QUrl::fromLocalFile(file.path)});
                QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(&window, &enter);
                QDropEvent event(QPointF(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(&window, &event);
                break;
            }
            case Route::Recent:
                control<QAction>(window, "RecentFile1")->trigger();
                break;
            }
            QCoreApplication::processEvents();

            EXPECT_EQ(window.workbench().state().DataFilePath, file.path.toStdString()) << what;
            EXPECT_FALSE(window.workbench().curve().empty()) << what;
            if (file.recordDialog) {
                EXPECT_EQ(scripted.modals, QStringList{"RecordImportDialog"}) << what;
                EXPECT_EQ(opened, QFileInfo(file.path).fileName()) << what;
                EXPECT_TRUE(window.workbench().record()) << what;
                if (file.columns) {
                    EXPECT_EQ(shownColumns, file.columns) << what;
                }
                // No message of the standard import came before the dialog.
                EXPECT_FALSE(scripted.shown.join('|').contains("Lines of date")) << what;
            } else {
                EXPECT_TRUE(scripted.modals.isEmpty()) << what;
                EXPECT_FALSE(window.workbench().record()) << what;
                EXPECT_EQ(scripted.shown, QStringList{"Information: 8 Lines of date have been imported!"}) << what;
            }
            window.close();
        }
    }
}

TEST_F(KeyboardAndFilesTest, ANewWindowStartsWhereTheLastOneLeftOff) {
    importRecord(kCyclicRecord);
    const QString pictures = temporary.filePath(QStringLiteral("pictures"));
    ASSERT_TRUE(QDir().mkpath(pictures));
    dialogs.fileAnswers.push_back(pictures + QStringLiteral("/wall.bmp"));
    action("SavePicture1")->trigger();
    form.edit(Field::ParkLoadFactor)->setText(QStringLiteral("0.6"));
    form.move(40, 30);
    form.close();

    ScriptedDialogs nextDialogs;
    TForm1 next(nextDialogs);
    next.show();
    EXPECT_EQ(next.pos(), QPoint(40, 30));
    EXPECT_EQ(next.workbench().folders().open, (pictures + QStringLiteral("/")).toStdString());
    EXPECT_EQ(menuTexts(*control<QMenu>(next, "RecentFiles1")), QStringList{"&1 " + kCyclicRecord + " (test record)"});
    // The three factors start afresh.
    EXPECT_EQ(next.edit(Field::ParkLoadFactor)->text(), "0.75");

    // The record dialog starts with the last choices made in it.
    RecordImport shown;
    nextDialogs.fileAnswers.push_back(kCyclicRecord);
    nextDialogs.onModal = [&](QDialog& dialog) { shown = static_cast<RecordImportDialog&>(dialog).choice(); };
    control<QAction>(next, "ImportTestRecord1")->trigger();
    EXPECT_EQ(shown.envelope, EnvelopeKind::Tips);
    EXPECT_EQ(shown.direction, LoadingDirection::Negative);
    EXPECT_EQ(shown.phases.phaseGrowth, 12.5);
}

} // namespace
} // namespace quarvex
