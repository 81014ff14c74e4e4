/*
 * Implements the program's dialogs with Qt's own boxes, file dialogs and desktop services. The
 * message functions build a box through a make function, run it and drop it, and all those boxes
 * come from plainBox(), which fixes how text is shown. The file dialogs share their options and
 * start path and turn the program's filter text into Qt's form.
 */
#include "shell/qt_dialogs.h"

#include "shell/desktop_open.h"

#include "platform/message_box_sink.h"

#include "platform/errors.h"
#include "platform/file_filter.h"
#include "platform/printable_text.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>

namespace quarvex {

QString qtNameFilters(const QString& pipeFilter) {
    QStringList filters;
    // The filter text is split into single filters first, since Qt expects them joined by two
    // semicolons.
    for (const std::string& filter : nameFiltersFromPipeFilter(pipeFilter.toStdString()))
        filters << QString::fromStdString(filter);
    return filters.join(QStringLiteral(";;"));
}

namespace {

// A message's lines as the terminal shows them: a NUL, a carriage return or a control of text direction in
// a quoted name would cut the line short or turn it around; the line breaks between them stay.
QString printableLines(const QString& text) {
    QStringList lines;
    // Split first, so that printableText() gets one line at a time and never a line break; empty
    // lines are kept.
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines << QString::fromStdString(printableText(line.toStdString()));
    return lines.join(QLatin1Char('\n'));
}

// Messages carry file names and lines of files, which are shown as they are, never read as markup; the
// text can be selected, so that a path in it can be copied.
std::unique_ptr<QMessageBox> plainBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
                                      QMessageBox::StandardButtons buttons, QWidget* parent) {
    // The box has a parent and is also owned by the returned pointer, so the caller must let it go
    // before the parent is destroyed.
    auto box = std::make_unique<QMessageBox>(icon, caption, printableLines(text), buttons, parent);
    box->setTextFormat(Qt::PlainText);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return box;
}

} // namespace

std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, MessageType type, const QString& text) {
    const bool information = type == MessageType::Information;
    auto box = plainBox(information ? QMessageBox::Information : QMessageBox::Warning,
                        information ? QStringLiteral("Information") : QStringLiteral("Warning"), text,
                        QMessageBox::NoButton, parent);
    // No standard button is asked for, so this is the only one, and Qt lets Escape press a box's
    // single button.
    box->addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    return box;
}

// The message is given its closing full stop by withFullStop() before it is shown.
std::unique_ptr<QMessageBox> makeExceptionReport(QWidget* parent, const QString& message) {
    return plainBox(QMessageBox::Critical, QStringLiteral("Quarvex"),
                    QString::fromStdString(withFullStop(message.toStdString())), QMessageBox::Ok, parent);
}

std::unique_ptr<QMessageBox> makeConfirmation(QWidget* parent, const QString& text, const QString& caption,
                                              const QString& yes) {
    auto box = plainBox(QMessageBox::Warning, caption, text, QMessageBox::Cancel, parent);
    box->addButton(yes, QMessageBox::AcceptRole);
    // Enter pressed without thinking therefore cancels; going on takes a deliberate choice of the
    // other button.
    box->setDefaultButton(QMessageBox::Cancel);
    return box;
}

std::unique_ptr<QMessageBox> makePlainMessageBox(QWidget* parent, const QString& text, const QString& caption,
                                                 int flags) {
    // Only the information bit is looked at; without it the box has no icon, whatever else the
    // flags hold.
    const QMessageBox::Icon icon =
        (flags & kMessageBoxIconInformation) != 0 ? QMessageBox::Information : QMessageBox::NoIcon;
    return plainBox(icon, caption, text, QMessageBox::Ok, parent);
}

void QtDialogs::message(QWidget* parent, MessageType type, const QString& text) {
    // exec() blocks until the box is closed, and the temporary pointer deletes it at the end of
    // the statement.
    makeMessageBox(parent, type, text)->exec();
}

void QtDialogs::messageBox(QWidget* parent, const QString& text, const QString& caption, int flags) {
    makePlainMessageBox(parent, text, caption, flags)->exec();
}

bool QtDialogs::confirm(QWidget* parent, const QString& text, const QString& caption, const QString& yes) {
    const std::unique_ptr<QMessageBox> box = makeConfirmation(parent, text, caption, yes);
    box->exec();
    // The confirming button is a custom one without a standard code, so it is told by its role.
    // Cancel has another role, and Escape counts as Cancel, so both give false.
    return box->buttonRole(box->clickedButton()) == QMessageBox::AcceptRole;
}

void QtDialogs::exceptionReport(QWidget* parent, const QString& message) {
    makeExceptionReport(parent, message)->exec();
}

namespace {

QFileDialog::Options fileDialogOptions() {
    // With this option the save dialog returns the path of an existing file without asking, so the
    // question whether to replace it is left to the caller.
    return QFileDialog::DontConfirmOverwrite;
}

QString startPath(const FileDialogSpec& spec) {
    // Folder "/data" and name "a.txt" give "/data/a.txt"; a file name that is already absolute is
    // used as it is.
    return QDir(spec.folder).filePath(spec.fileName);
}

} // namespace

std::optional<QString> QtDialogs::openFileName(QWidget* parent, const FileDialogSpec& spec) {
    const QString path = QFileDialog::getOpenFileName(parent, spec.title, startPath(spec), qtNameFilters(spec.filter),
                                                      nullptr, fileDialogOptions());
    // Qt returns an empty path when the user cancels, which becomes "no value" here.
    return path.isEmpty() ? std::nullopt : std::optional(path);
}

QStringList QtDialogs::openFileNames(QWidget* parent, const FileDialogSpec& spec) {
    // A cancelled dialog gives an empty list, so no optional is needed.
    return QFileDialog::getOpenFileNames(parent, spec.title, startPath(spec), qtNameFilters(spec.filter), nullptr,
                                         fileDialogOptions());
}

std::optional<QString> QtDialogs::saveFileName(QWidget* parent, const FileDialogSpec& spec) {
    const QString path = QFileDialog::getSaveFileName(parent, spec.title, startPath(spec), qtNameFilters(spec.filter),
                                                      nullptr, fileDialogOptions());
    return path.isEmpty() ? std::nullopt : std::optional(path);
}

void QtDialogs::runModal(QDialog& dialog) {
    dialog.exec();
}

bool QtDialogs::choosePrinter(QWidget* parent, QPrinter& printer) {
    // The dialog works on the caller's printer, so the settings accepted in it are there when this
    // returns true.
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool QtDialogs::openUrl(QWidget*, const QString& url) {
    // The desktop opens the address and needs no parent window; false means that it could not be
    // handed over.
    return QDesktopServices::openUrl(QUrl(url));
}

bool QtDialogs::openFile(QWidget*, const QString& path) {
    return startOtherProgramFor(path);
}

} // namespace quarvex
