#pragma once

#include "platform/errors.h"

#include <cmath>

// Arithmetic with the fault semantics of an unmasked floating-point unit: a division by zero, an invalid
// operation or an overflow throws FloatingPointError instead of producing an infinity or a NaN.
// Underflow and inexact results pass silently, as they do there.
namespace quarvex::checked {

[[noreturn]] inline void raise(FloatingPointFault fault) {
    throw FloatingPointError(fault);
}

inline double result(double value) {
    if (std::isnan(value))
        raise(FloatingPointFault::InvalidOperation);
    if (std::isinf(value))
        raise(FloatingPointFault::Overflow);
    return value;
}

inline double add(double a, double b) {
    return result(a + b);
}
inline double sub(double a, double b) {
    return result(a - b);
}
inline double mul(double a, double b) {
    return result(a * b);
}

inline double div(double a, double b) {
    if (b == 0.0)
        raise(a == 0.0 || std::isnan(a) ? FloatingPointFault::InvalidOperation : FloatingPointFault::DivisionByZero);
    return result(a / b);
}

} // namespace quarvex::checked
