/*
 * Divides the ultimate by the yield displacement and keeps a fault beside the result rather than
 * throwing it.
 */
#include "analysis/yield_point_result.h"

#include "platform/checked_float.h"

namespace quarvex {

void setDuctility(YieldPointResult& result, double ultimateDisp) {
    try {
        result.ductility = checked::div(ultimateDisp, result.yieldDisp);
    } catch (const FloatingPointError& fault) {
        result.ductilityFault = fault.fault();
    }
}

} // namespace quarvex
