#pragma once

#include "workbench/cycle_table_text.h"

#include <QAbstractTableModel>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace quarvex {

class Workbench;

// The workbench's cycle table as the cycles window shows it. A row is formatted only when the view asks
// for it, that is while it is in view, so a record of a million small cycles opens at once and costs no
// memory beyond the table itself.
class CycleTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    CycleTableModel(const Workbench& bench, QObject* parent);

    // Takes the workbench's cycles anew; the window calls it as soon as they may have changed.
    void reload();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // The row's cells, the last one asked for kept: the view asks for each of its cells in turn.
    const CycleShownCells* cellsOf(std::size_t row) const;

    const Workbench& bench_;
    int rows_ = 0;
    CycleShownCells headings_{};
    std::array<std::string_view, kShownCycleColumns> topics_{};
    mutable std::optional<std::size_t> cachedRow_;
    mutable CycleShownCells cachedCells_{};
};

} // namespace quarvex
