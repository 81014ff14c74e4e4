#pragma once

#include <functional>
#include <string>

class QWidget;

namespace quarvex {

class Dialogs;
class Workbench;

// Asks where to save a window's table as CSV, offering the curve's stem with `nameSuffix` in the save
// folder, and writes `csvText()` there; a failed write is reported, a cancelled dialog writes nothing.
void exportTableCsv(QWidget* parent, Dialogs& dialogs, const Workbench& bench, const std::string& nameSuffix,
                    const std::function<std::string()>& csvText);

} // namespace quarvex
