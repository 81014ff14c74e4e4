#include "analysis/fault_cause.h"

#include <algorithm>

namespace quarvex {

namespace {

bool hasZeroWidthSegment(YieldMethod method, Curve curve) {
    // The R. Park method also looks the curve up by load, where equal neighbouring loads are the zero width.
    return std::adjacent_find(curve.begin(), curve.end(), [method](const Point& a, const Point& b) {
               return a.x == b.x || (method == YieldMethod::Park && a.y == b.y);
           }) != curve.end();
}

} // namespace

std::optional<FaultCause> floatingFaultCause(YieldMethod method, Curve curve, std::size_t peakIndex,
                                             double initialStiffness) {
    if (curve.empty() || peakIndex >= curve.size())
        return std::nullopt;
    const bool geometric = method == YieldMethod::Geometric;
    if (geometric && initialStiffness == 0.0)
        return FaultCause::ZeroStiffness;
    if (curve[peakIndex].y == curve.front().y)
        return FaultCause::PeakIsFirst;
    if (geometric && peakIndex + 1 == curve.size())
        return FaultCause::PeakIsLast;
    if (hasZeroWidthSegment(method, curve))
        return FaultCause::ZeroWidthSegment;
    return std::nullopt;
}

} // namespace quarvex
