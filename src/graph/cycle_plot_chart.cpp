#include "graph/cycle_plot_chart.h"
#include "graph/qt_text.h"
#include "graph/value_axes.h"

#include <QCategoryAxis>
#include <QChart>
#include <QLineSeries>
#include <QScatterSeries>

#include <algorithm>

namespace quarvex {

namespace {

// The axis's range over the series' points, a unit around a single value.
void fitAxis(QCategoryAxis& axis, const std::string& title, const std::vector<CyclePlotSeries>& series,
             bool horizontal) {
    double low = 0.0;
    double high = 0.0;
    bool any = false;
    for (const CyclePlotSeries& s : series) {
        for (const Point& p : s.points) {
            const double value = horizontal ? p.x : p.y;
            low = any ? std::min(low, value) : value;
            high = any ? std::max(high, value) : value;
            any = true;
        }
    }
    if (low == high) {
        low -= 1.0;
        high += 1.0;
    }
    axis.setTitleText(chartText(title));
    // Three of these charts share a window's or a page's width: more labels than six would be elided.
    showRoundRange(axis, low, high, 6);
}

} // namespace

CyclePlotChart::CyclePlotChart(QWidget* parent) : QChartView(parent) {
    axisX_ = new QCategoryAxis(chart());
    axisY_ = new QCategoryAxis(chart());
    for (QCategoryAxis* axis : {axisX_, axisY_})
        axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart()->addAxis(axisX_, Qt::AlignBottom);
    chart()->addAxis(axisY_, Qt::AlignLeft);
    setRenderHint(QPainter::Antialiasing);
}

void CyclePlotChart::showPlot(const CyclePlotContent& content) {
    chart()->removeAllSeries();
    fitAxis(*axisX_, content.xTitle, content.series, true);
    fitAxis(*axisY_, content.yTitle, content.series, false);
    for (const CyclePlotSeries& s : content.series) {
        // Against the amplitude the cycles' order is no order of x, so a line through them would mean nothing.
        QXYSeries* series = nullptr;
        if (s.marks == PlotMarks::Markers) {
            auto* scatter = new QScatterSeries(chart());
            scatter->setMarkerSize(8.0);
            series = scatter;
        } else {
            series = new QLineSeries(chart());
            series->setPointsVisible(true);
        }
        series->setName(chartText(s.name));
        for (const Point& p : s.points)
            series->append(p.x, p.y);
        chart()->addSeries(series);
        series->attachAxis(axisX_);
        series->attachAxis(axisY_);
    }
}

} // namespace quarvex
