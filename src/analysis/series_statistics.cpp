#include "analysis/series_statistics.h"

#include <algorithm>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <vector>

namespace quarvex {

namespace {

// The smallest series from which a 5 % value is taken: below it the factors are not tabulated.
constexpr std::size_t kFewestForCharacteristic = 3;
// Below this standard deviation of the logarithms a series is taken as that scattered, so that a set of
// equal values does not claim a characteristic value equal to its mean.
constexpr double kLeastLogDeviation = 0.05;
// Values that agree to within this share of the largest of them are one value reached along different
// paths of arithmetic: their spread is round-off, far below what any test measures, and is no scatter.
constexpr double kRoundOffSpread = 1e-12;

} // namespace

MeanAndDeviation meanAndDeviation(std::span<const double> values) {
    MeanAndDeviation result;
    double sum = 0.0;
    for (const double value : values)
        sum += value;
    const double n = static_cast<double>(values.size());
    result.mean = sum / n;
    const auto [least, most] = std::minmax_element(values.begin(), values.end());
    if (values.size() >= 2 && *most - *least <= kRoundOffSpread * std::max(std::abs(*least), std::abs(*most))) {
        result.sd = 0.0;
    } else if (values.size() >= 2) {
        // Two passes: the squares are taken about the mean, not about zero, so that values far from
        // zero keep their scatter.
        double squares = 0.0;
        for (const double value : values)
            squares += (value - result.mean) * (value - result.mean);
        result.sd = std::sqrt(squares / (n - 1.0));
    }
    return result;
}

double unknownVariationFactor(std::size_t n) {
    const double count = static_cast<double>(n);
    const boost::math::students_t distribution(count - 1.0);
    return boost::math::quantile(distribution, 0.95) * std::sqrt(1.0 + 1.0 / count);
}

double confidenceFactor(std::size_t n) {
    const double count = static_cast<double>(n);
    return (6.5 * count + 6.0) / (3.7 * count - 3.0);
}

namespace {

// The statistics as the arithmetic gives them, an overflow included.
QuantityStatistics computedStatistics(std::span<const std::optional<double>> values) {
    QuantityStatistics stats;
    std::vector<double> taken;
    for (const std::optional<double>& value : values) {
        if (value)
            taken.push_back(*value);
    }
    stats.n = taken.size();
    stats.leftOut = values.size() - taken.size();
    if (taken.empty()) {
        stats.note = "no values";
        return stats;
    }
    const MeanAndDeviation spread = meanAndDeviation(taken);
    stats.mean = spread.mean;
    stats.sd = spread.sd;
    if (spread.sd && spread.mean != 0.0)
        stats.cov = *spread.sd / spread.mean;
    const auto [least, most] = std::minmax_element(taken.begin(), taken.end());
    stats.min = *least;
    stats.max = *most;
    if (stats.n < kFewestForCharacteristic) {
        stats.note = "fewer than 3 values";
        return stats;
    }
    stats.kn = unknownVariationFactor(stats.n);
    stats.ks = confidenceFactor(stats.n);
    if (*least <= 0.0) {
        stats.note = "not all values are positive";
        return stats;
    }
    std::vector<double> logs;
    logs.reserve(taken.size());
    for (const double value : taken)
        logs.push_back(std::log(value));
    const MeanAndDeviation logSpread = meanAndDeviation(logs);
    // Values without scatter have logarithms without it, whatever round-off the logarithm adds.
    const double sy = *spread.sd == 0.0 ? 0.0 : *logSpread.sd;
    stats.xkEn1990 = std::exp(logSpread.mean - *stats.kn * sy);
    stats.xkEn14358 = std::exp(logSpread.mean - *stats.ks * std::max(sy, kLeastLogDeviation));
    return stats;
}

// A value the arithmetic took past the largest double is no value: empty, and the note says why.
void leaveOutOverflow(QuantityStatistics& stats) {
    bool overflow = false;
    const auto check = [&](std::optional<double>& value) {
        if (value && !std::isfinite(*value)) {
            value.reset();
            overflow = true;
        }
    };
    for (std::optional<double>* value :
         {&stats.mean, &stats.sd, &stats.min, &stats.max, &stats.kn, &stats.xkEn1990, &stats.ks, &stats.xkEn14358})
        check(*value);
    // A ratio to a mean or deviation that overflowed is none either, whatever it came to.
    if (!stats.mean || !stats.sd)
        stats.cov.reset();
    check(stats.cov);
    if (overflow)
        stats.note = stats.note.empty() ? std::string(kOverflowNote) : std::string(kOverflowNote) + "; " + stats.note;
}

} // namespace

QuantityStatistics quantityStatistics(std::span<const std::optional<double>> values) {
    QuantityStatistics stats = computedStatistics(values);
    leaveOutOverflow(stats);
    return stats;
}

} // namespace quarvex
