/*
 * Finds the peak, the largest displacement and the load crossings of a curve by scanning its
 * points. The index from findPeak divides the crossing search: ultimateCrossing looks from it
 * onward, secantCrossing before it. The secant crossing then serves as the end point for
 * secantStiffness.
 */
#include "analysis/characteristic_points.h"

#include "platform/checked_float.h"

namespace quarvex {

PeakPoint findPeak(Curve curve) {
    PeakPoint peak{curve[0].y, curve[0].x, 0};
    for (std::size_t i = 1; i < curve.size(); ++i) {
        // Strictly greater keeps the earliest of equal loads: 3, 7, 7 gives index 1.
        if (curve[i].y > peak.load)
            peak = {curve[i].y, curve[i].x, static_cast<std::int32_t>(i)};
    }
    return peak;
}

LargestDisplacement findLargestDisplacement(Curve curve) {
    LargestDisplacement largest{curve[0].x, 0};
    for (std::size_t i = 1; i < curve.size(); ++i) {
        if (curve[i].x > largest.displacement)
            largest = {curve[i].x, i};
    }
    return largest;
}

LargestDisplacement findLargestDisplacementInOrder(Curve curve) {
    // An empty curve would wrap this index around. Displacements 1, 4, 4 step back from index 2 to
    // 1.
    std::size_t first = curve.size() - 1;
    while (first > 0 && curve[first - 1].x == curve[first].x)
        --first;
    return {curve[first].x, first};
}

std::optional<double> firstStrictCrossing(Curve curve, std::size_t first, std::size_t last, double load) {
    for (std::size_t i = first; i < last && i + 1 < curve.size(); ++i) {
        const Point& a = curve[i];
        const Point& b = curve[i + 1];
        if ((a.y > load && b.y < load) || (a.y < load && b.y > load)) {
            using namespace checked;
            // From (2, 10) to (4, 6) at load 7 this gives 2 + (-3 * 2) / -4 = 3.5.
            return add(a.x, div(mul(sub(load, a.y), sub(b.x, a.x)), sub(b.y, a.y)));
        }
    }
    return std::nullopt;
}

std::optional<double> ultimateCrossing(Curve curve, std::int32_t peakIndex, double ultimateLoad) {
    return firstStrictCrossing(curve, static_cast<std::size_t>(peakIndex), curve.size(), ultimateLoad);
}

// The last segment searched ends at the peak; a peak at index 0 leaves none.
std::optional<double> secantCrossing(Curve curve, std::int32_t peakIndex, double secantLoad) {
    return firstStrictCrossing(curve, 0, static_cast<std::size_t>(peakIndex), secantLoad);
}

double secantStiffness(Curve curve, double crossingDisp, double secantLoad) {
    using namespace checked;
    return div(sub(secantLoad, curve[0].y), sub(crossingDisp, curve[0].x));
}

} // namespace quarvex
