#pragma once

#include "graph/series_looks.h"

#include <QChartView>
#include <QImage>

#include <array>

class QGraphicsRectItem;
class QValueAxis;
class QXYSeries;

namespace quarvex {

class Workbench;

// The chart of the curve, its peak and ultimate points and the three constructions. It shows the
// workbench's nine series as they are; a series too long for the chart's width is reduced to what its
// pixel columns can show, afresh for every view, while the data stay whole.
//
// Zoom: drag a rectangle to the right and down; drag to the left or up, or double-click, for the whole
// curve again.
class CurveChart : public QChartView {
    Q_OBJECT
public:
    explicit CurveChart(QWidget* parent = nullptr);

    // Shows the workbench's series and their on/off state, over the whole curve. With
    // everyConstruction, all three constructions are drawn whatever the choice.
    void showWorkbench(const Workbench& bench, bool everyConstruction = false);
    // Only the on/off state changed: a zoomed view stays as it is.
    void showVisibility(const Workbench& bench);

    void zoomTo(const QRectF& values);
    void showWholeCurve();
    bool zoomed() const { return zoomed_; }
    QRectF visibleValues() const;

    const QString& titleText() const { return titleText_; }
    QXYSeries* chartSeries(SeriesId id) const { return series_[static_cast<std::size_t>(id)]; }
    QImage picture();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyVisibility(bool everyConstruction);
    void setRange(const QRectF& values);
    void redrawSeries();
    QRectF wholeRange() const;

    const Workbench* bench_ = nullptr;
    std::array<QXYSeries*, kSeriesCount> series_{};
    QValueAxis* axisX_ = nullptr;
    QValueAxis* axisY_ = nullptr;
    QGraphicsRectItem* zoomRectangle_ = nullptr;
    QPointF dragStart_;
    bool dragging_ = false;
    bool zoomed_ = false;
    QString titleText_;
};

} // namespace quarvex
