/*
 * Draws the series and a backdrop record on one pair of axes, with zooming by mouse drag.
 * showContent stores the content, sets what is visible and then either fits the axes or keeps the
 * zoomed view. Range changes, resizes and moves of the plot area end in redrawSeries, which
 * reduces the points to what the pixels can show and hands them to the Qt series or, when still
 * too many, to a plain polyline item. The stored content, not the Qt series, is the source for
 * ranges, since the Qt series may hold reduced points or none.
 */
#include "graph/curve_chart.h"
#include "graph/qt_text.h"

#include "graph/polyline_item.h"
#include "graph/replace_chart.h"
#include "graph/value_axes.h"

#include "graph/decimation.h"

#include <QCategoryAxis>
#include <QCoreApplication>
#include <QGraphicsRectItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QScatterSeries>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace quarvex {

namespace {

QColor toColor(Rgb rgb) {
    return QColor(rgb.r, rgb.g, rgb.b);
}

// What the legend calls each series: short, for the legend stands beside the plot and takes its width.
constexpr std::array<const char*, kSeriesCount> kLegendNames = {"Curve",        "Geometric",       "R.Park",
                                                                "Energy",       "Geometric yield", "R.Park yield",
                                                                "Energy yield", "Max. Load",       "Ultimate Disp."};

// The chart's markers are given as half-sizes; Qt's as the whole width.
qreal markerDiameter(const SeriesLook& look) {
    // Qt takes one size, so the larger half-size wins; the 1 is the centre pixel. Half-sizes 3 and
    // 4 give 2 * 4 + 1 = 9.
    return 2.0 * std::max(look.markerWidth, look.markerHeight) + 1.0;
}

// A look without a marker becomes a QLineSeries, any other a QScatterSeries; redrawSeries relies
// on this when it casts.
QXYSeries* makeSeries(const SeriesRole& role, const SeriesLook& look, QObject* parent) {
    const QString title = QString::fromUtf8(role.title.data(), static_cast<qsizetype>(role.title.size()));
    if (look.marker == MarkerShape::None) {
        auto* line = new QLineSeries(parent);
        QPen pen(toColor(role.colour));
        pen.setWidth(look.lineWidth);
        line->setPen(pen);
        line->setName(title);
        return line;
    }
    auto* points = new QScatterSeries(parent);
    points->setName(title);
    switch (look.marker) {
    case MarkerShape::Triangle:
        points->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
        break;
    case MarkerShape::Diamond:
        points->setMarkerShape(QScatterSeries::MarkerShapeRotatedRectangle);
        break;
    default:
        points->setMarkerShape(QScatterSeries::MarkerShapeCircle);
        break;
    }
    points->setMarkerSize(markerDiameter(look));
    points->setColor(toColor(look.markerFill));
    points->setBorderColor(toColor(role.colour));
    return points;
}

// Starts inside out, so the first point sets both ends and empty() holds until then. The running
// bound comes first in each min and max, so a NaN coordinate compares false and is passed over.
struct Bounds {
    double minX = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();
    bool empty() const { return minX > maxX; }
    void add(std::span<const Point> points) {
        for (const Point& p : points) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
};

// Room around the data so that markers at the edges are drawn whole.
void widen(double& low, double& high) {
    const double span = high - low;
    // 4 % of the span on each side: 0 to 50 becomes -2 to 52. Without a span a tenth of the value
    // is used, but at least 1, so the range never collapses: 20 gives 18 to 22, and 0 gives -1 to
    // 1.
    const double room = span > 0 ? span * 0.04 : std::max(std::abs(low) * 0.1, 1.0);
    low -= room;
    high += room;
}

} // namespace

CurveChart::CurveChart(QWidget* parent) : QChartView(parent) {
    auto* chart = new QChart();
    chart->legend()->hide();
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 8, 4));
    replaceChart(*this, chart);
    setRenderHint(QPainter::Antialiasing, true);

    std::tie(axisX_, axisY_) = addDisplacementForceAxes(chart, QColor(192, 192, 192));
    for (std::size_t i = 0; i < kSeriesCount; ++i) {
        series_[i] = makeSeries(kSeriesRoles[i], kSeriesLooks[i], chart);
        chart->addSeries(series_[i]);
        series_[i]->attachAxis(axisX_);
        series_[i]->attachAxis(axisY_);
        // Only line series get a dense twin; marker series have none, hence the null tests in
        // applyVisibility and redrawSeries.
        if (kSeriesLooks[i].marker == MarkerShape::None) {
            denseLines_[i] = new PolylineItem(chart);
            // Above the grid and the axes, beneath every series.
            denseLines_[i]->setZValue(3.5);
            denseLines_[i]->hide();
        }
    }
    // Legend markers exist only once their series has been added to the chart. The series itself
    // keeps the role's title as its name.
    for (std::size_t i = 0; i < kSeriesCount; ++i)
        legendMarker(i)->setLabel(QString::fromLatin1(kLegendNames[i]));
    backdrop_ = new PolylineItem(chart);
    backdrop_->setZValue(3.4); // beneath the dense lines too
    backdrop_->hide();
    // The plot area moves when the axes lay their labels out anew: the dense lines follow it.
    connect(chart, &QChart::plotAreaChanged, this, [this] { redrawSeries(); });
    // Runs redrawSeries, so the axes, series, dense lines and backdrop must all exist by now.
    setRange(QRectF(0, 0, 1, 1));

    zoomRectangle_ = new QGraphicsRectItem();
    zoomRectangle_->setPen(QPen(Qt::black, 1, Qt::DotLine));
    zoomRectangle_->setZValue(1000);
    zoomRectangle_->hide();
    scene()->addItem(zoomRectangle_);
    setToolTip(
        QStringLiteral("Drag right and down to zoom in; drag left or up, or double-click, to see the whole curve"));
}

