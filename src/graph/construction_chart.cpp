#include "graph/construction_chart.h"
#include "graph/qt_text.h"

#include "graph/replace_chart.h"
#include "graph/value_axes.h"

#include "graph/decimation.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace quarvex {

namespace {

QList<QPointF> toQt(std::span<const Point> points) {
    QList<QPointF> list;
    list.reserve(static_cast<qsizetype>(points.size()));
    for (const Point& p : points)
        list.append(QPointF(p.x, p.y));
    return list;
}

QLineSeries* makeLine(const QString& name, QColor colour, qreal width, Qt::PenStyle style, QObject* parent) {
    auto* line = new QLineSeries(parent);
    line->setName(name);
    QPen pen(colour, width, style);
    pen.setCapStyle(Qt::FlatCap);
    line->setPen(pen);
    return line;
}

QScatterSeries* makeMarkers(const QString& name, QScatterSeries::MarkerShape shape, qreal size, QColor fill,
                            QColor border, QObject* parent) {
    auto* markers = new QScatterSeries(parent);
    markers->setName(name);
    markers->setMarkerShape(shape);
    markers->setMarkerSize(size);
    markers->setColor(fill);
    markers->setBorderColor(border);
    return markers;
}

struct Bounds {
    double minX = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();

    void add(const Point& p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    void add(std::span<const Point> points) {
        for (const Point& p : points)
            add(p);
    }
    bool empty() const { return !(minX <= maxX); }
};

// Room around the data so that markers at the edges are drawn whole. Data that start at zero or above
// keep the axis at zero, where the constructions start; a start below zero by rounding alone (an EN 12512
// first line meeting zero load at the origin) counts as zero.
void widen(double& low, double& high) {
    const double span = high - low;
    const double room = span > 0 ? span * 0.04 : std::max(std::abs(low) * 0.1, 1.0);
    low = low >= -1e-9 * span ? 0.0 : low - room;
    high += room;
}

// The curve's points before `x`, then the point where the curve reaches it: the upper edge of the area
// under the curve up to x, the way the area is summed (segments in index order up to the one that
// straddles x).
struct AreaEdge {
    std::span<const Point> whole; // the points before x
    std::optional<Point> end;     // the curve at x, when x lies within the curve
};

AreaEdge edgeUpTo(std::span<const Point> curve, double x) {
    const auto after = std::ranges::lower_bound(curve, x, {}, &Point::x);
    const auto count = static_cast<std::size_t>(after - curve.begin());
    if (count == 0 || count == curve.size())
        return {curve.first(count), std::nullopt};
    const Point& a = curve[count - 1];
    const Point& b = curve[count];
    const double t = b.x > a.x ? (x - a.x) / (b.x - a.x) : 1.0;
    return {curve.first(count), Point{x, a.y + t * (b.y - a.y)}};
}

} // namespace

ConstructionChart::ConstructionChart(QWidget* parent) : QChartView(parent) {
    auto* chart = new QChart();
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 8, 4));
    QFont legendFont = font();
    legendFont.setPixelSize(10);
    chart->legend()->setFont(legendFont);
    chart->legend()->setAlignment(Qt::AlignBottom);
    QFont titleFont = font();
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    replaceChart(*this, chart);
    setRenderHint(QPainter::Antialiasing, true);

    std::tie(axisX_, axisY_) = addDisplacementForceAxes(chart, QColor(210, 210, 210));

    areaEdge_ = new QLineSeries(chart);
    areaBase_ = new QLineSeries(chart);
    area_ = new QAreaSeries(areaEdge_, areaBase_);
    area_->setName(QStringLiteral("Area up to Du"));
    area_->setPen(Qt::NoPen);
    area_->setBrush(QColor(70, 130, 180, 55));
    chart->addSeries(area_);

    using enum ConstructionPart;
    series_[static_cast<std::size_t>(Curve)] =
        makeLine(QStringLiteral("Curve"), QColor(65, 65, 65), 2, Qt::SolidLine, chart);
    series_[static_cast<std::size_t>(Idealisation)] = makeLine({}, QColor(214, 39, 40), 2, Qt::SolidLine, chart);
    // Drawn over the idealisation, which it may follow (the EN 12512 tangent is its second branch).
    series_[static_cast<std::size_t>(GuideLine)] = makeLine({}, QColor(20, 60, 160), 2, Qt::DashLine, chart);
    series_[static_cast<std::size_t>(LevelPoints)] = makeMarkers(
        QStringLiteral("Load levels"), QScatterSeries::MarkerShapeCircle, 8, Qt::white, QColor(31, 119, 180), chart);
    series_[static_cast<std::size_t>(YieldPoint)] =
        makeMarkers(QStringLiteral("Yield point"), QScatterSeries::MarkerShapeRotatedRectangle, 11, QColor(255, 215, 0),
                    QColor(0, 0, 0), chart);
    for (QXYSeries* series : series_)
        chart->addSeries(series);
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(axisX_);
        series->attachAxis(axisY_);
    }
    // The plot area moves when the axes lay their labels out anew: the reduced curve follows its width.
    connect(chart, &QChart::plotAreaChanged, this, [this] {
        if (isVisible())
            drawCurveAndArea();
    });
    setRange();
}

