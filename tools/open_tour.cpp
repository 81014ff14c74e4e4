// Shows how files and windows open on a 1600×1000 screen: the Save Picture dialog, Cycles… beside a main
// window of 1400×900, and the record dialog that a units-row file, a German header with decimal commas and a
// workbook written by openpyxl open on when named at start, as the desktop entry names them.
// Takes a screenshot of the whole screen for each: run it under Xvfb (make screenshots).
#include "shell/tform1.h"
#include "tour_support.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>

namespace {

// Shows each dialog the window asks for, takes the screen and cancels it, so that the tour never waits.
class ShowingDialogs : public tour::PrintingDialogs {
public:
    std::optional<QString> saveFileName(QWidget* parent, const quarvex::FileDialogSpec& spec) override {
        QFileDialog dialog(parent, spec.title, QDir(spec.folder).filePath(spec.fileName),
                           quarvex::qtNameFilters(spec.filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        tour::saveScreen(shot);
        return std::nullopt;
    }
    void runModal(QDialog& dialog) override {
        dialog.show();
        tour::saveScreen(shot);
        dialog.reject();
    }

    QString shot;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const tour::FirstRun firstRun;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QString fixtures = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("tests/fixtures");
    const QString example = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("examples/worked-example.csv");

    ShowingDialogs dialogs;
    {
        quarvex::TForm1 form(dialogs);
        form.resize(1400, 900);
        form.move(100, 20);
        form.show();
        form.importAtStart(example, true);
        tour::settle();
        dialogs.shot = folder + "/open-save-picture.png";
        form.findChild<QAction*>(QStringLiteral("SavePicture1"))->trigger();
        form.findChild<QAction*>(QStringLiteral("Cycles1"))->trigger();
        tour::saveScreen(folder + "/open-cycles-1400x900.png");
    }
    for (const auto& [file, shot] : {std::pair{fixtures + "/records/units_row.csv", "/open-units-row.png"},
                                     std::pair{fixtures + "/records/zeit_weg_kraft.csv", "/open-german-header.png"},
                                     std::pair{fixtures + "/workbooks/writer_openpyxl.xlsx", "/open-workbook.png"}}) {
        quarvex::TForm1 form(dialogs);
        form.move(100, 20);
        form.show();
        dialogs.shot = folder + QString::fromLatin1(shot);
        form.importAtStart(file, false);
        tour::settle();
    }
    return 0;
}
