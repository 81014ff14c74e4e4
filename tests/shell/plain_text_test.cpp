#include "shell/qt_dialogs.h"
#include "shell/record_import_dialog.h"

#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quarvex {
namespace {

// A file name or a line of a file is data: a label shows it as typed, never as markup.
const QString kMarkupName = QStringLiteral("<b>x<b>.csv"); // a file name holds no "/"

TEST(PlainText, MessageBoxesShowTheirTextAsTyped) {
    const QString text = QStringLiteral("Cannot open file \"/data/<b>x</b>.csv\". No such file or directory");
    const std::pair<const char*, std::function<std::unique_ptr<QMessageBox>()>> boxes[] = {
        {"message", [&] { return makeMessageBox(nullptr, MessageType::Warning, text); }},
        {"exception report", [&] { return makeExceptionReport(nullptr, text); }},
        {"plain box", [&] { return makePlainMessageBox(nullptr, text, QStringLiteral("Error"), 64); }},
    };
    for (const auto& [name, make] : boxes) {
        const std::unique_ptr<QMessageBox> box = make();
        EXPECT_EQ(box->textFormat(), Qt::PlainText) << name;
        EXPECT_TRUE(box->text().contains(QStringLiteral("<b>x</b>.csv"))) << name;
    }
}

TEST(PlainText, TheRecordDialogShowsTheFileNameAndItsStopLineAsTyped) {
    QTemporaryDir folder;
    const QString path = folder.filePath(kMarkupName);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Displacement,Load\n0,0\n1,10\n<i>end</i>,--\n2,5\n"); // a stop that data follows is named
    file.close();

    RecordImportDialog dialog(path);
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    const auto shown = [&](const QString& part) -> QLabel* {
        for (QLabel* label : labels)
            if (label->text().contains(part))
                return label;
        return nullptr;
    };
    QLabel* heading = shown(kMarkupName);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->textFormat(), Qt::PlainText);
    QLabel* summary = shown(QStringLiteral("(\"<i>end</i>,--\")"));
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->textFormat(), Qt::PlainText);
}

// A sheet's name starting with a NUL cut the message short where it stood.
TEST(PlainText, MessageBoxesShowControlsInATextAsEscapes) {
    const std::string sheet = std::string("\0secret\r\x1b[2J", 12);
    const QString text =
        QString::fromStdString("The workbook has no sheet \"" + sheet + "\".\nIts sheets are \"Data\"");
    const std::unique_ptr<QMessageBox> box = makeExceptionReport(nullptr, text);
    EXPECT_EQ(box->text().toStdString(),
              "The workbook has no sheet \"\\x00secret\\r\\e[2J\".\nIts sheets are \"Data\"");
}

} // namespace
} // namespace quarvex
