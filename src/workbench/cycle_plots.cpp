/*
 * Turns the rows of a cycle table into titled series of points ready to draw. The requested plot
 * picks the axis titles, the marks and the value read from each row: the energies run against the
 * cycle number as two lines, the stiffness and the damping against the amplitude as separate
 * markers. A row whose value is empty gives no point.
 */
#include "workbench/cycle_plots.h"

namespace quarvex {
namespace {

// Half the distance between the two tips, wherever the loop is centred: tips at 12 and -8 give 10.
double amplitude(const CycleRow& row) {
    return (row.dPos - row.dNeg) / 2.0;
}

} // namespace

CyclePlotContent cyclePlot(const CycleTable& table, CyclePlot plot, const RecordUnits& units) {
    CyclePlotContent content;
    switch (plot) {
    case CyclePlot::Energy: {
        content.xTitle = "Cycle";
        content.yTitle = withUnit("Dissipated energy", combinedUnit(units, "·"));
        CyclePlotSeries each{"E_D", PlotMarks::Line, {}};
        CyclePlotSeries cumulative{"ΣE_D", PlotMarks::Line, {}};
        for (const CycleRow& row : table.rows) {
            const auto cycle = static_cast<double>(row.cycle);
            // Each energy is tested on its own, so the two series can differ in length.
            if (row.energy)
                each.points.push_back({cycle, *row.energy});
            if (row.cumulativeEnergy)
                cumulative.points.push_back({cycle, *row.cumulativeEnergy});
        }
        content.series = {std::move(each), std::move(cumulative)};
        return content;
    }
    case CyclePlot::Stiffness: {
        content.xTitle = withUnit("Amplitude", units.displacement);
        content.yTitle = withUnit("K_pp", combinedUnit(units, "/"));
        CyclePlotSeries stiffness{"K_pp", PlotMarks::Markers, {}};
        for (const CycleRow& row : table.rows) {
            if (row.kpp)
                stiffness.points.push_back({amplitude(row), *row.kpp});
        }
        content.series = {std::move(stiffness)};
        return content;
    }
    // Damping is built after the switch, so every path returns filled content.
    case CyclePlot::Damping:
        break;
    }
    content.xTitle = withUnit("Amplitude", units.displacement);
    content.yTitle = "ξ_eq";
    CyclePlotSeries damping{"ξ_eq", PlotMarks::Markers, {}};
    for (const CycleRow& row : table.rows) {
        if (row.damping)
            damping.points.push_back({amplitude(row), *row.damping});
    }
    content.series = {std::move(damping)};
    return content;
}

} // namespace quarvex
