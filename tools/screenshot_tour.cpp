// Shows the window after Calculate on the example, the yield definitions with the EN 12512 row selected,
// the export options, a message box, both information boxes, the test-record dialog on a cyclic record
// and the window after importing its envelope, and a series of the three real records, one at a time,
// and takes a screenshot of the screen for
// each: run it under Xvfb (make screenshots).
#include "shell/about_box.h"
#include "shell/cycles_window.h"
#include "shell/donation_box.h"
#include "shell/manual_window.h"
#include "shell/series_window.h"
#include "shell/tform1.h"
#include "shell/yield_definitions_window.h"
#include "tour_support.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

#include <functional>
#include <optional>

namespace {

// Answers every box at once, so that the tour never waits for a click.
class AnsweringDialogs : public tour::PrintingDialogs {
public:
    std::optional<QString> openFileName(QWidget*, const quarvex::FileDialogSpec&) override { return fileToOpen; }
    QStringList openFileNames(QWidget*, const quarvex::FileDialogSpec&) override { return filesToOpen; }
    void runModal(QDialog& dialog) override {
        if (onModal)
            onModal(dialog);
    }
    bool openUrl(QWidget*, const QString&) override { return true; }
    bool openFile(QWidget*, const QString&) override { return true; }

    std::optional<QString> fileToOpen;
    QStringList filesToOpen;
    std::function<void(QDialog&)> onModal;
};

void shoot(QWidget& widget, const QString& path) {
    widget.show();
    widget.raise();
    widget.activateWindow();
    tour::saveScreen(path, widget.frameGeometry().adjusted(-8, -8, 8, 8));
    widget.hide();
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const tour::FirstRun firstRun;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(".");
    const QString example = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("examples/worked-example.csv");
    const QString record = argc > 3 ? QString::fromLocal8Bit(argv[3])
                                    : QStringLiteral("tests/fixtures/real/spc1_clt_connection_cyclic.csv");

    AnsweringDialogs dialogs;
    quarvex::TForm1 form(dialogs);
    form.move(40, 20);
    form.show();
    form.importAtStart(example, true);
    tour::settle();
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
    tour::settle();
    // Without a window manager nothing activates the window; F1 asks the active one for its focus.
    QApplication::setActiveWindow(definitions);
    definitions->table()->setFocus();
    form.UserManual1Click();
    auto* manual = form.findChild<quarvex::ManualWindow*>();
    manual->move(410, 40);
    tour::settle();
    tour::saveScreen(folder + "/f1-on-eeep-row.png");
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

    // The three real records as a series, each read as its peaks envelope in the record dialog.
    const QString real = QFileInfo(record).absolutePath();
    dialogs.filesToOpen = {real + QStringLiteral("/spc1_clt_connection_cyclic.csv"),
                           real + QStringLiteral("/ts1_shear_cyclic.csv"), real + QStringLiteral("/backbone_data.csv")};
    dialogs.onModal = [&](QDialog& dialog) {
        auto* envelope = dialog.findChild<QComboBox*>(QStringLiteral("envelope"));
        envelope->setCurrentIndex(envelope->findData(static_cast<int>(quarvex::EnvelopeKind::Peaks)));
        dialog.accept();
    };
    form.findChild<QAction*>(QStringLiteral("TestSeries1"))->trigger();
    auto* series = form.findChild<quarvex::SeriesWindow*>();
    series->findChild<QPushButton*>(QStringLiteral("btnAddFiles"))->click();
    series->move(20, 20);
    shoot(*series, folder + "/series.png");
    return 0;
}
