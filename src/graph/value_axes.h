#pragma once

#include <QChart>
#include <QColor>
#include <QValueAxis>

#include <utility>

namespace quarvex {

// The two value axes of a load–displacement chart, "Displacement" below and "Force" on the left, with
// grid lines in the given colour and labels of up to six significant digits; owned by the chart.
inline std::pair<QValueAxis*, QValueAxis*> addDisplacementForceAxes(QChart* chart, QColor grid) {
    auto* x = new QValueAxis(chart);
    auto* y = new QValueAxis(chart);
    x->setTitleText(QStringLiteral("Displacement"));
    y->setTitleText(QStringLiteral("Force"));
    for (QValueAxis* axis : {x, y}) {
        axis->setGridLineColor(grid);
        axis->setLabelFormat(QStringLiteral("%.6g"));
        QFont title = axis->titleFont();
        title.setPointSizeF(8.5);
        title.setBold(false);
        axis->setTitleFont(title);
    }
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    return {x, y};
}

} // namespace quarvex
