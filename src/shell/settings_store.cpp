/*
 * Moves what the main window remembers between a RememberedState and the keys of a QSettings.
 * Reading visits the folders, the geometry, the Excel options, the last record choices and the
 * recent files in turn, handing one list of notes to the helpers that check ranges; writing clears
 * each part and stores it again from the state. The helpers for Excel options and record choices
 * use keys relative to the current group or array entry, so their caller opens it first and closes
 * it afterwards. The recent-file list is reordered separately, without touching the settings.
 */
#include "shell/settings_store.h"

#include "graph/qt_text.h"
#include "workbench/option_ranges.h"

#include <QSettings>

#include <algorithm>
#include <utility>

namespace quarvex {

namespace {

// An enumeration read back only when it names one of its values: a hand-edited file gives the default.
template <typename Enum> Enum enumValue(const QSettings& settings, const QString& key, Enum last, Enum fallback) {
    // `last` has to be the enumeration's highest value, with the values running from 0 without
    // gaps, since only the two bounds are checked. A missing key or text that is no number leaves
    // ok false and gives the fallback, and so do -1 and last + 1. The stored number is the
    // enumerator's own value, so renumbering an enumeration changes what existing settings mean.
    bool ok = false;
    const int value = settings.value(key).toInt(&ok);
    return ok && value >= 0 && value <= static_cast<int>(last) ? static_cast<Enum>(value) : fallback;
}

// The options' texts are narrow bytes, not necessarily UTF-8: they go through unchanged.
void writeBytes(QSettings& settings, const QString& key, const std::string& text) {
    settings.setValue(key, QByteArray::fromStdString(text));
}

// The counterpart of writeBytes; a missing key gives an empty array and so an empty string.
std::string readBytes(const QSettings& settings, const QString& key) {
    return settings.value(key).toByteArray().toStdString();
}

// Parts the layout leaves unset are skipped, not removed, so the group or array entry has to be
// empty beforehand; writeRemembered sees to that by removing the whole group first. A key left
// from an earlier import would otherwise be read back as if it had been chosen.
void writeRecordImport(QSettings& settings, const RecordImport& import) {
    const RecordFileLayout& layout = import.layout;
    if (layout.columns) {
        settings.setValue(QStringLiteral("DisplacementColumn"), layout.columns->displacement);
        settings.setValue(QStringLiteral("LoadColumn"), layout.columns->load);
    }
    // The cast picks one QVariant constructor: where std::size_t is unsigned long, none matches it
    // exactly and the call would be ambiguous.
    if (layout.headerLines)
        settings.setValue(QStringLiteral("HeaderLines"), static_cast<qulonglong>(*layout.headerLines));
    settings.setValue(QStringLiteral("Separator"), static_cast<int>(layout.separator));
    settings.setValue(QStringLiteral("Decimal"), static_cast<int>(layout.decimal));
    if (layout.units) {
        settings.setValue(QStringLiteral("DisplacementUnit"), qs(layout.units->displacement));
        settings.setValue(QStringLiteral("LoadUnit"), qs(layout.units->load));
    }
    if (!layout.sheet.empty())
        settings.setValue(QStringLiteral("Sheet"), qs(layout.sheet));
    settings.setValue(QStringLiteral("Envelope"), static_cast<int>(import.envelope));
    settings.setValue(QStringLiteral("Direction"), static_cast<int>(import.direction));
    settings.setValue(QStringLiteral("ReversalTolerance"), import.phases.reversalTolerance);
    settings.setValue(QStringLiteral("PhaseGrowth"), import.phases.phaseGrowth);
}

// Whether a key exists decides whether an optional part comes back: the columns need both keys,
// while a single unit key is enough and leaves the other unit empty. It reads relative to the
// current position, so it serves the RecordImport group and each recent file alike.
RecordImport readRecordImport(const QSettings& settings, std::vector<std::string>& notes) {
    RecordImport import;
    RecordFileLayout& layout = import.layout;
    if (settings.contains(QStringLiteral("DisplacementColumn")) && settings.contains(QStringLiteral("LoadColumn")))
        layout.columns = RecordColumns{settings.value(QStringLiteral("DisplacementColumn")).toInt(),
                                       settings.value(QStringLiteral("LoadColumn")).toInt()};
    if (settings.contains(QStringLiteral("HeaderLines")))
        layout.headerLines = settings.value(QStringLiteral("HeaderLines")).toULongLong();
    // The enumerator before the fallback is the highest one accepted; one added after it has to be
    // named here, or its stored value reads back as the fallback.
    layout.separator = enumValue(settings, QStringLiteral("Separator"), FieldSeparator::Blank, FieldSeparator::Auto);
    layout.decimal = enumValue(settings, QStringLiteral("Decimal"), DecimalMark::Comma, DecimalMark::Auto);
    if (settings.contains(QStringLiteral("DisplacementUnit")) || settings.contains(QStringLiteral("LoadUnit")))
        layout.units = RecordUnits{settings.value(QStringLiteral("DisplacementUnit")).toString().toStdString(),
                                   settings.value(QStringLiteral("LoadUnit")).toString().toStdString()};
    layout.sheet = settings.value(QStringLiteral("Sheet")).toString().toStdString();
    import.envelope = enumValue(settings, QStringLiteral("Envelope"), EnvelopeKind::Tips, EnvelopeKind::None);
    import.direction =
        enumValue(settings, QStringLiteral("Direction"), LoadingDirection::Negative, LoadingDirection::Positive);
    // Supplies the values for missing keys, so settings without them behave like a fresh
    // PhaseSettings.
    const PhaseSettings defaults;
    import.phases.reversalTolerance =
        settings.value(QStringLiteral("ReversalTolerance"), defaults.reversalTolerance).toDouble();
    import.phases.phaseGrowth = settings.value(QStringLiteral("PhaseGrowth"), defaults.phaseGrowth).toDouble();
    // Runs last, on the fully assembled import, so that hand-edited numbers are checked before
    // anyone uses them.
    return withinRanges(std::move(import), notes);
}

// Every option but the spreadsheet application, which belongs to one run.
void writeExcelOptions(QSettings& settings, const ExcelExportOptions& options) {
    settings.setValue(QStringLiteral("ChartWidth"), options.ChartWidth);
    settings.setValue(QStringLiteral("ChartHeight"), options.ChartHeight);
    settings.setValue(QStringLiteral("ShowLegend"), options.ShowLegend);
    settings.setValue(QStringLiteral("LegendInLayout"), options.LegendInLayout);
    settings.setValue(QStringLiteral("ShowGraphTitle"), options.ShowGraphTitle);
    writeBytes(settings, QStringLiteral("GraphTitle"), options.GraphTitle);
    settings.setValue(QStringLiteral("ShowAxisLine"), options.ShowAxisLine);
    writeBytes(settings, QStringLiteral("XAxisPosition"), options.XAxisPosition);
    writeBytes(settings, QStringLiteral("YAxisPosition"), options.YAxisPosition);
    settings.setValue(QStringLiteral("ShowAxisTitle"), options.ShowAxisTitle);
    writeBytes(settings, QStringLiteral("XAxisTitle"), options.XAxisTitle);
    writeBytes(settings, QStringLiteral("YAxisTitle"), options.YAxisTitle);
    settings.setValue(QStringLiteral("TickLabelFontSize"), options.TickLabelFontSize);
    settings.setValue(QStringLiteral("AxisTitleFontSize"), options.AxisTitleFontSize);
    settings.setValue(QStringLiteral("LegendFontSize"), options.LegendFontSize);
    settings.setValue(QStringLiteral("ShowPlotAreaLine"), options.ShowPlotAreaLine);
    // Every float converts to double exactly, so narrowing it again in readExcelOptions loses
    // nothing.
    settings.setValue(QStringLiteral("LineWeight"), static_cast<double>(options.LineWeight));
    settings.setValue(QStringLiteral("LineColorMode"), options.LineColorMode);
    settings.setValue(QStringLiteral("MarkerColorMode"), options.MarkerColorMode);
    settings.setValue(QStringLiteral("ShowMarker"), options.ShowMarker);
    settings.setValue(QStringLiteral("MarkerSize"), options.MarkerSize);
    settings.setValue(QStringLiteral("MarkerStyle"), options.MarkerStyle);
    settings.setValue(QStringLiteral("CombinedOutput"), options.CombinedOutput);
}

// Keys have no defaults here: a missing one reads as 0, false or an empty string and replaces the
// value ExcelExportOptions starts with. Hence readRemembered calls this only when the group
// exists, and the result passes through withinRanges. A new option needs a line here and in
// writeExcelOptions, under the same key.
ExcelExportOptions readExcelOptions(const QSettings& settings, std::vector<std::string>& notes) {
    ExcelExportOptions options;
    const auto number = [&](const char* key) { return settings.value(QString::fromLatin1(key)).toInt(); };
    const auto flag = [&](const char* key) { return settings.value(QString::fromLatin1(key)).toBool(); };
    const auto bytes = [&](const char* key) { return readBytes(settings, QString::fromLatin1(key)); };
    options.ChartWidth = number("ChartWidth");
    options.ChartHeight = number("ChartHeight");
    options.ShowLegend = flag("ShowLegend");
    options.LegendInLayout = flag("LegendInLayout");
    options.ShowGraphTitle = flag("ShowGraphTitle");
    options.GraphTitle = bytes("GraphTitle");
    options.ShowAxisLine = flag("ShowAxisLine");
    options.XAxisPosition = bytes("XAxisPosition");
    options.YAxisPosition = bytes("YAxisPosition");
    options.ShowAxisTitle = flag("ShowAxisTitle");
    options.XAxisTitle = bytes("XAxisTitle");
    options.YAxisTitle = bytes("YAxisTitle");
    options.TickLabelFontSize = number("TickLabelFontSize");
    options.AxisTitleFontSize = number("AxisTitleFontSize");
    options.LegendFontSize = number("LegendFontSize");
    options.ShowPlotAreaLine = flag("ShowPlotAreaLine");
    options.LineWeight = settings.value(QStringLiteral("LineWeight")).toFloat();
    options.LineColorMode = number("LineColorMode");
    options.MarkerColorMode = number("MarkerColorMode");
    options.ShowMarker = flag("ShowMarker");
    options.MarkerSize = number("MarkerSize");
    options.MarkerStyle = number("MarkerStyle");
    options.CombinedOutput = number("CombinedOutput");
    return withinRanges(std::move(options), notes);
}

} // namespace

// Each call makes a new object. QSettings stores pending changes when it is destroyed at the
// latest, so a caller only has to let the pointer go.
std::unique_ptr<QSettings> openSettings() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quarvex"),
                                       QStringLiteral("Quarvex"));
}

