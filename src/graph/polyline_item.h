#pragma once

#include <QGraphicsItem>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

namespace quarvex {

// A polyline drawn by the chart itself rather than as a series: a line so dense that it fills every pixel
// column of the plot, which is drawn without smoothing (smoothing shows nothing there but costs the most
// of a redraw), and the test record beneath the series, in file order. The chart's other lines and
// markers stay smooth.
class PolylineItem : public QGraphicsItem {
public:
    explicit PolylineItem(QGraphicsItem* parent) : QGraphicsItem(parent) {}

    // The polyline in the parent's coordinates, clipped to the plot area.
    void setLine(QPolygonF line, QRectF plotArea, QPen pen, bool smooth) {
        prepareGeometryChange();
        line_ = std::move(line);
        plotArea_ = plotArea;
        pen_ = std::move(pen);
        smooth_ = smooth;
        update();
    }

    const QPolygonF& line() const { return line_; }
    bool smooth() const { return smooth_; }
    QRectF boundingRect() const override { return plotArea_; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        painter->setRenderHint(QPainter::Antialiasing, smooth_);
        painter->setClipRect(plotArea_);
        painter->setPen(pen_);
        painter->drawPolyline(line_);
    }

private:
    QPolygonF line_;
    QRectF plotArea_;
    QPen pen_;
    bool smooth_ = true;
};

} // namespace quarvex
