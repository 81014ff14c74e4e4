#pragma once

#include "workbench/cycle_plots.h"

#include <QChartView>

class QCategoryAxis;

namespace quarvex {

// One of the charts of the cycles: its series as lines through their points or as markers, both axes
// fitted to them, so that the cycles window and the report draw them alike. A long record's thousands of
// cycles are drawn as the pixels they cover, again whenever the chart's size changes.
class CyclePlotChart : public QChartView {
    Q_OBJECT
public:
    explicit CyclePlotChart(QWidget* parent = nullptr);

    // Replaces the series shown; a plot without points keeps its axes around zero.
    void showPlot(const CyclePlotContent& content);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The series' points as they land on the chart's pixels.
    void drawSeries();

    CyclePlotContent content_;
    QCategoryAxis* axisX_ = nullptr;
    QCategoryAxis* axisY_ = nullptr;
};

} // namespace quarvex
