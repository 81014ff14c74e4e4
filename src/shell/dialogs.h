#pragma once

#include "workbench/workbench_view.h"

#include <QString>
#include <QStringList>

#include <optional>

class QDialog;
class QPrinter;
class QWidget;

namespace quarvex {

struct FileDialogSpec {
    QString title;    // empty: the toolkit's own
    QString filter;   // "description|pattern|..." pairs
    QString folder;   // initial folder
    QString fileName; // proposed name
};

// Every modal box, file dialog and the browser go through this, so that tests answer them from a script
// and never block.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // The single-button message box: caption "Information" or "Warning", button "&Yes".
    virtual void message(QWidget* parent, MessageType type, const QString& text) = 0;
    // The platform's plain box: a text, a caption and its flags (buttons and icon).
    virtual void messageBox(QWidget* parent, const QString& text, const QString& caption, int flags) = 0;
    // A question with the buttons `yes` and "Cancel", Cancel the default; true when `yes` was chosen.
    [[nodiscard]] virtual bool confirm(QWidget* parent, const QString& text, const QString& caption,
                                       const QString& yes) = 0;
    // The application's default report of an exception: titled "Quarvex", the message with a full stop.
    virtual void exceptionReport(QWidget* parent, const QString& message) = 0;
    virtual std::optional<QString> openFileName(QWidget* parent, const FileDialogSpec& spec) = 0;
    // Several files at once; none when cancelled.
    virtual QStringList openFileNames(QWidget* parent, const FileDialogSpec& spec) = 0;
    // No overwrite prompt, no default extension: a name typed without one is used as typed.
    virtual std::optional<QString> saveFileName(QWidget* parent, const FileDialogSpec& spec) = 0;
    virtual void runModal(QDialog& dialog) = 0;
    // The print dialog, which sets up the printer; false when it was cancelled.
    [[nodiscard]] virtual bool choosePrinter(QWidget* parent, QPrinter& printer) = 0;
    // Opens a web address in the desktop's browser; false when the desktop could not.
    [[nodiscard]] virtual bool openUrl(QWidget* parent, const QString& url) = 0;
    // Opens a file with a program the desktop offers for its kind, never this program itself; false when none
    // starts.
    [[nodiscard]] virtual bool openFile(QWidget* parent, const QString& path) = 0;
};

} // namespace quarvex
