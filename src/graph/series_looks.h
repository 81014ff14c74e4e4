#pragma once

#include "analysis/series_roles.h"

#include <array>

namespace quarvex {

enum class MarkerShape { None, Circle, Triangle, Diamond };

// How the chart draws a series beyond its colour: line width, marker shape, fill and half-sizes.
struct SeriesLook {
    int lineWidth; // 0 for point series
    MarkerShape marker;
    Rgb markerFill;
    int markerWidth;
    int markerHeight;
};

inline constexpr std::array<SeriesLook, kSeriesCount> kSeriesLooks = {{
    {3, MarkerShape::None, {}, 0, 0},
    {1, MarkerShape::None, {}, 0, 0},
    {1, MarkerShape::None, {}, 0, 0},
    {1, MarkerShape::None, {}, 0, 0},
    {0, MarkerShape::Circle, {0, 255, 0}, 4, 4},
    {0, MarkerShape::Circle, {0, 0, 255}, 4, 4},
    {0, MarkerShape::Circle, {255, 0, 128}, 4, 4},
    {0, MarkerShape::Triangle, {0, 255, 255}, 5, 4},
    {0, MarkerShape::Diamond, {255, 255, 0}, 5, 5},
}};

// The test record drawn beneath the series: light enough that every series stays readable over it.
inline constexpr Rgb kBackdropColour{170, 170, 170};

} // namespace quarvex