void CurveChart::showContent(ChartContent content) {
    // Must be compared before the next line overwrites the old revision.
    const bool newCurve = content.curveRevision != content_.curveRevision;
    content_ = std::move(content);
    const QString xTitle = plainText(withUnit("Displacement", content_.units.displacement));
    const QString yTitle = plainText(withUnit("Force", content_.units.load));
    // An unchanged title would still lay the chart out anew.
    if (axisX_->titleText() != xTitle)
        axisX_->setTitleText(xTitle);
    if (axisY_->titleText() != yTitle)
        axisY_->setTitleText(yTitle);
    // Checked once per content, not on each redraw. Equal neighbouring x values still count as
    // sorted, as does an empty series; a series that turns back in x takes the polyline reduction
    // instead.
    for (std::size_t i = 0; i < kSeriesCount; ++i)
        sortedByX_[i] = std::is_sorted(content_.series[i].begin(), content_.series[i].end(),
                                       [](const Point& a, const Point& b) { return a.x < b.x; });
    // Has to come before the range is fitted: wholeRange asks the Qt series which of them are
    // visible.
    applyVisibility();
    if (newCurve || !zoomed_)
        showWholeCurve();
    else
        redrawSeries();
}

void CurveChart::applyVisibility() {
    for (std::size_t i = 0; i < kSeriesCount; ++i) {
        const bool visible = content_.shown[i];
        if (series_[i]->isVisible() != visible) // an unchanged state would still lay the chart out anew
            series_[i]->setVisible(visible);
        // Dense lines are only hidden here. Showing one is left to redrawSeries, which knows
        // whether the series needs it, so a redraw must follow this call.
        if (denseLines_[i] != nullptr && !visible)
            denseLines_[i]->hide();
        // The legend names only what is drawn.
        legendMarker(i)->setVisible(visible);
    }
}

QLegendMarker* CurveChart::legendMarker(std::size_t index) const {
    return chart()->legend()->markers(series_[index]).constFirst();
}

