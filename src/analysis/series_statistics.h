#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace quarvex {

// What a series of replicates gives for one quantity. Each value is empty where it is not defined:
// mean, min and max need one value, the standard deviation (divisor n − 1) and the coefficient of
// variation two (and a mean other than 0), k_n and k_s three, the characteristic values three values
// that are all positive, in which case `note` is empty; otherwise `note` says why they are not given.
struct QuantityStatistics {
    std::size_t n = 0;       // the values taken
    std::size_t leftOut = 0; // the specimens given without a value
    std::optional<double> mean;
    std::optional<double> sd;
    std::optional<double> cov;
    std::optional<double> min;
    std::optional<double> max;
    std::optional<double> kn;
    std::optional<double> xkEn1990;
    std::optional<double> ks;
    std::optional<double> xkEn14358;
    std::string note;
};

// The note of a statistic, an envelope or an energy that the arithmetic took past the largest number:
// the value is left empty rather than given as inf or nan.
inline constexpr const char* kOverflowNote = "overflow";

// The statistics over one value per active specimen, empty where a specimen has none. A value that
// overflows (four values of 5e307 sum past the largest number) is left empty, and so is the coefficient
// of variation of an empty mean or deviation; `note` then starts with kOverflowNote.
QuantityStatistics quantityStatistics(std::span<const std::optional<double>> values);

// k_n = t(0.95; n − 1)·√(1 + 1/n), the factor of a 5 % value with the coefficient of variation unknown;
// n must be 3 or more.
double unknownVariationFactor(std::size_t n);
// k_s(n) = (6.5n + 6) / (3.7n − 3), the factor of a 5 % value at 75 % confidence; n must be 3 or more.
double confidenceFactor(std::size_t n);

// Mean and sample standard deviation (empty below two values) of plain numbers, at least one. Values that
// agree to within round-off (a trillionth of the largest) have a deviation of exactly 0.
struct MeanAndDeviation {
    double mean = 0.0;
    std::optional<double> sd;
};
MeanAndDeviation meanAndDeviation(std::span<const double> values);

} // namespace quarvex
