#pragma once

#include "analysis/series_roles.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace quarvex {

// What the chart draws: the nine series' points, which of them are on, and the title. The points are
// not copied: they must stay valid until the chart is given new content.
struct ChartContent {
    std::array<std::span<const Point>, kSeriesCount> series{};
    std::array<bool, kSeriesCount> shown{};
    std::string title;
    // Changes with every newly imported curve; the chart then shows the whole curve, and otherwise
    // keeps a zoomed view.
    std::uint64_t curveRevision = 0;
};

} // namespace quarvex
