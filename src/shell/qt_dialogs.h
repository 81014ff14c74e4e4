/*
 * Declares the desktop's implementation of the Dialogs interface together with functions that
 * build its message boxes. The member functions run a box or dialog and return once the user has
 * answered. The make functions return a box that has not been shown yet, and the caller owns it.
 */
#pragma once

#include "shell/dialogs.h"

#include <memory>

// Only declared here: code that destroys one of the returned pointers must include the full
// QMessageBox.
class QMessageBox;

namespace quarvex {

// The real dialogs of the desktop.
class QtDialogs : public Dialogs {
public:
    void message(QWidget* parent, MessageType type, const QString& text) override;
    void messageBox(QWidget* parent, const QString& text, const QString& caption, int flags) override;
    // True only if the button labelled with yes was pressed.
    bool confirm(QWidget* parent, const QString& text, const QString& caption, const QString& yes) override;
    void exceptionReport(QWidget* parent, const QString& message) override;
    // No value means that the user cancelled.
    std::optional<QString> openFileName(QWidget* parent, const FileDialogSpec& spec) override;
    QStringList openFileNames(QWidget* parent, const FileDialogSpec& spec) override;
    std::optional<QString> saveFileName(QWidget* parent, const FileDialogSpec& spec) override;
    // Returns nothing; the caller asks the dialog itself how it ended.
    void runModal(QDialog& dialog) override;
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;
    bool openUrl(QWidget* parent, const QString& url) override;
    bool openFile(QWidget* parent, const QString& path) override;
};

// The boxes behind message(), exceptionReport() and messageBox(), for showing them without blocking.
std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, MessageType type, const QString& text);
std::unique_ptr<QMessageBox> makeExceptionReport(QWidget* parent, const QString& message);
// The box behind confirm(): its yes button has the accept role, and Cancel is the default.
std::unique_ptr<QMessageBox> makeConfirmation(QWidget* parent, const QString& text, const QString& caption,
                                              const QString& yes);
std::unique_ptr<QMessageBox> makePlainMessageBox(QWidget* parent, const QString& text, const QString& caption,
                                                 int flags);

// The name filters of a file dialog for a "description|pattern" filter.
QString qtNameFilters(const QString& pipeFilter);

} // namespace quarvex
