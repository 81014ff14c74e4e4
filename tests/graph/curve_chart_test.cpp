/*
 * Draws the main curve chart, and beside it the cycle plot, at a fixed size without a visible
 * window, then inspects scene texts, visible value ranges and rendered pixels. Tests set the
 * fixture's curve and peak, wrap them with content() and pass the result to showContent. The
 * revision number in that content decides whether a zoom is kept, which some tests also use to
 * hold the view still between two pictures. The remaining cases cover smoothing, thinning of dense
 * data and the wording of axis labels.
 */
#include "graph/curve_chart.h"
#include "graph/cycle_plot_chart.h"
#include "graph/program_font.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QXYSeries>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace quarvex {
namespace {

class CurveChartTest : public testing::Test {
protected:
    // Created once, before the first fixture and its chart member, because a widget cannot exist
    // without the application. The argument variables are static since the application refers to
    // them for as long as it lives.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "curve_chart_test";
        static char* argv[] = {name, nullptr};
        static QApplication application(argc, argv);
        QApplication::setFont(programFont());
    }

    CurveChartTest() {
        chart.setAttribute(Qt::WA_DontShowOnScreen);
        chart.resize(587, 290);
        // Shown from the start, so content is drawn as soon as a test supplies it.
        chart.show();
    }

    // Takes the fixture's curve and peak as they are at the call, so a test changes those first.
    // The same revision stands for new results on the same curve, a different one for a new curve.
    ChartContent content(std::uint64_t revision) const {
        ChartContent c;
        c.series[static_cast<std::size_t>(SeriesId::Curve)] = curve;
        c.series[static_cast<std::size_t>(SeriesId::PeakPoint)] = peak;
        c.shown.fill(true);
        c.curveRevision = revision;
        return c;
    }

    // Every text the chart's scene shows, axis labels included.
    static QStringList sceneTexts(const QChartView& chart) {
        QStringList texts;
        for (QGraphicsItem* item : chart.scene()->items()) {
            // The scene also holds lines, markers and other shapes; the cast returns null for
            // those and they are skipped.
            if (const auto* text = dynamic_cast<QGraphicsTextItem*>(item))
                texts << text->toPlainText();
        }
        return texts;
    }

    std::vector<Point> curve = {{-0.15, -70000}, {0, 0}, {0.15, 90000}, {0.18, 100000}};
    std::vector<Point> peak = {{0.18, 100000}};
    CurveChart chart;
};

// Units are the file's text: a chart draws them as typed, never as markup, and loads nothing they name.
TEST_F(CurveChartTest, UnitsAreDrawnAsTypedInEveryChartsTitles) {
    // Tags, an entity and an ordinary pair. Had the chart read the second pair as markup, its
    // plain text would be & and kN and the comparison with the typed text would fail.
    const RecordUnits cases[] = {{"<h1>mm", "<img src=q>"}, {"&amp;", "<b>kN</b>"}, {"mm", "kN"}};
    for (const RecordUnits& units : cases) {
        const QString x = QString::fromStdString("Displacement (" + units.displacement + ")");
        const QString y = QString::fromStdString("Force (" + units.load + ")");
        const QString name = QString::fromStdString("Cycles " + units.load);

        CurveChart curveChart;
        CyclePlotChart cycles;
        for (QChartView* view : std::initializer_list<QChartView*>{&curveChart, &cycles}) {
            view->setAttribute(Qt::WA_DontShowOnScreen);
            view->resize(800, 600);
            view->show();
        }
        ChartContent c = content(1);
        c.units = units;
        curveChart.showContent(c);
        cycles.showPlot({x.toStdString(), y.toStdString(), {{name.toStdString(), PlotMarks::Line, {{0, 0}, {1, 1}}}}});
        // Gives layout work that Qt has queued a chance to finish before the texts are collected.
        QApplication::processEvents();

        const QStringList curveTexts = sceneTexts(curveChart);
        QStringList cycleTexts;
        for (QGraphicsItem* item : cycles.scene()->items())
            if (const auto* text = dynamic_cast<QGraphicsTextItem*>(item))
                cycleTexts << text->toPlainText();
        for (const QString& expected : {x, y})
            EXPECT_TRUE(curveTexts.contains(expected))
                << expected.toStdString() << " in " << curveTexts.join(" | ").toStdString();
        for (const QString& expected : {x, y, name})
            EXPECT_TRUE(cycleTexts.contains(expected))
                << expected.toStdString() << " in " << cycleTexts.join(" | ").toStdString();
    }
}

