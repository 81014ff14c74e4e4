#pragma once

#include "graph/chart_content.h"
#include "workbench/workbench.h"

namespace quarvex {

// The chart's content for the workbench as it stands: its series with their on/off state, or with every
// construction on (for a picture that shows all three methods), over the test record the curve came from.
inline ChartContent chartContentOf(const Workbench& bench, bool everyConstruction = false) {
    ChartContent content;
    for (std::size_t i = 0; i < kSeriesCount; ++i) {
        const ChartSeries& series = bench.series(static_cast<SeriesId>(i));
        content.series[i] = series.points.points();
        content.shown[i] = everyConstruction || series.Active;
    }
    content.backdrop = bench.recordPoints();
    content.title = bench.chartTitle();
    content.units = bench.units();
    content.curveRevision = bench.curveRevision();
    return content;
}

} // namespace quarvex
