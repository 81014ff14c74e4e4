#pragma once

#include <QGraphicsItem>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

namespace quarvex {

// The test record beneath the chart's series: a thin line in file order, smoothed only while it is sparse
// enough to show it, for the reason a DenseLineItem is not.
class BackdropItem : public QGraphicsItem {
public:
    explicit BackdropItem(QGraphicsItem* parent) : QGraphicsItem(parent) {}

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