TEST_F(CurveChartTest, APictureShowsEveryAxisLabelWhole) {
    // A chart drawn before the event loop ever ran, as the command line's pictures are, over a range
    // whose labels are wider than those of the range before.
    curve = {{-0.145, -73785}, {0, 0}, {0.18, 90695}};
    peak = {{0.18, 90695}};
    chart.showContent(content(1));
    // No events are processed before this call, so picture() has to bring the layout up to date by
    // itself.
    const QImage picture = chart.picture();
    EXPECT_FALSE(picture.isNull());
    const QStringList texts = sceneTexts(chart);
    EXPECT_TRUE(texts.contains(QStringLiteral("100000"))) << texts.join(' ').toStdString();
    // A label that does not fit is shortened with an ellipsis, which may be three dots or the
    // single character U+2026.
    for (const QString& text : texts) {
        EXPECT_FALSE(text.contains(QStringLiteral("...")) || text.contains(QChar(0x2026)))
            << "elided: " << text.toStdString();
    }
}

TEST_F(CurveChartTest, AZoomedViewSurvivesNewResultsAndEndsWithANewCurve) {
    chart.showContent(content(1));
    // In data values, not pixels: from 0 to 0.1 across and from 0 to 50000 in load.
    const QRectF zoom(0, 0, 0.1, 50000);
    chart.zoomTo(zoom);
    chart.showContent(content(1)); // a Calculate or a message box on the same curve
    EXPECT_TRUE(chart.zoomed());
    EXPECT_EQ(chart.visibleValues().left(), 0);
    // The points are the same as before; the new revision alone ends the zoom.
    chart.showContent(content(2)); // an import
    EXPECT_FALSE(chart.zoomed());
    EXPECT_LT(chart.visibleValues().left(), -0.15);
}

TEST_F(CurveChartTest, OnlyALineTooDenseToShowItLosesItsSmoothing) {
    std::vector<Point> record;
    // One oscillation takes about 44 points, so some 2270 of them share a chart 587 pixels wide,
    // several to each pixel column.
    for (int i = 0; i < 100000; ++i)
        record.push_back({i * 1e-5, 1000.0 * std::sin(i / 7.0)});
    std::vector<Point> construction = {{0, 0}, {0.5, 900}, {0.5, 0}};
    ChartContent dense = content(1);
    dense.series[static_cast<std::size_t>(SeriesId::Curve)] = record;
    dense.series[static_cast<std::size_t>(SeriesId::EnergyLine)] = construction;
    chart.showContent(dense);
    EXPECT_FALSE(chart.drawnSmooth(SeriesId::Curve));
    // The decision is made per series: the short construction, the single peak point and the
    // series without points keep their smoothing beside the dense curve.
    for (const SeriesId id : {SeriesId::EnergyLine, SeriesId::PeakPoint, SeriesId::UltimatePoint})
        EXPECT_TRUE(chart.drawnSmooth(id)) << static_cast<int>(id);
    chart.showContent(content(2)); // a short curve is smooth again
    EXPECT_TRUE(chart.drawnSmooth(SeriesId::Curve));
}

// A test record in file order: three growing cycles through zero.
std::vector<Point> cyclicRecord(std::size_t n) {
    std::vector<Point> points;
    for (std::size_t i = 0; i < n; ++i) {
        // t runs over three turns. The amplitude grows with it from 0.05 to nearly 0.24, and the
        // cosine term separates loading from unloading, so the record forms open loops instead of
        // a single line.
        const double t = static_cast<double>(i) / static_cast<double>(n) * 3 * 6.283185307179586;
        const double x = (0.05 + t / 100.0) * std::sin(t);
        points.push_back({x, 500000.0 * x + 20000.0 * std::cos(t)});
    }
    return points;
}

