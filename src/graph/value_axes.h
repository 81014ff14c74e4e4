#pragma once

#include "graph/round_ticks.h"

#include <QCategoryAxis>
#include <QChart>
#include <QColor>

#include <utility>

namespace quarvex {

// The two value axes of a load–displacement chart, "Displacement" below and "Force" on the left, with
// grid lines in the given colour; owned by the chart.
inline std::pair<QCategoryAxis*, QCategoryAxis*> addDisplacementForceAxes(QChart* chart, QColor grid) {
    auto* x = new QCategoryAxis(chart);
    auto* y = new QCategoryAxis(chart);
    x->setTitleText(QStringLiteral("Displacement"));
    y->setTitleText(QStringLiteral("Force"));
    for (QCategoryAxis* axis : {x, y}) {
        axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        axis->setGridLineColor(grid);
        QFont title = axis->titleFont();
        title.setPointSizeF(8.5);
        title.setBold(false);
        axis->setTitleFont(title);
    }
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    return {x, y};
}

// Shows [low, high] widened to round ticks. The labels are set as categories ending at each tick, because
// an axis that computes its own tick values labels the zero tick 5.55112e-17 or -0.00.
inline void showRoundRange(QCategoryAxis& axis, double low, double high, int mostTicks = 9) {
    const Ticks ticks = roundTicks(low, high, mostTicks);
    for (const QString& label : axis.categoriesLabels())
        axis.remove(label);
    axis.setRange(ticks.low, ticks.high);
    axis.setStartValue(ticks.low);
    for (const TickLabel& tick : tickLabels(ticks))
        axis.append(QString::fromStdString(tick.text), tick.value);
}

} // namespace quarvex