void CurveChart::showLegend(bool shown) {
    chart()->legend()->setVisible(shown);
}

bool CurveChart::legendShown() const {
    return chart()->legend()->isVisible();
}

QStringList CurveChart::legendNames() const {
    QStringList names;
    if (!legendShown())
        return names;
    for (std::size_t i = 0; i < kSeriesCount; ++i)
        if (content_.shown[i])
            names.append(legendMarker(i)->label());
    return names;
}

// Hidden series do not count, but the backdrop does whenever it has points. With nothing to show
// the result is the unit square.
QRectF CurveChart::wholeRange() const {
    Bounds bounds;
    for (std::size_t i = 0; i < kSeriesCount; ++i) {
        if (series_[i]->isVisible())
            bounds.add(content_.series[i]);
    }
    bounds.add(content_.backdrop);
    if (bounds.empty())
        return QRectF(0, 0, 1, 1);
    widen(bounds.minX, bounds.maxX);
    widen(bounds.minY, bounds.maxY);
    // The rectangle is in values, so its top is the lowest y and its bottom the highest; setRange
    // reads it that way.
    return QRectF(QPointF(bounds.minX, bounds.minY), QPointF(bounds.maxX, bounds.maxY));
}

void CurveChart::showWholeCurve() {
    zoomed_ = false;
    setRange(wholeRange());
}

// A drag from value (10, 80) to (30, 20) arrives with height -60; normalising makes it run from 20
// to 80, as setRange expects. The flag keeps this view when content of the same curve is shown
// again.
void CurveChart::zoomTo(const QRectF& values) {
    zoomed_ = true;
    setRange(values.normalized());
}

QRectF CurveChart::visibleValues() const {
    return QRectF(QPointF(axisX_->min(), axisY_->min()), QPointF(axisX_->max(), axisY_->max()));
}

void CurveChart::setRange(const QRectF& values) {
    showRoundRange(*axisX_, values.left(), values.right());
    showRoundRange(*axisY_, values.top(), values.bottom());
    // A new range need not move the plot area, so the redraw cannot be left to the plotAreaChanged
    // signal.
    redrawSeries();
}

void CurveChart::redrawSeries() {
    const QRectF plotArea = chart()->plotArea();
    // At least one column and one row, even while the plot area has no size yet.
    const int columns = std::max(1, static_cast<int>(plotArea.width()));
    const PixelGrid grid{axisX_->min(), axisX_->max(), axisY_->min(),
                         axisY_->max(), columns,       std::max(1, static_cast<int>(plotArea.height()))};
    redrawBackdrop(plotArea, grid);
    for (std::size_t i = 0; i < kSeriesCount; ++i) {
        const std::vector<Point> drawn = sortedByX_[i] ? pointsToDraw(content_.series[i], grid.xFrom, grid.xTo, columns)
                                                       : polylineToDraw(content_.series[i], grid);
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(drawn.size()));
        for (const Point& p : drawn)
            points.append(QPointF(p.x, p.y));
        PolylineItem* dense = denseLines_[i];
        // Up to two points per column go through the Qt series: with 600 columns, 1200 points do
        // and 1201 go to the dense line. Marker series stay with Qt whatever their number.
        if (dense == nullptr || drawn.size() <= static_cast<std::size_t>(2 * columns)) {
            series_[i]->replace(points);
            if (dense != nullptr)
                dense->hide();
            continue;
        }
        QPolygonF line;
        line.reserve(points.size());
        // These are chart positions, not values, so they hold only for the present axes and plot
        // area and are worked out again on each redraw.
        for (const QPointF& p : points)
            line.append(chart()->mapToPosition(p, series_[i]));
        // The cast holds because a dense line exists only where makeSeries built a QLineSeries.
        dense->setLine(std::move(line), plotArea, static_cast<QLineSeries*>(series_[i])->pen(), false);
        dense->setVisible(series_[i]->isVisible());
        // Emptied so that the curve is not drawn a second time by Qt.
        series_[i]->clear();
    }
}

