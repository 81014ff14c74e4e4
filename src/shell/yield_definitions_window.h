#pragma once

#include "graph/construction_chart.h"
#include "workbench/yield_table.h"

#include <QWidget>

#include <vector>

class QLabel;
class QTableWidget;

namespace quarvex {

class Dialogs;
class Workbench;

// The published yield definitions and the main window's three methods side by side for the current
// curve, with the construction of the selected one. It shows what the workbench holds and computes
// nothing; the main window refreshes it after every import and Calculate.
class YieldDefinitionsWindow : public QWidget {
    Q_OBJECT
public:
    YieldDefinitionsWindow(const Workbench& bench, Dialogs& dialogs, QWidget* parent);

    // Takes the workbench's results anew, keeping the selected row.
    void refresh();

    QTableWidget* table() const { return table_; }
    ConstructionChart* chart() const { return chart_; }
    const std::vector<YieldTableRow>& rows() const { return rows_; }

public slots:
    // The table as tab-separated text on the clipboard.
    void copyTable();
    // The table as a CSV file, where the save dialog says.
    void exportCsv();

private:
    // The value columns' headings with the record's units, which each import may change.
    void showHeadings();
    void showRows();
    void showSelectedConstruction();
    ConstructionContent constructionOf(const YieldTableRow& row) const;

    const Workbench& bench_;
    Dialogs& dialogs_;
    std::vector<YieldTableRow> rows_;
    QTableWidget* table_ = nullptr;
    QLabel* ultimate_ = nullptr;
    ConstructionChart* chart_ = nullptr;
};

} // namespace quarvex