QString ConstructionChart::titleText() const {
    return plainText(content_.title);
}

void ConstructionChart::showContent(ConstructionContent content) {
    content_ = std::move(content);
    stale_ = true;
    if (isVisible())
        redraw();
}

void ConstructionChart::showEvent(QShowEvent* event) {
    QChartView::showEvent(event);
    if (stale_)
        redraw();
}

void ConstructionChart::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    if (isVisible())
        drawCurveAndArea();
}

void ConstructionChart::redraw() {
    stale_ = false;
    chart()->setTitle(titleText());
    using enum ConstructionPart;
    series(Idealisation)->replace(toQt(content_.idealisation));
    series(Idealisation)->setName(plainText(content_.idealisationName));
    series(GuideLine)->replace(toQt(content_.guideLine));
    series(GuideLine)->setName(plainText(content_.guideName));
    series(LevelPoints)->replace(toQt(content_.levelPoints));
    series(YieldPoint)->replace(content_.yieldPoint ? toQt(std::span(&*content_.yieldPoint, 1)) : QList<QPointF>());
    area_->setVisible(content_.areaUpTo.has_value());
    // A part the construction does not use has no place in the legend.
    for (QXYSeries* part : series_) {
        const bool used = part == series(Curve) ? !content_.curve.empty() : part->count() > 0;
        for (QLegendMarker* marker : chart()->legend()->markers(part))
            marker->setVisible(used);
    }
    for (QLegendMarker* marker : chart()->legend()->markers(area_))
        marker->setVisible(area_->isVisible());
    setRange();
}

void ConstructionChart::setRange() {
    Bounds bounds;
    if (!content_.curve.empty()) {
        // Sorted by displacement: only the loads need a pass.
        bounds.add(content_.curve.front());
        bounds.add(content_.curve.back());
        for (const Point& p : content_.curve) {
            bounds.minY = std::min(bounds.minY, p.y);
            bounds.maxY = std::max(bounds.maxY, p.y);
        }
    }
    for (const std::vector<Point>* part : {&content_.idealisation, &content_.levelPoints, &content_.guideLine})
        bounds.add(*part);
    if (content_.yieldPoint)
        bounds.add(*content_.yieldPoint);
    if (content_.areaUpTo && !bounds.empty())
        bounds.add(Point{bounds.minX, 0.0});
    if (bounds.empty())
        bounds = {0, 1, 0, 1};
    widen(bounds.minX, bounds.maxX);
    widen(bounds.minY, bounds.maxY);
    showRoundRange(*axisX_, bounds.minX, bounds.maxX);
    showRoundRange(*axisY_, bounds.minY, bounds.maxY);
    drawCurveAndArea();
}

void ConstructionChart::drawCurveAndArea() {
    const int columns = std::max(1, static_cast<int>(chart()->plotArea().width()));
    const double from = axisX_->min();
    const double to = axisX_->max();
    series(ConstructionPart::Curve)->replace(toQt(pointsToDraw(content_.curve, from, to, columns)));
    if (!content_.areaUpTo || content_.curve.empty()) {
        areaEdge_->clear();
        areaBase_->clear();
        return;
    }
    const AreaEdge edge = edgeUpTo(content_.curve, *content_.areaUpTo);
    std::vector<Point> drawn = pointsToDraw(edge.whole, from, to, columns);
    if (edge.end)
        drawn.push_back(*edge.end);
    areaEdge_->replace(toQt(drawn));
    const QList<QPointF> base =
        drawn.empty() ? QList<QPointF>() : QList<QPointF>{{drawn.front().x, 0.0}, {drawn.back().x, 0.0}};
    areaBase_->replace(base);
}

} // namespace quarvex
