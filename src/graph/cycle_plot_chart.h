#pragma once

#include "workbench/cycle_plots.h"

#include <QChartView>

class QCategoryAxis;

namespace quarvex {

// One of the charts of the cycles: its series as lines through their points, both axes fitted to them,
// so that the cycles window and the report draw them alike.
class CyclePlotChart : public QChartView {
    Q_OBJECT
public:
    explicit CyclePlotChart(QWidget* parent = nullptr);

    // Replaces the series shown; a plot without points keeps its axes around zero.
    void showPlot(const CyclePlotContent& content);

private:
    QCategoryAxis* axisX_ = nullptr;
    QCategoryAxis* axisY_ = nullptr;
};

} // namespace quarvex
