#pragma once

#include "analysis/curve.h"
#include "analysis/yield_point_result.h"

#include <cstdint>

namespace quarvex {

// The three yield-point constructions. Each needs a curve of at least one point and raises
// FloatingPointError from a step that divides by zero, is invalid or overflows; a fault in the final
// ductility is carried in the result instead (see YieldPointResult).

// Two-line construction on the initial secant stiffness K0.
YieldPointResult GeometricGraphicMethod(Curve curve, double maxLoad, double ultimateDisp, double initialStiffness);

// Secant at loadFactor * Pmax, extended to the peak load.
YieldPointResult RParkMethod(Curve curve, double maxLoad, double ultimateDisp, double loadFactor);

// Elastic–perfectly-plastic curve enclosing the same area up to the peak point (index peakIndex).
YieldPointResult EquivalentEnergyMethod(Curve curve, double maxLoad, double maxLoadDisp, double ultimateDisp,
                                        std::int32_t peakIndex);

} // namespace quarvex
