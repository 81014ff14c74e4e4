#pragma once

#include "analysis/series_roles.h"
#include "data/record_layout.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace quarvex {

// What the chart draws: the nine series' points, which of them are on, the backdrop and the title. The
// points are not copied: they must stay valid until the chart is given new content.
struct ChartContent {
    std::array<std::span<const Point>, kSeriesCount> series{};
    std::array<bool, kSeriesCount> shown{};
    // A test record in file order, drawn as a thin grey line beneath the series: not one of them.
    std::span<const Point> backdrop;
    std::string title;
    // Named in the axis titles, "Displacement (mm)" and "Force (kN)", when known.
    RecordUnits units;
    // Changes with every newly imported curve; the chart then shows the whole curve, and otherwise
    // keeps a zoomed view.
    std::uint64_t curveRevision = 0;
};

} // namespace quarvex
