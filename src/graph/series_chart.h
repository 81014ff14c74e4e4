#pragma once

#include "workbench/series_shown_table.h"

#include <QChartView>

class QValueAxis;

namespace quarvex {

// The envelopes of a series' specimens, one colour each, with their mean drawn thick over its ± sd band
// and a legend, so that the series window and its report draw them alike.
class SeriesChart : public QChartView {
    Q_OBJECT
public:
    explicit SeriesChart(QWidget* parent = nullptr);

    void showSeries(const SeriesChartContent& content);

private:
    QValueAxis* axisX_ = nullptr;
    QValueAxis* axisY_ = nullptr;
};

} // namespace quarvex
