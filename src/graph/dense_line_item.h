#pragma once

#include <QGraphicsItem>
#include <QPen>
#include <QPolygonF>

namespace quarvex {

// A line so dense that it fills every pixel column of the plot, drawn without smoothing: smoothing shows
// nothing there but costs the most of a redraw. The chart's other lines and markers stay smooth.
class DenseLineItem : public QGraphicsItem {
public:
    explicit DenseLineItem(QGraphicsItem* parent) : QGraphicsItem(parent) {}

    // The polyline in the parent's coordinates, clipped to the plot area.
    void setLine(QPolygonF line, QRectF plotArea, QPen pen) {
        prepareGeometryChange();
        line_ = std::move(line);
        plotArea_ = plotArea;
        pen_ = std::move(pen);
    }

    QRectF boundingRect() const override { return plotArea_; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setClipRect(plotArea_);
        painter->setPen(pen_);
        painter->drawPolyline(line_);
    }

private:
    QPolygonF line_;
    QRectF plotArea_;
    QPen pen_;
};

} // namespace quarvex
