#pragma once

#include "shell/dialogs.h"

namespace quarvex {

// Opens the address in the desktop's browser; when none opens, a warning gives the address instead.
void openWebPage(Dialogs& dialogs, QWidget* parent, const QString& url);

// Opens the written workbook with the desktop's program; when none opens, a warning gives its path, where
// the user finds it.
void openWorkbook(Dialogs& dialogs, QWidget* parent, const QString& path);

// Starts a program the desktop offers for the file's kind, the desktop's default first, and never this
// program itself, whose entry lists the workbook kinds too; false when none starts.
bool startOtherProgramFor(const QString& path);

} // namespace quarvex