TEST_F(CurveChartTest, TheBackdropIsDrawnBeneathTheSeriesAndWithinTheWholeView) {
    curve = {{0, 0}, {0.2, 100000}};
    peak.clear();
    const std::vector<Point> record = {{-0.2, 200000}, {0.2, 0}}; // crosses the curve at (0.1, 50000)
    ChartContent withRecord = content(1);
    withRecord.backdrop = record;
    chart.showContent(withRecord);
    // The curve starts at 0, so this much room on the left can come only from the backdrop. In
    // this rectangle of values bottom() is the largest load, here above the record's 200000.
    EXPECT_LT(chart.visibleValues().left(), -0.2);
    EXPECT_GT(chart.visibleValues().bottom(), 200000);
    EXPECT_TRUE(chart.backdropDrawnSmooth());

    // The same view with and without the record: where they cross only the curve shows.
    chart.zoomTo(chart.visibleValues());
    const QImage withIt = chart.picture();
    // Without the backdrop the whole view would shrink to the curve. The zoom just set survives
    // because the revision is unchanged, so both pictures share one scale and their pixels can be
    // compared.
    chart.showContent(content(1));
    EXPECT_EQ(chart.backdropPointsDrawn(), 0);
    const QImage without = chart.picture();
    // Goes from values to chart position, then to the scene and the viewport. Rounding down picks
    // the pixel that contains the point.
    const auto pixelAt = [&](double x, double y) {
        const QPointF at =
            chart.viewportTransform().map(chart.chart()->mapToScene(chart.chart()->mapToPosition({x, y})));
        return QPoint(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
    };
    const QPoint crossing = pixelAt(0.1, 50000);
    EXPECT_EQ(withIt.pixelColor(crossing), without.pixelColor(crossing));
    const Rgb curveColour = kSeriesRoles[static_cast<std::size_t>(SeriesId::Curve)].colour;
    // The exact series colour also proves that the pixel lies on the curve, without which the
    // comparison before it would show little.
    EXPECT_EQ(without.pixelColor(crossing), QColor(curveColour.r, curveColour.g, curveColour.b));
    // On the record's line, 200000 - 500000 * 0.07 = 165000, and left of the curve's start, so a
    // difference here must come from the backdrop.
    const QPoint onRecord = pixelAt(-0.13, 165000);
    EXPECT_NE(withIt.pixelColor(onRecord), without.pixelColor(onRecord));
}

TEST_F(CurveChartTest, ADenseBackdropIsReducedAndDrawnWithoutSmoothing) {
    const std::vector<Point> record = cyclicRecord(1'000'000);
    ChartContent withRecord = content(1);
    withRecord.backdrop = record;
    chart.showContent(withRecord);
    EXPECT_GT(chart.backdropPointsDrawn(), 0);
    // Thinning has to bring the million points down at least tenfold, while the short curve drawn
    // over them stays smooth.
    EXPECT_LT(chart.backdropPointsDrawn(), 100'000);
    EXPECT_FALSE(chart.backdropDrawnSmooth());
    EXPECT_TRUE(chart.drawnSmooth(SeriesId::Curve));
}

TEST_F(CurveChartTest, ACurveInFileOrderIsDrawnThroughEveryTurnWhenZoomed) {
    curve = {{0, 0}, {0.1, 50000}, {-0.1, -50000}, {0.05, 30000}, {0.12, 60000}};
    peak.clear();
    chart.showContent(content(1));
    chart.zoomTo(QRectF(QPointF(0, 0), QPointF(0.06, 40000)));
    // Points outside the zoomed range must stay, since the segments joining them cross it. Here x
    // turns back twice, so cutting by x as if the points were sorted would lose parts of the line.
    EXPECT_EQ(chart.chartSeries(SeriesId::Curve)->count(), 5);
    EXPECT_LT(chart.visibleValues().left(), 0.001);
}

// A tick's label is the round number it stands for: summing steps of 0.1 gives 5.55112e-17 where 0 is meant.
TEST_F(CurveChartTest, EveryTickLabelIsTheRoundNumberItStandsFor) {
    // Most of these ranges include zero, where a residue from adding steps would show up; the
    // sizes run from hundred-thousandths to tens of thousands.
    const std::pair<double, double> ranges[] = {{-0.3, 0.6},   {-0.7, 0.1},  {-0.0013, 0.0023}, {-73785, 90695},
                                                {-0.15, 0.18}, {0.31, 0.97}, {-2.9e-5, 1.1e-5}, {-1, 1}};
    // Labels are a few steps apart, so one a billion times smaller than the largest is a rounding residue.
    const auto expectRoundLabels = [](const QStringList& texts, const std::string& where) {
        std::vector<std::pair<double, QString>> labels;
        double largest = 0.0;
        for (const QString& text : texts) {
            bool number = false;
            // Titles and names do not parse as numbers and are left out.
            const double value = text.toDouble(&number);
            if (number) {
                labels.emplace_back(value, text);
                largest = std::max(largest, std::abs(value));
            }
        }
        // Makes sure there are labels to judge, as the loop below would pass on an empty list.
        EXPECT_GE(labels.size(), 4U) << where;
        for (const auto& [value, text] : labels) {
            // For a largest label of 0.6 the limit is 6e-10, far above a residue such as 5.55e-17
            // and far below a real tick.
            EXPECT_TRUE(value == 0 || std::abs(value) > 1e-9 * largest) << where << ": " << text.toStdString();
            // Catches a zero written as -0, which equals 0 as a number and so passes the check
            // above.
            EXPECT_FALSE(value == 0 && text.startsWith(QLatin1Char('-'))) << where << ": " << text.toStdString();
        }
    };
    for (const auto& [low, high] : ranges) {
        const std::string where = std::to_string(low) + " to " + std::to_string(high);
        // Using the same numbers for x and y puts both axes to the test with one range. The peak
        // is cleared because its load of 100000 would stretch the vertical axis.
        curve = {{low, low}, {high, high}};
        peak.clear();
        chart.showContent(content(1));
        QApplication::processEvents();
        expectRoundLabels(sceneTexts(chart), "curve " + where);

        CyclePlotChart cycles;
        cycles.setAttribute(Qt::WA_DontShowOnScreen);
        cycles.resize(587, 290);
        cycles.show();
        // The cycle plot makes its own axes, so the same ranges are checked on it as well.
        cycles.showPlot({"x", "y", {{"s", PlotMarks::Markers, {{low, low}, {high, high}}}}});
        QApplication::processEvents();
        expectRoundLabels(sceneTexts(cycles), "cycles " + where);
    }
}

} // namespace
} // namespace quarvex
