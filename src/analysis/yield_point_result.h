#pragma once

#include "analysis/curve.h"
#include "platform/errors.h"

#include <optional>
#include <vector>

namespace quarvex {

// The outcome of one yield-point method.
struct YieldPointResult {
    double yieldLoad = 0.0;          // Py
    double yieldDisp = 0.0;          // Dy
    double ductility = 0.0;          // mu = Du / Dy
    std::vector<Point> construction; // in the order the method adds them to its line series
    Point yieldPoint;                // (Dy, Py)
    // The ductility is the method's last step: when it faults (Dy = 0) the construction and the yield
    // point are already known and recorded before the fault ends the calculation.
    std::optional<FloatingPointFault> ductilityFault;
};

// Completes a result with mu = Du / Dy, or with the fault that computing it raises.
void setDuctility(YieldPointResult& result, double ultimateDisp);

} // namespace quarvex
