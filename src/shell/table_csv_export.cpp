/*
 * Asks for a path and writes a table's CSV text there. The text is built only after a path was
 * chosen, so cancelling costs nothing.
 */
#include "shell/table_csv_export.h"

#include "platform/errors.h"
#include "platform/file_writing.h"
#include "shell/dialogs.h"
#include "workbench/workbench.h"

namespace quarvex {

void exportTableCsv(QWidget* parent, Dialogs& dialogs, const Workbench& bench, const std::string& nameSuffix,
                    const std::function<std::string()>& csvText) {
    const std::string name = bench.state().DataFileStem + nameSuffix;
    const auto path =
        dialogs.saveFileName(parent, {QStringLiteral("Export CSV"), QStringLiteral("CSV files (*.csv)|*.CSV"),
                                      QString::fromStdString(bench.folders().save), QString::fromStdString(name)});
    if (!path)
        return;
    try {
        writeWholeFile(path->toStdString(), csvText());
    } catch (const Exception& error) {
        // Catches failures of csvText() as well as of the writing, since both run inside the try.
        dialogs.exceptionReport(parent, QString::fromStdString(error.message()));
    }
}

} // namespace quarvex
