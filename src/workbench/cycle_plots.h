#pragma once

#include "analysis/curve.h"
#include "analysis/cycle_table.h"
#include "data/record_layout.h"

#include <string>
#include <vector>

// What the cycles window charts, as plain series, so that the chart only draws.
namespace quarvex {

enum class CyclePlot {
    Energy,    // E_D of the resolved cycles and ΣE_D against the cycle number
    Stiffness, // K_pp against the amplitude (d⁺ − d⁻) / 2
    Damping,   // ξ_eq against the amplitude, where there is one
};

enum class PlotMarks {
    Line,    // in cycle order, a line through the points
    Markers, // points apart: against the amplitude, the cycles' order is no order of their x
};

struct CyclePlotSeries {
    std::string name;
    PlotMarks marks = PlotMarks::Line;
    std::vector<Point> points;
};

struct CyclePlotContent {
    std::string xTitle; // with the record's units when known
    std::string yTitle;
    std::vector<CyclePlotSeries> series;
};

CyclePlotContent cyclePlot(const CycleTable& table, CyclePlot plot, const RecordUnits& units);

} // namespace quarvex
