#pragma once

#include "export/excel_export_options.h"
#include "workbench/workbench.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QSettings;

namespace quarvex {

// A file as it was imported: a test record keeps the options it was read with.
struct RecentFile {
    std::string path;
    std::optional<RecordImport> record;
};

inline constexpr std::size_t kRecentFileCount = 8;

// What the window keeps from one run to the next. Each part is absent until a run stored it, so that a
// first run starts as a new window does.
struct RememberedState {
    std::optional<DialogFolders> folders;
    QByteArray geometry; // as QWidget::saveGeometry gives it; empty: none stored
    std::optional<ExcelExportOptions> excel;
    std::optional<RecordImport> lastRecord; // the record dialog's last choices
    std::vector<RecentFile> recent;         // newest first
    // What was out of range and fell back to its default (see option_ranges.h), one note each.
    std::vector<std::string> notes;
};

// The settings the window uses: organisation and application "Quarvex", whatever the application's names.
std::unique_ptr<QSettings> openSettings();

// Whether the chart shows its legend, in the window and in every picture; kept beside the remembered state.
inline const QString kLegendSetting = QStringLiteral("View/Legend");

RememberedState readRemembered(QSettings& settings);
// Writes every part, those absent removed; other keys stay as they are.
void writeRemembered(QSettings& settings, const RememberedState& state);

// The list with the file put first, an older entry for the same path dropped, and no more than
// kRecentFileCount entries.
std::vector<RecentFile> withRecentFile(std::vector<RecentFile> recent, RecentFile file);

} // namespace quarvex
