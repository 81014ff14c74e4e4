/*
 * Hands web pages and workbooks to other programs of the desktop. The two open functions work
 * through Dialogs and turn a failure into a warning that still gives the user the address or path.
 * The last function finds the programs itself and starts them in turn until one runs.
 */
#include "shell/desktop_open.h"

#include "platform/desktop_handlers.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>

#include <cstdlib>

namespace quarvex {

namespace {

// The entry the package installs (packaging/org.quarvex.Quarvex.desktop) and the program it starts.
constexpr OwnProgram kOwnProgram{"org.quarvex.Quarvex.desktop", "quarvex"};

} // namespace

void openWebPage(Dialogs& dialogs, QWidget* parent, const QString& url) {
    if (!dialogs.openUrl(parent, url))
        dialogs.message(parent, MessageType::Warning,
                        QStringLiteral("No web browser could be opened. The page is at:\n") + url);
}

void openWorkbook(Dialogs& dialogs, QWidget* parent, const QString& path) {
    if (!dialogs.openFile(parent, path))
        dialogs.message(parent, MessageType::Warning,
                        QStringLiteral("The desktop has no program that opens the workbook. It is saved as:\n") +
                            QDir::toNativeSeparators(path));
}

bool startOtherProgramFor(const QString& path) {
    // The type comes from the file name alone; the content is not read.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    // The main name goes first, then the aliases, since a desktop entry may list the type under
    // any of them.
    std::vector<std::string> types = {type.name().toStdString()};
    for (const QString& alias : type.aliases())
        types.push_back(alias.toStdString());
    const DesktopFolders folders = desktopFolders([](const char* name) { return std::getenv(name); });
    // An absolute path means the same file whatever folder the started program works in.
    const std::string file = QFileInfo(path).absoluteFilePath().toStdString();
    for (const DesktopHandler& handler : desktopHandlers(types, folders, kOwnProgram)) {
        const std::vector<std::string> command = handlerCommand(handler, file);
        QStringList arguments;
        // The first word is the program and the rest are its arguments, so the command must hold
        // at least one word.
        for (auto word = command.begin() + 1; word != command.end(); ++word)
            arguments << QString::fromStdString(*word);
        // The program and its words as they are: no shell reads them.
        if (QProcess::startDetached(QString::fromStdString(command.front()), arguments))
            return true;
    }
    return false;
}

} // namespace quarvex
