#pragma once

#include "graph/decimation.h"

#include <QGraphicsItem>
#include <QLineF>
#include <QList>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <vector>

namespace quarvex {

// A polyline drawn by the chart itself rather than as a series: a line so dense that it fills every pixel
// column of the plot, which is drawn without smoothing (smoothing shows nothing there but costs the most
// of a redraw), and the test record beneath the series, in file order. The chart's other lines and
// markers stay smooth. Without smoothing, only the distinct segments between whole pixels are drawn: a
// record of a million small cycles runs over the same few segments a million times.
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
        segments_.clear();
        if (!smooth_) {
            std::vector<Point> pixels;
            pixels.reserve(static_cast<std::size_t>(line_.size()));
            for (const QPointF& p : line_)
                pixels.push_back({p.x(), p.y()});
            for (const Segment& s : distinctPixelSegments(pixels))
                segments_.append(QLineF(s.from.x, s.from.y, s.to.x, s.to.y));
        }
        update();
    }

    const QPolygonF& line() const { return line_; }
    bool smooth() const { return smooth_; }
    QRectF boundingRect() const override { return plotArea_; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        painter->setRenderHint(QPainter::Antialiasing, smooth_);
        painter->setClipRect(plotArea_);
        painter->setPen(pen_);
        if (smooth_)
            painter->drawPolyline(line_);
        else
            painter->drawLines(segments_);
    }

private:
    QPolygonF line_;
    QList<QLineF> segments_;
    QRectF plotArea_;
    QPen pen_;
    bool smooth_ = true;
};

} // namespace quarvex
