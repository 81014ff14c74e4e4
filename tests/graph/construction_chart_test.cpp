/*
 * Drives the construction chart with hand-made content and reads back the Qt series, legend
 * markers and axes it produces. showContent replaces what the chart holds, and a chart that is
 * still hidden keeps its series empty until show(), so the order of the two calls matters to the
 * tests. The cases cover the shaded area and its interpolated end, which parts appear in the
 * legend, and how far a very long curve is thinned.
 */
#include "graph/construction_chart.h"
#include "graph/program_font.h"
#include "support/worked_example.h"

#include <QApplication>
#include <QAreaSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace quarvex {
namespace {

using testing_support::kWorkedExample;

class ConstructionChartTest : public testing::Test {
protected:
    // Widgets need an application object, and a process may hold just one, hence the check for an
    // existing instance. The application keeps referring to argc and argv, so they are static like
    // the application itself.
    static void SetUpTestSuite() {
        if (QApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "construction_chart_test";
            static char* argv[] = {name, nullptr};
            static QApplication application(argc, argv);
        }
        QApplication::setFont(programFont());
    }

    ConstructionChartTest() {
        // With this attribute show() lays out and draws the chart without putting a window on the
        // screen. The fixed size makes the number of pixel columns repeatable.
        chart.setAttribute(Qt::WA_DontShowOnScreen);
        chart.resize(450, 380);
    }

    static std::vector<QPointF> drawn(const QXYSeries* series) {
        const QList<QPointF> points = series->points();
        return {points.begin(), points.end()};
    }

    bool inLegend(const QAbstractSeries* series) const {
        // The legend's lookup takes a pointer to a non-const series, hence the cast; the series is
        // not modified. A series counts as absent both when it has no marker and when its marker
        // is hidden.
        const QList<QLegendMarker*> markers = chart.chart()->legend()->markers(const_cast<QAbstractSeries*>(series));
        return !markers.isEmpty() && markers.front()->isVisible();
    }

    ConstructionChart chart;
};

TEST_F(ConstructionChartTest, TheAreaRunsUnderTheCurveUpToItsEnd) {
    chart.show();
    ConstructionContent content;
    content.curve = kWorkedExample;
    content.idealisation = {{0, 0}, {1.78795, 17.8795}, {17.0 / 3, 17.8795}};
    content.idealisationName = "Idealisation";
    content.areaUpTo = 17.0 / 3;
    chart.showContent(content);
    EXPECT_TRUE(chart.area()->isVisible());
    EXPECT_TRUE(inLegend(chart.area()));
    const std::vector<QPointF> edge = drawn(chart.areaEdge());
    // Six points of the curve up to (5, 18), then one added where the area ends.
    ASSERT_EQ(edge.size(), 7u);
    EXPECT_EQ(edge[5], QPointF(5, 18));
    EXPECT_DOUBLE_EQ(edge[6].x(), 17.0 / 3);
    // The end lies two thirds of the way along the segment, so the load is 18 - 3 * 2/3 = 16.
    EXPECT_DOUBLE_EQ(edge[6].y(), 16); // on the segment from (5, 18) to (6, 15)
    EXPECT_EQ(drawn(chart.area()->lowerSeries()), (std::vector<QPointF>{{0, 0}, {17.0 / 3, 0}}));

    // The same chart is reused, so the area from the previous content has to disappear from both
    // plot and legend.
    content.areaUpTo.reset();
    chart.showContent(content);
    EXPECT_FALSE(chart.area()->isVisible());
    EXPECT_FALSE(inLegend(chart.area()));
}

TEST_F(ConstructionChartTest, OnlyThePartsAConstructionUsesAreInTheLegend) {
    chart.show();
    ConstructionContent content;
    content.curve = kWorkedExample;
    // The first line meets zero load at the origin, but for rounding.
    content.idealisation = {{-1e-16, 0}, {1.68, 16.8}, {17.0 / 3, 23.44}};
    content.idealisationName = "Idealisation";
    content.guideLine = {{3, 19}, {1.68, 16.8}};
    content.guideName = "Tangent";
    content.yieldPoint = Point{1.68, 16.8};
    content.title = "Bilinear (EN 12512)";
    chart.showContent(content);
    using enum ConstructionPart;
    EXPECT_EQ(chart.series(GuideLine)->name(), "Tangent");
    EXPECT_EQ(chart.titleText(), "Bilinear (EN 12512)");
    for (const auto part : {Curve, Idealisation, GuideLine, YieldPoint})
        EXPECT_TRUE(inLegend(chart.series(part))) << static_cast<int>(part);
    // No level points were given, so that series must stay out of the legend.
    EXPECT_FALSE(inLegend(chart.series(LevelPoints)));
    // The idealisation rises above the curve's largest load: the axis reaches it. Both axes start at zero.
    const auto* loads = static_cast<QValueAxis*>(chart.chart()->axes(Qt::Vertical).front());
    const auto* displacements = static_cast<QValueAxis*>(chart.chart()->axes(Qt::Horizontal).front());
    EXPECT_GE(loads->max(), 23.44);
    EXPECT_EQ(loads->min(), 0);
    // The exact zero shows that the start at -1e-16 did not pull the axis below it.
    EXPECT_EQ(displacements->min(), 0);
}

TEST_F(ConstructionChartTest, AMillionPointCurveIsDrawnAsItsPixelColumnsShowIt) {
    std::vector<Point> curve(1'000'000);
    for (std::size_t i = 0; i < curve.size(); ++i) {
        const double x = static_cast<double>(i) * 1e-5;
        // The slow wave gives the curve its shape and the second term jitters from point to point,
        // so that each pixel column spans a range of loads.
        curve[i] = {x, 20 * std::sin(x / 4) + std::sin(static_cast<double>(i))};
    }
    ConstructionContent content;
    content.curve = curve;
    content.areaUpTo = 7.5;
    chart.showContent(content);
    EXPECT_EQ(chart.series(ConstructionPart::Curve)->count(), 0); // nothing is drawn while hidden
    chart.show();
    const auto columns = static_cast<int>(chart.chart()->plotArea().width());
    // The limits below scale with the column count and would say little if the plot area were
    // empty or tiny.
    ASSERT_GT(columns, 100);
    EXPECT_GT(chart.series(ConstructionPart::Curve)->count(), columns);
    // The limit is four points per column and two more: 400 columns would allow 1602 points out of
    // the million. The lower limit above guards against thinning so far that the shape within the
    // columns is lost.
    EXPECT_LE(chart.series(ConstructionPart::Curve)->count(), 4 * columns + 2);
    EXPECT_LE(chart.areaEdge()->count(), 4 * columns + 3);
    // Thinning must not move the end of the area to a neighbouring point.
    EXPECT_DOUBLE_EQ(chart.areaEdge()->points().back().x(), 7.5);
}

} // namespace
} // namespace quarvex
