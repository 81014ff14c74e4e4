#pragma once

#include "shell/dialogs.h"

#include <QDialog>
#include <QPrinter>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace quarvex::testing_support {

// Answers every dialog from a script and records what was asked, so that no test ever blocks.
class ScriptedDialogs : public Dialogs {
public:
    void message(QWidget*, MessageType type, const QString& text) override {
        shown << (type == MessageType::Information ? QStringLiteral("Information: ") : QStringLiteral("Warning: ")) +
                     text;
    }
    void messageBox(QWidget*, const QString& text, const QString& caption, int) override {
        shown << QStringLiteral("Box: ") + caption + QStringLiteral(": ") + text;
    }
    bool confirm(QWidget*, const QString& text, const QString& caption, const QString& yes) override {
        shown << QStringLiteral("Confirm: ") + caption + QStringLiteral(": ") + text + QStringLiteral(" [") + yes +
                     QStringLiteral("]");
        return confirms;
    }
    void exceptionReport(QWidget*, const QString& message) override { shown << QStringLiteral("Error: ") + message; }
    std::optional<QString> openFileName(QWidget*, const FileDialogSpec& spec) override { return answer(spec); }
    std::optional<QString> saveFileName(QWidget*, const FileDialogSpec& spec) override { return answer(spec); }
    // An answer of several files is one text, its names separated by line breaks.
    QStringList openFileNames(QWidget*, const FileDialogSpec& spec) override {
        const auto names = answer(spec);
        return names ? names->split(QLatin1Char('\n')) : QStringList();
    }
    void runModal(QDialog& dialog) override {
        modals << dialog.objectName();
        if (onModal)
            onModal(dialog);
    }
    // A PDF-file printer writing to printTo; none cancels the print dialog.
    bool choosePrinter(QWidget*, QPrinter& printer) override {
        printDialogs += 1;
        if (!printTo)
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*printTo);
        return true;
    }
    bool openUrl(QWidget*, const QString& url) override {
        urls << url;
        return desktopOpens;
    }
    bool openFile(QWidget*, const QString& path) override {
        openedFiles << path;
        return desktopOpens;
    }

    QStringList shown;
    QStringList modals;
    QStringList urls;
    QStringList openedFiles;
    bool desktopOpens = true; // false: the desktop has no program for a file or an address
    bool confirms = false;    // the answer to every question: true chooses its yes button
    std::vector<FileDialogSpec> fileDialogs;
    std::deque<std::optional<QString>> fileAnswers; // nothing: the dialog is cancelled
    std::function<void(QDialog&)> onModal;
    std::function<void()> onFileDialog; // runs before a file dialog answers; may throw
    std::optional<QString> printTo;
    int printDialogs = 0;

private:
    std::optional<QString> answer(const FileDialogSpec& spec) {
        fileDialogs.push_back(spec);
        if (onFileDialog)
            onFileDialog();
        if (fileAnswers.empty())
            return std::nullopt;
        auto next = fileAnswers.front();
        fileAnswers.pop_front();
        return next;
    }
};

} // namespace quarvex::testing_support
