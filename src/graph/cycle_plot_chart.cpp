/*
 * Turns cycle series into Qt chart series with two axes fitted to them. showPlot() stores the
 * content and rebuilds the chart's series in the content's order, still empty; drawSeries() then
 * fills each with the points worth drawing at the present size. A resize repeats only that second
 * step, from the stored content, so reduced points are never reduced again. Chart series and
 * content are matched by position, so their order must stay the same.
 */
#include "graph/cycle_plot_chart.h"
#include "graph/decimation.h"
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
            // The first point replaces the starting zeros, so values from 100 to 200 give that
            // range and not 0 to 200.
            low = any ? std::min(low, value) : value;
            high = any ? std::max(high, value) : value;
            any = true;
        }
    }
    // A single value of 5 becomes 4 to 6, and no points at all become -1 to 1. A range without
    // width could not be drawn on.
    if (low == high) {
        low -= 1.0;
        high += 1.0;
    }
    axis.setTitleText(plainText(title));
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
    content_ = content;
    // This deletes the old series but leaves the two axes in the chart, to be fitted again.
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
        }
        series->setName(plainText(s.name));
        // Qt attaches an axis only to a series the chart already holds, so this comes before
        // attachAxis().
        chart()->addSeries(series);
        series->attachAxis(axisX_);
        series->attachAxis(axisY_);
    }
    drawSeries();
}

void CyclePlotChart::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    drawSeries();
}

void CyclePlotChart::drawSeries() {
    // Up to this many points are all drawn, each cycle's own mark visible.
    constexpr std::size_t kAllDrawn = 5000;
    // The whole widget's size is used, so the cells are at least as fine as the plot's pixels. The
    // lower limit of 1 covers a widget without size.
    const PixelGrid grid{axisX_->min(), axisX_->max(),        axisY_->min(),
                         axisY_->max(), std::max(1, width()), std::max(1, height())};
    const QList<QAbstractSeries*> shown = chart()->series();
    for (qsizetype i = 0; i < shown.size() && i < static_cast<qsizetype>(content_.series.size()); ++i) {
        const CyclePlotSeries& s = content_.series[static_cast<std::size_t>(i)];
        auto* series = static_cast<QXYSeries*>(shown[i]);
        const bool all = s.points.size() <= kAllDrawn;
        // pointsToDraw() searches by x, so a Line series longer than the limit must come sorted by
        // x; markers may come in any order.
        const std::vector<Point> drawn = all ? s.points
                                         : s.marks == PlotMarks::Markers
                                             ? markersToDraw(s.points, grid)
                                             : pointsToDraw(s.points, grid.xFrom, grid.xTo, grid.columns);
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(drawn.size()));
        for (const Point& p : drawn)
            points.append(QPointF(p.x, p.y));
        // Point marks on a reduced line would show a mere selection as if it were every cycle.
        if (s.marks == PlotMarks::Line)
            series->setPointsVisible(all);
        series->replace(points);
    }
}

} // namespace quarvex
