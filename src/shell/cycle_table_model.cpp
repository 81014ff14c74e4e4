/*
 * Serves the workbench's cycles to a Qt view without keeping a copy of the table. A reload fixes
 * the row count and the headings, and each later request for a cell reads the workbench directly.
 * Display texts pass through a cache of one formatted row, while colours, tooltips and manual
 * topics are worked out per request. The workbench must outlive the model.
 */
#include "shell/cycle_table_model.h"

#include "graph/qt_text.h"
#include "shell/manual_help.h"
#include "workbench/manual_topics.h"
#include "workbench/workbench.h"

#include <QApplication>
#include <QPalette>

namespace quarvex {

CycleTableModel::CycleTableModel(const Workbench& bench, QObject* parent)
    : QAbstractTableModel(parent), bench_(bench), topics_(cycleColumnTopicKeys()) {
    reload();
}

// The count, headings and cache change between beginResetModel and endResetModel, so that attached
// views drop their old indexes and ask for everything again. Without a table the model has no rows
// but keeps its headings.
void CycleTableModel::reload() {
    beginResetModel();
    const std::optional<CycleTable>& cycles = bench_.cycles();
    rows_ = cycles ? static_cast<int>(cycles->rows.size()) : 0;
    headings_ = cycleShownHeadings(bench_.units());
    // The cache is keyed by row number alone, so row 5 of the old table would otherwise pass for
    // row 5 of the new one.
    cachedRow_.reset();
    endResetModel();
}

int CycleTableModel::rowCount(const QModelIndex& parent) const {
    // In a flat table the cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : rows_;
}

int CycleTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kShownCycleColumns);
}

const CycleShownCells* CycleTableModel::cellsOf(std::size_t row) const {
    const std::optional<CycleTable>& cycles = bench_.cycles();
    // The workbench may hold a new table before the window reloads; such a row shows nothing meanwhile.
    if (!cycles || row >= cycles->rows.size() || row >= static_cast<std::size_t>(rows_))
        return nullptr;
    // An empty cachedRow_ differs from every row number, so the first request after a reload
    // always formats.
    if (cachedRow_ != row) {
        cachedCells_ = cycleDisplayCells(cycles->rows[row], bench_.numberFormat());
        cachedRow_ = row;
    }
    // The pointer is to the one cached row: asking for another row overwrites what it points at.
    return &cachedCells_;
}

QVariant CycleTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= static_cast<int>(kShownCycleColumns))
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    const auto column = static_cast<std::size_t>(index.column());
    const std::optional<CycleTable>& cycles = bench_.cycles();
    if (!cycles || row >= cycles->rows.size())
        return {};
    const bool resolved = cycles->rows[row].resolved;
    switch (role) {
    case Qt::DisplayRole: {
        const CycleShownCells* cells = cellsOf(row);
        return cells == nullptr ? QVariant() : QVariant(qs((*cells)[column]));
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    case Qt::ForegroundRole:
        // Unresolved cycles are drawn in the palette's disabled text colour; an empty variant
        // leaves the view its default.
        return resolved ? QVariant() : QVariant(QApplication::palette().brush(QPalette::Disabled, QPalette::Text));
    case Qt::ToolTipRole: {
        const std::optional<DampingNote>& note = cycles->rows[row].dampingNote;
        // A note on the damping wins in its own column, even over the tooltip of an unresolved
        // cycle.
        if (column == kShownDampingColumn && note)
            return qs(dampingNoteText(*note));
        return resolved ? manualTopicTooltip(topics_[column]) : qs(kUnresolvedCycleNote);
    }
    case kManualTopicRole:
        return qs(std::string(topics_[column]));
    default:
        return {};
    }
}

QVariant CycleTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and sections out of range go to the base class, which also keeps them from
    // indexing the arrays below.
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(kShownCycleColumns))
        return QAbstractTableModel::headerData(section, orientation, role);
    const auto column = static_cast<std::size_t>(section);
    switch (role) {
    case Qt::DisplayRole:
        return qs(headings_[column]);
    case Qt::ToolTipRole:
        return manualTopicTooltip(topics_[column]);
    case kManualTopicRole:
        return qs(std::string(topics_[column]));
    default:
        return QAbstractTableModel::headerData(section, orientation, role);
    }
}

} // namespace quarvex
