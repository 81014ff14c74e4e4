/*
 * Draws a series' curves, their mean and a band of one sd either side over a single pair of axes,
 * made once in the constructor and kept between calls. Each showSeries call clears the old series,
 * then adds the band, the curves and the mean in that order, so that later ones lie over earlier
 * ones. The extents of the values are gathered on the way, and the axes are fitted last, once
 * these are complete.
 */
#include "graph/series_chart.h"

#include "graph/qt_text.h"

#include <QAreaSeries>
#include <QChart>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

namespace quarvex {

namespace {

// Distinct hues for up to ten specimens, repeated beyond.
const std::array<QColor, 10> kSpecimenColours = {
    QColor(31, 119, 180), QColor(255, 127, 14),  QColor(44, 160, 44),   QColor(214, 39, 40),  QColor(148, 103, 189),
    QColor(140, 86, 75),  QColor(227, 119, 194), QColor(127, 127, 127), QColor(188, 189, 34), QColor(23, 190, 207)};

// The first value taken replaces both zeros, so that a range of 5 to 8 does not stretch down to 0.
struct Range {
    double low = 0.0;
    double high = 0.0;
    bool any = false;
    void take(double value) {
        low = any ? std::min(low, value) : value;
        high = any ? std::max(high, value) : value;
        any = true;
    }
};

// A range without width is opened by 1 each way before the axis rounds it: a single value of 5
// gives 4 to 6, and no values at all give -1 to 1.
void fit(QValueAxis& axis, Range range, const std::string& title) {
    if (range.low == range.high) {
        range.low -= 1.0;
        range.high += 1.0;
    }
    axis.setTitleText(plainText(title));
    axis.setRange(range.low, range.high);
    axis.applyNiceNumbers();
    axis.setLabelFormat(QStringLiteral("%g"));
}

} // namespace

SeriesChart::SeriesChart(QWidget* parent) : QChartView(parent) {
    axisX_ = new QValueAxis(chart());
    axisY_ = new QValueAxis(chart());
    chart()->addAxis(axisX_, Qt::AlignBottom);
    chart()->addAxis(axisY_, Qt::AlignLeft);
    chart()->legend()->setAlignment(Qt::AlignRight);
    setRenderHint(QPainter::Antialiasing);
}

void SeriesChart::showSeries(const SeriesChartContent& content) {
    chart()->removeAllSeries();
    chart()->setTitle(plainText(content.note.empty() ? content.title : content.title + " (" + content.note + ")"));
    Range x;
    Range y;
    // A series must belong to the chart before it can be attached to the chart's axes, so the
    // order here matters.
    const auto attach = [&](QAbstractSeries* series) {
        chart()->addSeries(series);
        series->attachAxis(axisX_);
        series->attachAxis(axisY_);
    };
    if (!content.mean.empty()) {
        // The band owns its edges, so that clearing the chart clears them too.
        auto* band = new QAreaSeries(chart());
        auto* upper = new QLineSeries(band);
        auto* lower = new QLineSeries(band);
        for (const MeanEnvelopePoint& point : content.mean) {
            // A point without an sd pinches the band to the mean there instead of leaving a gap.
            const double sd = point.sd.value_or(0.0);
            upper->append(point.displacement, point.mean + sd);
            lower->append(point.displacement, point.mean - sd);
            y.take(point.mean + sd);
            y.take(point.mean - sd);
        }
        band->setUpperSeries(upper);
        band->setLowerSeries(lower);
        band->setName(QStringLiteral("mean ± sd"));
        band->setColor(QColor(0, 0, 0, 40));
        band->setBorderColor(QColor(0, 0, 0, 0));
        attach(band);
    }
    for (std::size_t i = 0; i < content.curves.size(); ++i) {
        auto* series = new QLineSeries(chart());
        series->setName(plainText(content.curves[i].name));
        series->setPen(QPen(kSpecimenColours[i % kSpecimenColours.size()], 1.2));
        for (const Point& p : content.curves[i].points) {
            series->append(p.x, p.y);
            x.take(p.x);
            y.take(p.y);
        }
        attach(series);
    }
    // Needs no take of its own: the mean lies between the band's edges, which the y range already
    // holds.
    if (!content.mean.empty()) {
        auto* mean = new QLineSeries(chart());
        mean->setName(QStringLiteral("mean"));
        mean->setPen(QPen(Qt::black, 3.5));
        for (const MeanEnvelopePoint& point : content.mean)
            mean->append(point.displacement, point.mean);
        attach(mean);
    }
    fit(*axisX_, x, content.xTitle);
    fit(*axisY_, y, content.yTitle);
}

} // namespace quarvex
