#pragma once

#include <QChart>
#include <QChartView>

#include <memory>

namespace quarvex {

// Gives the view our chart in place of the one it made for itself. The view lets go of its own chart
// without freeing it, so it is freed here; setting the chart (rather than making the view with it) also
// lays the chart out at once, before the view is first shown.
inline void replaceChart(QChartView& view, QChart* chart) {
    const std::unique_ptr<QChart> own(view.chart());
    view.setChart(chart);
}

} // namespace quarvex
