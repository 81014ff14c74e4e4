#pragma once

#include "analysis/curve.h"

#include <QChartView>

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QAreaSeries;
class QLineSeries;
class QCategoryAxis;
class QXYSeries;

namespace quarvex {

// What the construction chart draws: the curve and how one definition reached its yield point.
struct ConstructionContent {
    // Not copied: it must stay valid until the chart is given new content. Sorted by displacement.
    std::span<const Point> curve;
    std::vector<Point> idealisation; // the idealised curve, or the method's construction line
    std::string idealisationName;    // its name in the legend
    std::vector<Point> levelPoints;  // where the curve reaches the load levels read
    std::vector<Point> guideLine;    // a tangent or a chord
    std::string guideName;           // its name in the legend
    std::optional<Point> yieldPoint;
    // Shades the area under the curve from its first point up to this displacement.
    std::optional<double> areaUpTo;
    std::string title;
};

// The parts the chart draws, in drawing order (later on top).
enum class ConstructionPart : std::size_t { Curve, Idealisation, GuideLine, LevelPoints, YieldPoint };
inline constexpr std::size_t kConstructionPartCount = 5;

// A small chart of the curve with one construction. The curve and the shaded area are reduced to what
// the chart's pixel columns can show, so that a curve of millions of points stays quick to draw; nothing
// is drawn while the chart is hidden.
class ConstructionChart : public QChartView {
    Q_OBJECT
public:
    explicit ConstructionChart(QWidget* parent = nullptr);

    void showContent(ConstructionContent content);

    QXYSeries* series(ConstructionPart part) const { return series_[static_cast<std::size_t>(part)]; }
    // The shaded area's upper edge: the curve up to the area's end, as drawn.
    QLineSeries* areaEdge() const { return areaEdge_; }
    QAreaSeries* area() const { return area_; }
    QString titleText() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void redraw();
    void setRange();
    void drawCurveAndArea();

    ConstructionContent content_;
    std::array<QXYSeries*, kConstructionPartCount> series_{};
    QLineSeries* areaEdge_ = nullptr;
    QLineSeries* areaBase_ = nullptr;
    QAreaSeries* area_ = nullptr;
    QCategoryAxis* axisX_ = nullptr;
    QCategoryAxis* axisY_ = nullptr;
    bool stale_ = true; // content given while hidden, drawn when shown
};

} // namespace quarvex
