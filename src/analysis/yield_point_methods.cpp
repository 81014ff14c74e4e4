#include "analysis/yield_point_methods.h"

#include "analysis/curve_lookup.h"
#include "platform/checked_float.h"

#include <cmath>

namespace quarvex {

using namespace checked;

namespace {

YieldPointResult finish(Curve curve, double yieldDisp, double ultimateDisp, std::vector<Point> construction) {
    YieldPointResult result;
    result.yieldDisp = yieldDisp;
    result.yieldLoad = LoadAtDisplacement(curve, yieldDisp);
    result.construction = std::move(construction);
    result.yieldPoint = {result.yieldDisp, result.yieldLoad};
    setDuctility(result, ultimateDisp);
    return result;
}

} // namespace

YieldPointResult GeometricGraphicMethod(Curve curve, double maxLoad, double ultimateDisp, double initialStiffness) {
    const Point start = curve.front();
    const double e = div(maxLoad, initialStiffness);          // A = (e, Pmax)
    const double dB = LoadAtDisplacement(curve, e);           // B = (e, dB)
    const double k1 = div(sub(dB, start.y), sub(e, start.x)); // secant from the start through B
    const double dy = div(maxLoad, k1);                       // C = (Dy, Pmax)
    return finish(curve, dy, ultimateDisp, {start, {e, maxLoad}, {e, dB}, start, {dy, maxLoad}, {dy, start.y}});
}

YieldPointResult RParkMethod(Curve curve, double maxLoad, double ultimateDisp, double loadFactor) {
    const Point start = curve.front();
    const double e = mul(loadFactor, maxLoad);
    const double c = DisplacementAtLoad(curve, e);
    const double k = div(sub(e, start.y), sub(c, start.x));
    const double dy = div(maxLoad, k);
    return finish(curve, dy, ultimateDisp, {start, {c, e}, {dy, maxLoad}, {dy, start.y}});
}

YieldPointResult EquivalentEnergyMethod(Curve curve, double maxLoad, double maxLoadDisp, double ultimateDisp,
                                        std::int32_t peakIndex) {
    const Point start = curve.front();
    // Summed in plain arithmetic first, in the same order: an infinity or a NaN on the way stays in the
    // sum, so a finite sum means no step faulted. Only then is it summed again step by step, to raise
    // the first fault.
    double area = 0.0;
    for (std::int32_t i = 0; i < peakIndex; ++i) {
        const double rise0 = curve[i].y - start.y;
        const double rise1 = curve[i + 1].y - start.y;
        const double width = curve[i + 1].x - curve[i].x;
        area = area + (rise0 + rise1) * width * 0.5;
    }
    if (!std::isfinite(area)) {
        area = 0.0;
        for (std::int32_t i = 0; i < peakIndex; ++i) {
            const double rise0 = sub(curve[i].y, start.y);
            const double rise1 = sub(curve[i + 1].y, start.y);
            const double width = sub(curve[i + 1].x, curve[i].x);
            area = add(area, mul(mul(add(rise0, rise1), width), 0.5));
        }
    }
    const double dy = sub(sub(mul(2.0, maxLoadDisp), div(mul(2.0, area), sub(maxLoad, start.y))), start.x);
    return finish(curve, dy, ultimateDisp, {start, {dy, maxLoad}, {dy, start.y}});
}

} // namespace quarvex
