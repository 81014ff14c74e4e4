#pragma once

#include "graph/chart_content.h"
#include "graph/series_looks.h"

#include <QChartView>
#include <QImage>

#include <array>

class QGraphicsRectItem;
class QLegendMarker;
class QCategoryAxis;
class QXYSeries;

namespace quarvex {

class PolylineItem;
struct PixelGrid;

// The chart of the curve, its peak and ultimate points and the three constructions, over the test record
// the curve was taken from. It shows the nine series as they are; a series too long for the chart's
// width is reduced to what its pixels can show, afresh for every view, while the data stay whole.
//
// Zoom: drag a rectangle to the right and down; drag to the left or up, or double-click, for the whole
// curve again.
class CurveChart : public QChartView {
    Q_OBJECT
public:
    explicit CurveChart(QWidget* parent = nullptr);

    // Shows the content: over the whole curve when the curve is new or the view is not zoomed, else in
    // the zoomed view as it is.
    void showContent(ChartContent content);

    void zoomTo(const QRectF& values);
    void showWholeCurve();
    bool zoomed() const { return zoomed_; }
    QRectF visibleValues() const;

    QString titleText() const { return QString::fromStdString(content_.title); }
    QXYSeries* chartSeries(SeriesId id) const { return series_[static_cast<std::size_t>(id)]; }
    QImage picture();
    // The legend beside the plot, off at first. It names the series shown, in their order.
    void showLegend(bool shown);
    bool legendShown() const;
    QStringList legendNames() const; // empty while the legend is off
    // Whether the series is drawn smoothed (antialiased): every series but a line too dense to show it.
    bool drawnSmooth(SeriesId id) const;
    // The backdrop's points as drawn in the present view, and whether they are smoothed.
    qsizetype backdropPointsDrawn() const;
    bool backdropDrawnSmooth() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyVisibility();
    QLegendMarker* legendMarker(std::size_t index) const;
    void setRange(const QRectF& values);
    void redrawSeries();
    void redrawBackdrop(QRectF plotArea, const PixelGrid& grid);
    QRectF wholeRange() const;

    ChartContent content_;
    // Per series whether its points run in X order: those that do not (a test record taken as it is)
    // are reduced as a polyline.
    std::array<bool, kSeriesCount> sortedByX_{};
    std::array<QXYSeries*, kSeriesCount> series_{};
    std::array<PolylineItem*, kSeriesCount> denseLines_{}; // drawn in place of a line series when dense
    PolylineItem* backdrop_ = nullptr;
    QCategoryAxis* axisX_ = nullptr;
    QCategoryAxis* axisY_ = nullptr;
    QGraphicsRectItem* zoomRectangle_ = nullptr;
    QPointF dragStart_;
    bool dragging_ = false;
    bool zoomed_ = false;
};

} // namespace quarvex
