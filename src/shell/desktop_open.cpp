#include "shell/desktop_open.h"

#include <QDir>

namespace quarvex {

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

} // namespace quarvex
