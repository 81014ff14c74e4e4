#pragma once

#include "graph/cycle_plot_chart.h"
#include "workbench/cycle_plots.h"

#include <QWidget>

#include <cstdint>
#include <optional>

class QComboBox;
class QLabel;
class QTableView;

namespace quarvex {

class CycleTableModel;
class Dialogs;
class Workbench;

// The complete cycles of the last test record: their table, one line on the whole record and a chart of
// their energies, stiffness or damping. It shows what the workbench holds and computes nothing; the main
// window refreshes it after every import.
class CyclesWindow : public QWidget {
    Q_OBJECT
public:
    CyclesWindow(const Workbench& bench, Dialogs& dialogs, QWidget* parent);

    QSize sizeHint() const override;

    // Takes the workbench's cycles anew when the curve has changed since.
    void refresh();

    QTableView* table() const { return table_; }
    QLabel* summary() const { return summary_; }
    QComboBox* plotChoice() const { return plotChoice_; }
    CyclePlotChart* chart() const { return chart_; }

public slots:
    // The table as tab-separated text on the clipboard.
    void copyTable();
    // The table as a CSV file, where the save dialog says.
    void exportCsv();

private:
    void showTable();
    void showPlot();

    const Workbench& bench_;
    Dialogs& dialogs_;
    std::optional<std::uint64_t> shownRevision_;
    CycleTableModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* summary_ = nullptr;
    QComboBox* plotChoice_ = nullptr;
    CyclePlotChart* chart_ = nullptr;
};

} // namespace quarvex
