#pragma once

#include "analysis/curve.h"

#include <cstddef>
#include <optional>

namespace quarvex {

// The three yield-point methods, in the order Calculate runs them.
enum class YieldMethod { Geometric, Park, Energy };

// The typical causes of a floating-point fault that stops a yield-point method.
enum class FaultCause {
    PeakIsLast,       // the geometric method's point A lies beyond the curve's end
    PeakIsFirst,      // no rise to the peak: Pmax equals the start load
    ZeroWidthSegment, // two neighbouring points at one displacement (or, for the R. Park method, one load)
    ZeroStiffness,    // K0 = 0: the geometric method's first line never reaches the peak load
};

// Which typical cause explains a floating-point fault that the method raised on the curve, whose peak is
// the point at peakIndex; initialStiffness is the geometric method's K0. Looked for in the order of the
// enumeration's comments read upwards: K0 = 0 (geometric method), the peak first, the peak last (geometric
// method), a zero-width segment. None when no typical cause applies, or for an empty curve.
std::optional<FaultCause> floatingFaultCause(YieldMethod method, Curve curve, std::size_t peakIndex,
                                             double initialStiffness);

} // namespace quarvex
