#pragma once

#include "analysis/curve.h"

#include <cstddef>
#include <optional>

namespace quarvex {

// The area under the segment from a to b, the way every area on the curve is summed.
inline double trapezoidArea(const Point& a, const Point& b) {
    return (a.y + b.y) * 0.5 * (b.x - a.x);
}

// What one pass over the points up to the peak (i = 0 .. p) reads: the curve may hold millions of points,
// and going through them is most of what the readings cost.
struct RisingPart {
    double wholeTrapezoids = 0.0; // area of the segments 0 .. p-1, in index order
    double largestX = 0.0;        // of the points 0 .. p: the sum starts the area up to any x at or beyond it
    std::size_t touching = 0;     // the first point of the largest Y[i] - slope * X[i]
    double intercept = 0.0;       // that largest value: the tangent of the slope from above is Y = slope * X + it
    std::size_t farthest = 0;     // the first point of the largest X[p] * Y[i] - Pmax * X[i]
    double aboveChord = 0.0;      // that largest value, positive when the point lies above the origin–peak chord
};

// A curve with its peak, the first point of the largest load, and the load levels and areas read on it in
// plain double arithmetic: nothing here raises, an overflow or a NaN simply flows into the result.
// The curve must not be empty and must outlive this view.
class PeakedCurve {
public:
    explicit PeakedCurve(Curve curve);

    Curve points() const { return curve_; }
    std::size_t peakIndex() const { return peakIndex_; }
    const Point& peak() const { return curve_[peakIndex_]; }

    // Where the curve first rises to `load` before the peak: the first segment i < p with
    // Y[i] < load <= Y[i+1], interpolated linearly; nothing when there is none.
    std::optional<double> rise(double load) const;

    // The readings of the points up to the peak, the tangent taken at `tangentSlope`.
    RisingPart risingPart(double tangentSlope) const;

    // Where the curve first falls below `load` from the peak on: the first segment i >= p with
    // Y[i] >= load > Y[i+1], interpolated linearly; nothing when there is none.
    std::optional<double> drop(double load) const;

    // The area under the polyline from X[0] to `x`: whole trapezoids in index order while their right end is
    // not beyond x, then the part of the segment that straddles x. 0 when x is not beyond X[0].
    // A caller that has already summed the whole trapezoids of segments 0 .. first-1 in index order, all
    // of their right ends being at or before x, passes that sum and `first` to resume from there.
    double areaUpTo(double x, std::size_t first = 0, double wholeTrapezoidsBefore = 0.0) const;

private:
    Curve curve_;
    std::size_t peakIndex_ = 0;
};

} // namespace quarvex
