/*
 * Checks that the checked arithmetic throws for division by zero, invalid operations and overflow
 * but lets underflow and rounding pass, and that a non-empty message gets a full stop unless it
 * ends in punctuation.
 */
#include "platform/checked_float.h"

#include <gtest/gtest.h>

#include <limits>

namespace quarvex {
namespace {

// Gives the message of the fault raised, or an empty one when the operation returns.
std::string faultOf(double (*operation)(double, double), double a, double b) {
    try {
        operation(a, b);
        return "";
    } catch (const FloatingPointError& error) {
        return error.message();
    }
}

TEST(CheckedFloat, RaisesTheFaultsOfAnUnmaskedUnit) {
    constexpr double big = std::numeric_limits<double>::max();
    EXPECT_EQ(faultOf(checked::div, 1, 0), "Floating point division by zero");
    EXPECT_EQ(faultOf(checked::div, -1, -0.0), "Floating point division by zero");
    EXPECT_EQ(faultOf(checked::div, 0, 0), "Invalid floating point operation");
    // Dividing by 0.5 doubles the largest double, just as the product below does.
    EXPECT_EQ(faultOf(checked::div, big, 0.5), "Floating point overflow");
    EXPECT_EQ(faultOf(checked::mul, big, 2), "Floating point overflow");
    EXPECT_EQ(faultOf(checked::add, big, big), "Floating point overflow");
    EXPECT_EQ(faultOf(checked::sub, -big, big), "Floating point overflow");
}

TEST(CheckedFloat, UnderflowAndInexactResultsPass) {
    // The true product, 1e-600, is below the smallest double and becomes 0.
    EXPECT_EQ(checked::mul(1e-300, 1e-300), 0.0);
    EXPECT_DOUBLE_EQ(checked::div(1, 3), 1.0 / 3);
}

TEST(DefaultExceptionReport, AddsAFullStopUnlessThereIsPunctuation) {
    EXPECT_EQ(withFullStop("Floating point division by zero"), "Floating point division by zero.");
    EXPECT_EQ(withFullStop("Already."), "Already.");
    EXPECT_EQ(withFullStop("Import Data first!"), "Import Data first!");
    EXPECT_EQ(withFullStop(""), "");
}

} // namespace
} // namespace quarvex