RememberedState readRemembered(QSettings& settings) {
    RememberedState state;
    // The group's presence decides: without it the folders stay unset, with it a missing key
    // merely gives an empty string for that folder.
    if (settings.childGroups().contains(QStringLiteral("Folders"))) {
        settings.beginGroup(QStringLiteral("Folders"));
        state.folders = DialogFolders{settings.value(QStringLiteral("Open")).toString().toStdString(),
                                      settings.value(QStringLiteral("Save")).toString().toStdString(),
                                      settings.value(QStringLiteral("Picture")).toString().toStdString()};
        settings.endGroup();
    }
    state.geometry = settings.value(QStringLiteral("Window/Geometry")).toByteArray();
    if (settings.childGroups().contains(QStringLiteral("ExcelOptions"))) {
        settings.beginGroup(QStringLiteral("ExcelOptions"));
        state.excel = readExcelOptions(settings, state.notes);
        settings.endGroup();
    }
    if (settings.childGroups().contains(QStringLiteral("RecordImport"))) {
        settings.beginGroup(QStringLiteral("RecordImport"));
        state.lastRecord = readRecordImport(settings, state.notes);
        settings.endGroup();
    }
    // The stored size is capped, so an array of 12 entries yields its first 8, which are the
    // newest.
    const int count = std::min<int>(settings.beginReadArray(QStringLiteral("RecentFiles")), kRecentFileCount);
    for (int index = 0; index < count; ++index) {
        settings.setArrayIndex(index);
        RecentFile file{settings.value(QStringLiteral("Path")).toString().toStdString(), std::nullopt};
        if (settings.value(QStringLiteral("Record")).toBool())
            file.record = readRecordImport(settings, state.notes);
        // An entry without a path is dropped after its record was read, so the list can be shorter
        // than count and notes about that record still remain.
        if (!file.path.empty())
            state.recent.push_back(std::move(file));
    }
    settings.endArray();
    return state;
}

