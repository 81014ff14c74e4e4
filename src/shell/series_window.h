#pragma once

#include "graph/series_chart.h"
#include "workbench/series_workbench.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <stop_token>

class QComboBox;
class QTableWidget;

namespace quarvex {

class Dialogs;

// A test series: its specimens, their results with the statistics beneath, and the chart of their
// envelopes with the mean. It shows what the series workbench holds and forwards every command to it.
class SeriesWindow : public QWidget {
    Q_OBJECT
public:
    SeriesWindow(NumberFormat format, const std::string& programFolder, Dialogs& dialogs, QWidget* parent);

    const SeriesWorkbench& series() const { return series_; }
    QTableWidget* specimenList() const { return specimens_; }
    QTableWidget* resultsTable() const { return results_; }
    QComboBox* directionChoice() const { return direction_; }
    SeriesChart* chart() const { return chart_; }

    // Opened beside the main window, the window takes as much of the room there as its tables and chart can
    // use, so that the chart's labels are not cut short.
    QSize sizeHint() const override;

public slots:
    // "Add Files…": a file the standard import takes as a plain curve is added as such; any other opens
    // the test-record dialog for it, one file after another. Ticking "Use these choices for the remaining
    // N files" takes the choices for every later file laid out alike (see sameLayout); the others still
    // open the dialog.
    void addFiles();
    // The selected specimen read anew through the test-record dialog.
    void editSpecimen();
    void removeSpecimen();
    void copyTable();
    void exportCsv();
    void exportPdf();
    void saveSeries();
    void openSeries();

private:
    // Runs the analysis of specimens off the window's thread, a progress dialog showing when it lasts.
    void analyseInBackground(const std::function<void(std::stop_token)>& analyse);
    // The record dialog on the file, offering its choices for the `remaining` files after it; the choice
    // made, none when cancelled.
    struct RecordAnswer {
        RecordImport choice;
        bool forRemaining = false;
    };
    std::optional<RecordAnswer> askRecord(const std::string& path, const std::optional<RecordImport>& earlier,
                                          std::size_t remaining);
    void showAll();
    void showResults();
    const SeriesGroup* shownGroup() const;
    std::optional<std::size_t> selectedSpecimen() const;
    // Runs a command, reporting what it throws.
    void guarded(const std::function<void()>& command);

    SeriesWorkbench series_;
    Dialogs& dialogs_;
    QString folder_;
    bool showing_ = false; // while the list is filled, its check boxes are no user's changes
    QTableWidget* specimens_ = nullptr;
    QTableWidget* results_ = nullptr;
    QComboBox* direction_ = nullptr;
    SeriesChart* chart_ = nullptr;
};

} // namespace quarvex
