// Shows the window after Calculate on the example, the yield definitions with the EN 12512 row selected,
// the export options, a message box, both information boxes, the test-record dialog on a cyclic record
// and the window after importing its envelope, one at a time, and takes a screenshot of the screen for
// each: run it under Xvfb (make screenshots).
#include "graph/program_font.h"
#include "shell/about_box.h"
#include "shell/cycles_window.h"
#include "shell/donation_box.h"
#include "shell/manual_window.h"
#include "shell/qt_dialogs.h"
#include "shell/tform1.h"
#include "shell/yield_definitions_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <iostream>
#include <optional>

namespace {

// Answers every box at once, so that the tour never waits for a click.
class AnsweringDialogs : public quarvex::QtDialogs {
public:
    std::optional<QString> openFileName(QWidget*, const quarvex::FileDialogSpec&) override { return fileToOpen; }
    void message(QWidget*, quarvex::MessageType, const QString& text) override {
        std::cout << "message: " << text.toStdString() << '\n';
    }
    void exceptionReport(QWidget*, const QString& text) override {
        std::cout << "error: " << text.toStdString() << '\n';
    }
    void runModal(QDialog& dialog) override {
        if (onModal)
            onModal(dialog);
    }
    bool openUrl(QWidget*, const QString&) override { return true; }
    bool openFile(QWidget*, const QString&) override { return true; }

    std::optional<QString> fileToOpen;
    std::function<void(QDialog&)> onModal;
};

void settle() {
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(25);
    }
}

void shoot(QWidget& widget, const QString& path) {
    widget.show();
    widget.raise();
    widget.activateWindow();
    settle();
    const QRect frame = widget.frameGeometry().adjusted(-8, -8, 8, 8);
    QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).save(path);
    std::cout << "wrote " << path.toStdString() << '\n';
    widget.hide();
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setFont(quarvex::programFont());
    // The tour shows a first run, whatever the user's own runs left, and leaves their settings alone.
    const QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(".");
    const QString example = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("examples/worked-example.csv");
    const QString record = argc > 3 ? QString::fromLocal8Bit(argv[3])
                                    : QStringLiteral("tests/fixtures/real/spc1_clt_connection_cyclic.csv");

    AnsweringDialogs dialogs;
    quarvex::TForm1 form(dialogs);
    form.move(40, 20);
    form.show();
    form.importAtStart(example, true);
    settle();
    shoot(form, folder + "/main-window.png");
    form.show();

    form.findChild<QAction*>(QStringLiteral("YieldDefinitions1"))->trigger();
    auto* definitions = form.findChild<quarvex::YieldDefinitionsWindow*>();
    definitions->move(20, 20);
    definitions->table()->selectRow(1);
    shoot(*definitions, folder + "/yield-definitions.png");

    // F1 on the EEEP row: the manual opens beside it at the published EEEP's section.
    definitions->show();
    definitions->table()->setCurrentCell(0, 0);
    settle();
    // Without a window manager nothing activates the window; F1 asks the active one for its focus.
    QApplication::setActiveWindow(definitions);
    definitions->table()->setFocus();
    form.UserManual1Click();
    auto* manual = form.findChild<quarvex::ManualWindow*>();
    manual->move(410, 40);
    settle();
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + "/f1-on-eeep-row.png");
    std::cout << "wrote " << (folder + "/f1-on-eeep-row.png").toStdString() << '\n';
    manual->hide();
    definitions->hide();

    dialogs.onModal = [&](QDialog& options) { shoot(options, folder + "/export-options.png"); };
    form.findChild<QAction*>(QStringLiteral("ExcelOptions1"))->trigger();
    dialogs.onModal = nullptr;

    auto message = quarvex::makeMessageBox(&form, quarvex::MessageType::Information,
                                           QStringLiteral("8 Lines of date have been imported!"));
    shoot(*message, folder + "/message-box.png");
    quarvex::TAboutBox about(dialogs, &form);
    shoot(about, folder + "/about-box.png");
    quarvex::TDonationBox donation(dialogs, &form);
    shoot(donation, folder + "/donation-box.png");

    // The record's force comes first, its displacement second; its peaks envelope is analysed.
    dialogs.fileToOpen = record;
    dialogs.onModal = [&](QDialog& dialog) {
        const auto choose = [&](const char* name, int data) {
            auto* box = dialog.findChild<QComboBox*>(QString::fromLatin1(name));
            box->setCurrentIndex(box->findData(data));
        };
        choose("displacementColumn", 2);
        choose("loadColumn", 1);
        choose("envelope", static_cast<int>(quarvex::EnvelopeKind::Peaks));
        dialog.move(40, 20);
        shoot(dialog, folder + "/record-import-dialog.png");
        dialog.accept();
    };
    form.ImportTestRecord1Click();
    form.btn1Click();
    shoot(form, folder + "/main-window-record.png");

    form.findChild<QAction*>(QStringLiteral("Cycles1"))->trigger();
    auto* cycles = form.findChild<quarvex::CyclesWindow*>();
    cycles->move(20, 20);
    shoot(*cycles, folder + "/cycles.png");

    // A workbook whose data stand on its second sheet, chosen in the dialog.
    dialogs.fileToOpen = QFileInfo(record).absolutePath() + QStringLiteral("/../workbooks/second_sheet.xlsx");
    dialogs.onModal = [&](QDialog& dialog) {
        auto* sheet = dialog.findChild<QComboBox*>(QStringLiteral("sheet"));
        sheet->setCurrentIndex(sheet->findText(QStringLiteral("Test 7")));
        dialog.move(40, 20);
        shoot(dialog, folder + "/record-import-workbook.png");
        dialog.reject();
    };
    form.ImportTestRecord1Click();
    return 0;
}