void writeRemembered(QSettings& settings, const RememberedState& state) {
    // Each part is removed before it is written, so an absent part leaves no trace and a present
    // one keeps no key from an earlier run. state.notes is not stored, as it describes a single
    // reading.
    settings.remove(QStringLiteral("Folders"));
    if (state.folders) {
        settings.beginGroup(QStringLiteral("Folders"));
        settings.setValue(QStringLiteral("Open"), qs(state.folders->open));
        settings.setValue(QStringLiteral("Save"), qs(state.folders->save));
        settings.setValue(QStringLiteral("Picture"), qs(state.folders->picture));
        settings.endGroup();
    }
    if (state.geometry.isEmpty())
        settings.remove(QStringLiteral("Window/Geometry"));
    else
        settings.setValue(QStringLiteral("Window/Geometry"), state.geometry);
    settings.remove(QStringLiteral("ExcelOptions"));
    if (state.excel) {
        settings.beginGroup(QStringLiteral("ExcelOptions"));
        writeExcelOptions(settings, *state.excel);
        settings.endGroup();
    }
    settings.remove(QStringLiteral("RecordImport"));
    if (state.lastRecord) {
        settings.beginGroup(QStringLiteral("RecordImport"));
        writeRecordImport(settings, *state.lastRecord);
        settings.endGroup();
    }
    settings.remove(QStringLiteral("RecentFiles"));
    // Giving the size stores it even for an empty list. Entries are numbered from 1 in the keys,
    // so index 0 becomes RecentFiles/1/Path.
    settings.beginWriteArray(QStringLiteral("RecentFiles"), static_cast<int>(state.recent.size()));
    for (std::size_t index = 0; index < state.recent.size(); ++index) {
        settings.setArrayIndex(static_cast<int>(index));
        const RecentFile& file = state.recent[index];
        settings.setValue(QStringLiteral("Path"), qs(file.path));
        settings.setValue(QStringLiteral("Record"), file.record.has_value());
        if (file.record)
            writeRecordImport(settings, *file.record);
    }
    settings.endArray();
}

// Paths are compared as plain text, so two spellings of one file count as two entries. The new
// entry replaces the old one together with its record: a file opened again as a plain curve loses
// its record choices. With 8 entries and a new path the list grows to 9, and the resize drops the
// last, which is the oldest.
std::vector<RecentFile> withRecentFile(std::vector<RecentFile> recent, RecentFile file) {
    std::erase_if(recent, [&](const RecentFile& entry) { return entry.path == file.path; });
    recent.insert(recent.begin(), std::move(file));
    if (recent.size() > kRecentFileCount)
        recent.resize(kRecentFileCount);
    return recent;
}

} // namespace quarvex
