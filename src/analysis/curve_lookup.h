#pragma once

#include "analysis/curve.h"

namespace quarvex {

// Linear interpolation on the first segment, in index order over the whole curve, whose ends enclose the
// value (ends included); 0 when none does. A zero-width enclosing segment raises FloatingPointError.
double LoadAtDisplacement(Curve curve, double x);
double DisplacementAtLoad(Curve curve, double y);

} // namespace quarvex