void CurveChart::redrawBackdrop(QRectF plotArea, const PixelGrid& grid) {
    if (content_.backdrop.empty()) {
        backdrop_->hide();
        return;
    }
    const std::vector<Point> drawn = polylineToDraw(content_.backdrop, grid);
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(drawn.size()));
    // mapToPosition wants a series to find the axes; all series share the same two, so the first
    // serves.
    QXYSeries* const anyOnTheAxes = series_[0];
    for (const Point& p : drawn)
        line.append(chart()->mapToPosition(QPointF(p.x, p.y), anyOnTheAxes));
    QPen pen(toColor(kBackdropColour));
    pen.setWidth(1);
    const bool smooth =
        renderHints().testFlag(QPainter::Antialiasing) && drawn.size() <= static_cast<std::size_t>(2 * grid.columns);
    backdrop_->setLine(std::move(line), plotArea, std::move(pen), smooth);
    backdrop_->show();
}

// Counts the points left after reduction, not those of the record.
qsizetype CurveChart::backdropPointsDrawn() const {
    return backdrop_->isVisible() ? backdrop_->line().size() : 0;
}

bool CurveChart::backdropDrawnSmooth() const {
    return backdrop_->smooth();
}

bool CurveChart::drawnSmooth(SeriesId id) const {
    const PolylineItem* dense = denseLines_[static_cast<std::size_t>(id)];
    return renderHints().testFlag(QPainter::Antialiasing) && (dense == nullptr || !dense->isVisible());
}

void CurveChart::resizeEvent(QResizeEvent* event) {
    // The base class goes first, so that the redraw sees the chart at its new size.
    QChartView::resizeEvent(event);
    redrawSeries();
}

void CurveChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QChartView::mousePressEvent(event);
    dragging_ = true;
    dragStart_ = event->position();
    zoomRectangle_->setRect(QRectF(dragStart_, dragStart_));
    zoomRectangle_->show();
}

void CurveChart::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_)
        return QChartView::mouseMoveEvent(event);
    zoomRectangle_->setRect(QRectF(dragStart_, event->position()).normalized());
}

void CurveChart::mouseReleaseEvent(QMouseEvent* event) {
    // Another button released during a drag goes to the base class and the drag goes on.
    if (!dragging_ || event->button() != Qt::LeftButton)
        return QChartView::mouseReleaseEvent(event);
    dragging_ = false;
    zoomRectangle_->hide();
    const QPointF end = event->position();
    // Tested before the size, and either direction is enough: 50 pixels right but 1 up still shows
    // the whole curve.
    if (end.x() < dragStart_.x() || end.y() < dragStart_.y()) {
        showWholeCurve();
        return;
    }
    // Both sides need 4 pixels, so a drag of 100 by 3 leaves the view alone.
    if (end.x() - dragStart_.x() < 4 || end.y() - dragStart_.y() < 4)
        return; // a click, not a drag
    // From view to scene to chart to values. Pixel y grows downwards and values upwards, so the
    // start has the larger y; zoomTo puts that right.
    const QPointF a = chart()->mapToValue(chart()->mapFromScene(mapToScene(dragStart_.toPoint())));
    const QPointF b = chart()->mapToValue(chart()->mapFromScene(mapToScene(end.toPoint())));
    zoomTo(QRectF(a, b));
}

// Does not start a drag, so the release that follows finds dragging_ false and goes to the base
// class.
void CurveChart::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        showWholeCurve();
}

// Sending posted events delivers those of other objects in this thread too, so their pending work
// may run before the picture is taken.
QImage CurveChart::picture() {
    // The axes lay their labels out in posted layout requests: without them, a picture taken before the
    // event loop ever ran would show labels sized for the previous range, elided.
    QCoreApplication::sendPostedEvents();
    return grab().toImage();
}

} // namespace quarvex
