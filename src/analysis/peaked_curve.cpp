/*
 * Finds the peak once, on construction, and reads the curve relative to that index. The rise and
 * the one-pass sums walk the points up to the peak; the drop walks from the peak to the end. The
 * area sum pays no heed to the peak, but can resume from the trapezoid sum that the rising pass
 * leaves.
 */
#include "analysis/peaked_curve.h"

#include <algorithm>

namespace quarvex {

namespace {

// Both callers have the load strictly past one end of the segment and at or past the other, so the
// two loads differ and the divisor is not 0.
double interpolateDisplacement(const Point& a, const Point& b, double load) {
    return a.x + (load - a.y) * (b.x - a.x) / (b.y - a.y);
}

} // namespace

PeakedCurve::PeakedCurve(Curve curve) : curve_(curve) {
    double peakLoad = curve_[0].y;
    for (std::size_t i = 1; i < curve_.size(); ++i) {
        // Strictly greater keeps the first of equal peaks: loads 1, 5, 5 give index 1.
        if (curve_[i].y > peakLoad) {
            peakLoad = curve_[i].y;
            peakIndex_ = i;
        }
    }
}

std::optional<double> PeakedCurve::rise(double load) const {
    for (std::size_t i = 0; i < peakIndex_; ++i) {
        if (curve_[i].y < load && load <= curve_[i + 1].y)
            return interpolateDisplacement(curve_[i], curve_[i + 1], load);
    }
    return std::nullopt;
}

RisingPart PeakedCurve::risingPart(double tangentSlope) const {
    const Point& peak = this->peak();
    const Point& first = curve_[0];
    RisingPart part;
    part.largestX = first.x;
    part.intercept = first.y - tangentSlope * first.x;
    part.aboveChord = peak.x * first.y - peak.y * first.x;
    for (std::size_t i = 1; i <= peakIndex_; ++i) {
        const Point& point = curve_[i];
        part.wholeTrapezoids += trapezoidArea(curve_[i - 1], point);
        part.largestX = std::max(part.largestX, point.x);
        const double intercept = point.y - tangentSlope * point.x;
        if (intercept > part.intercept) {
            part.intercept = intercept;
            part.touching = i;
        }
        // With the peak at (4, 8), the point (1, 3) gives 4·3 - 8·1 = 4: it lies above the chord,
        // whose load there is 2.
        const double aboveChord = peak.x * point.y - peak.y * point.x;
        if (aboveChord > part.aboveChord) {
            part.aboveChord = aboveChord;
            part.farthest = i;
        }
    }
    return part;
}

std::optional<double> PeakedCurve::drop(double load) const {
    for (std::size_t i = peakIndex_; i + 1 < curve_.size(); ++i) {
        if (curve_[i].y >= load && load > curve_[i + 1].y)
            return interpolateDisplacement(curve_[i], curve_[i + 1], load);
    }
    return std::nullopt;
}

double PeakedCurve::areaUpTo(double x, std::size_t first, double wholeTrapezoidsBefore) const {
    double area = wholeTrapezoidsBefore;
    for (std::size_t i = first; i + 1 < curve_.size(); ++i) {
        const Point& a = curve_[i];
        const Point& b = curve_[i + 1];
        // Through (0, 0), (2, 4), (4, 4) up to x = 3: the first trapezoid adds 4, the cut one 4·1,
        // 8 in all.
        if (b.x <= x) {
            area += trapezoidArea(a, b);
            continue;
        }
        if (a.x < x) {
            const double loadAtX = a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x);
            area += (a.y + loadAtX) * 0.5 * (x - a.x);
        }
        break;
    }
    return area;
}

} // namespace quarvex
