#pragma once

#include "analysis/series_roles.h"

#include <array>
#include <vector>

namespace quarvex::testing_support {

// The nine series with their titles and colours, holding the points given per series.
struct SeriesPoints {
    std::array<std::vector<Point>, kSeriesCount> points;

    SeriesSet set() const {
        SeriesSet series;
        for (std::size_t i = 0; i < kSeriesCount; ++i)
            series[i] = SeriesData{kSeriesRoles[i].title, kSeriesRoles[i].colour, points[i]};
        return series;
    }
};

// After an import: the curve and its peak point only.
inline SeriesPoints importedCurve() {
    SeriesPoints data;
    data.points[static_cast<std::size_t>(SeriesId::Curve)] = {{0, 0}, {1.5, 12.25}};
    data.points[static_cast<std::size_t>(SeriesId::PeakPoint)] = {{1.5, 12.25}};
    return data;
}

} // namespace quarvex::testing_support
