/*
 * Reads load from displacement, or displacement from load, with one template whose member pointers
 * name the searched and the interpolated coordinate.
 */
#include "analysis/curve_lookup.h"

#include "platform/checked_float.h"

namespace quarvex {

namespace {

// Interpolates `along` at the first segment whose `key` values enclose `value`.
template <double Point::*key, double Point::*along> double interpolateAt(Curve curve, double value) {
    for (std::size_t i = 0; i + 1 < curve.size(); ++i) {
        const double k0 = curve[i].*key;
        const double k1 = curve[i + 1].*key;
        // Both orders are tested because loads may fall as well as rise along the curve.
        if ((k0 <= value && value <= k1) || (k0 >= value && value >= k1)) {
            const double a0 = curve[i].*along;
            const double a1 = curve[i + 1].*along;
            using namespace checked;
            // Between (0, 0) and (4, 8), x = 1 gives 0 + 1 * 8 / 4 = 2.
            return add(a0, div(mul(sub(value, k0), sub(a1, a0)), sub(k1, k0)));
        }
    }
    return 0.0;
}

} // namespace

double LoadAtDisplacement(Curve curve, double x) {
    return interpolateAt<&Point::x, &Point::y>(curve, x);
}

double DisplacementAtLoad(Curve curve, double y) {
    return interpolateAt<&Point::y, &Point::x>(curve, y);
}

} // namespace quarvex
