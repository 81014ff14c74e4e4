#pragma once

#include "analysis/curve.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace quarvex {

struct PeakPoint {
    double load = 0.0;
    double displacement = 0.0;
    std::int32_t index = 0;
};

// The first point of the largest load; the curve must not be empty.
PeakPoint findPeak(Curve curve);

struct LargestDisplacement {
    double displacement = 0.0;
    std::size_t index = 0;
};

// The first point of the largest displacement; the curve must not be empty.
LargestDisplacement findLargestDisplacement(Curve curve);

// The same for a curve in ascending order of X, as a series keeps it, read from its end.
LargestDisplacement findLargestDisplacementInOrder(Curve curve);

// The displacement where a segment strictly crosses `load` (one end above, the other below), searching
// the segments that start at indices first .. last-1 in order; nothing when none does. A point lying
// exactly on the load is no crossing.
std::optional<double> firstStrictCrossing(Curve curve, std::size_t first, std::size_t last, double load);

// Where the curve first falls through (1 - f) * Pmax from the peak on.
std::optional<double> ultimateCrossing(Curve curve, std::int32_t peakIndex, double ultimateLoad);

// Where the curve first crosses s * Pmax before the peak.
std::optional<double> secantCrossing(Curve curve, std::int32_t peakIndex, double secantLoad);

// Slope from the curve's first point to (xs, Ps); raises FloatingPointError when xs is that point's X.
double secantStiffness(Curve curve, double crossingDisp, double secantLoad);

} // namespace quarvex
