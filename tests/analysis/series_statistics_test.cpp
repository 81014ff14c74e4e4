#include "analysis/series_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace quarvex {
namespace {

using Values = std::vector<std::optional<double>>;
constexpr std::nullopt_t none = std::nullopt;

// A value as a table of cases expects it: empty, or equal to `expected` within 5e-8 relative.
void expectValue(const char* what, const std::optional<double>& actual, const std::optional<double>& expected) {
    SCOPED_TRACE(what);
    ASSERT_EQ(actual.has_value(), expected.has_value());
    if (expected) {
        EXPECT_NEAR(*actual, *expected, 5e-8 * std::max(1.0, std::abs(*expected)));
    }
}

struct StatisticsCase {
    const char* name;
    Values values;
    std::size_t n;
    std::size_t leftOut;
    std::optional<double> mean, sd, cov, min, max, kn, xkEn1990, ks, xkEn14358;
    std::string note;
};

// Worked by hand:
// - Py = 40.2, 38.1, 43.7, 41.0, 39.5: sum 202.5, mean 40.5; squared deviations 0.09 + 5.76 + 10.24 + 0.25
//   + 1 = 17.34, /4 = 4.335, sd = 2.0820663, CoV = 2.0820663 / 40.5 = 0.0514090. The logarithms have mean
//   m_y = 3.7002604 and s_y = 0.0508434. t(0.95; 4) = 2.1318468, k_n = 2.1318468·√1.2 = 2.3353211 and
//   x_k = exp(3.7002604 − 2.3353211·0.0508434) = 35.928283; k_s(5) = (32.5 + 6) / (18.5 − 3) = 2.4838710,
//   x_k = exp(3.7002604 − 2.4838710·0.0508434) = 35.657947.
// - 10, 12, 11: mean 11, sd 1, CoV 1/11. With two degrees of freedom t_p = (2p − 1) / √(2p(1 − p)), so
//   t(0.95; 2) = 0.9 / √0.095 = 2.9199856 and k_n(3) = 2.9199856·√(4/3) = 3.3717089; k_s(3) = 25.5 / 8.1
//   = 3.1481481. m_y = ln(1320)/3 = 2.3951290, s_y = 0.0911923: x_k = exp(m_y − k_n s_y) = 8.0659805 and
//   exp(m_y − k_s s_y) = 8.2321094.
// - 40, 40, 40: s_y = 0, so EN 1990 gives the mean 40, and EN 14358 takes 0.05 instead: 40·exp(−0.05·k_s(3))
//   = 40·exp(−0.1574074) = 34.174237.
const std::vector<StatisticsCase> kCases = {
    {"worked check",
     {40.2, 38.1, 43.7, 41.0, 39.5},
     5,
     0,
     40.5,
     2.0820663,
     0.0514090,
     38.1,
     43.7,
     2.3353211,
     35.928283,
     2.4838710,
     35.657947,
     ""},
    {"three replicates",
     {10.0, 12.0, 11.0},
     3,
     0,
     11.0,
     1.0,
     1.0 / 11.0,
     10.0,
     12.0,
     3.3717089,
     8.0659805,
     3.1481481,
     8.2321094,
     ""},
    {"no scatter at all",
     {40.0, 40.0, 40.0},
     3,
     0,
     40.0,
     0.0,
     0.0,
     40.0,
     40.0,
     3.3717089,
     40.0,
     3.1481481,
     34.174237,
     ""},
    // Specimens without a value are left out of everything, and counted.
    {"values missing for some specimens",
     {none, 10.0, none, 12.0, 11.0},
     3,
     2,
     11.0,
     1.0,
     1.0 / 11.0,
     10.0,
     12.0,
     3.3717089,
     8.0659805,
     3.1481481,
     8.2321094,
     ""},
    // Two values: mean 2, sd √2, CoV √2/2; no characteristic value from so few.
    {"two values",
     {1.0, 3.0},
     2,
     0,
     2.0,
     1.4142136,
     0.7071068,
     1.0,
     3.0,
     none,
     none,
     none,
     none,
     "fewer than 3 values"},
    {"one value", {none, 7.0}, 1, 1, 7.0, none, none, 7.0, 7.0, none, none, none, none, "fewer than 3 values"},
    {"no value", {none, none}, 0, 2, none, none, none, none, none, none, none, none, none, "no values"},
    // −1, 2, 5: mean 2, sd 3, CoV 1.5; the logarithm of −1 has no value, but the factors depend on n alone.
    {"a value not positive",
     {-1.0, 2.0, 5.0},
     3,
     0,
     2.0,
     3.0,
     1.5,
     -1.0,
     5.0,
     3.3717089,
     none,
     3.1481481,
     none,
     "not all values are positive"},
    {"a zero value",
     {0.0, 2.0, 4.0},
     3,
     0,
     2.0,
     2.0,
     1.0,
     0.0,
     4.0,
     3.3717089,
     none,
     3.1481481,
     none,
     "not all values are positive"},
    // −1, 1: mean 0, so no coefficient of variation.
    {"a mean of zero",
     {-1.0, 1.0},
     2,
     0,
     0.0,
     1.4142136,
     none,
     -1.0,
     1.0,
     none,
     none,
     none,
     none,
     "fewer than 3 values"},
};

TEST(QuantityStatistics, MatchTheCasesWorkedByHand) {
    for (const StatisticsCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const QuantityStatistics s = quantityStatistics(c.values);
        EXPECT_EQ(s.n, c.n);
        EXPECT_EQ(s.leftOut, c.leftOut);
        expectValue("mean", s.mean, c.mean);
        expectValue("sd", s.sd, c.sd);
        expectValue("cov", s.cov, c.cov);
        expectValue("min", s.min, c.min);
        expectValue("max", s.max, c.max);
        expectValue("kn", s.kn, c.kn);
        expectValue("xk EN 1990", s.xkEn1990, c.xkEn1990);
        expectValue("ks", s.ks, c.ks);
        expectValue("xk EN 14358", s.xkEn14358, c.xkEn14358);
        EXPECT_EQ(s.note, c.note);
    }
}

// The Student t quantile for four degrees of freedom, 2.1318468, from the published tables.
TEST(QuantityStatistics, FactorsFollowTheirDefinitions) {
    EXPECT_NEAR(unknownVariationFactor(5), 2.1318468 * std::sqrt(1.2), 1e-7);
    EXPECT_NEAR(confidenceFactor(5), 38.5 / 15.5, 1e-12);
    // Many replicates: t tends to 1.6448536 and k_s to 6.5/3.7.
    EXPECT_NEAR(unknownVariationFactor(100000), 1.6448536, 1e-4);
    EXPECT_NEAR(confidenceFactor(100000), 6.5 / 3.7, 1e-4);
}

// A scatter far below the values' size survives: squares taken about zero would lose it.
TEST(QuantityStatistics, KeepTheScatterOfLargeValues) {
    const Values values = {1e9 + 1.0, 1e9 + 2.0, 1e9 + 3.0};
    const QuantityStatistics s = quantityStatistics(values);
    ASSERT_TRUE(s.sd);
    EXPECT_NEAR(*s.sd, 1.0, 1e-6);
}

// One ductility reached along different paths of arithmetic differs in its last bits: that is no scatter,
// and no coefficient of variation of 1e-16 may be printed for it. A real scatter, however small beside the
// values, is kept.
TEST(QuantityStatistics, RoundOffIsNoScatter) {
    const double x = 2.83994;
    const struct {
        const char* name;
        Values values;
        bool scattered;
    } cases[] = {
        {"equal", {x, x, x}, false},
        {"a few bits apart", {x, std::nextafter(x, 3.0), std::nextafter(std::nextafter(x, 0.0), 0.0)}, false},
        {"negative, bits apart", {-x, std::nextafter(-x, 0.0), -x}, false},
        {"a millionth apart", {x, x * (1.0 + 1e-6), x}, true},
        {"a billionth of large values", {1e9, 1e9 + 1.0, 1e9 + 2.0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QuantityStatistics s = quantityStatistics(c.values);
        ASSERT_TRUE(s.sd && s.cov);
        EXPECT_EQ(*s.sd > 0.0, c.scattered);
        EXPECT_EQ(*s.cov != 0.0, c.scattered);
        if (!c.scattered && *s.min > 0.0) {
            // s_y = 0: the EN 1990 value is the mean, the EN 14358 one takes its least deviation.
            EXPECT_NEAR(*s.xkEn1990, *s.mean, 1e-12 * *s.mean);
            EXPECT_NEAR(*s.xkEn14358, *s.mean * std::exp(-0.05 * *s.ks), 1e-12 * *s.mean);
        }
    }
}

// A sum past the largest number gave a mean of inf with sd 0, printed without a word.
TEST(QuantityStatistics, LeaveWhatOverflowsEmptyWithANote) {
    const struct {
        const char* what;
        Values values;
        bool mean;
        bool sd;
    } cases[] = {
        {"four peak loads of 5e307", {5e307, 5e307, 5e307, 5e307}, false, true},
        {"a spread past the largest number", {1.5e308, -1.5e308, 1.5e308}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QuantityStatistics s = quantityStatistics(c.values);
        EXPECT_EQ(s.mean.has_value(), c.mean);
        EXPECT_EQ(s.sd.has_value(), c.sd);
        EXPECT_FALSE(s.cov);
        for (const std::optional<double>& value : {s.mean, s.sd, s.cov, s.min, s.max, s.xkEn1990, s.xkEn14358})
            EXPECT_TRUE(!value || std::isfinite(*value));
        EXPECT_TRUE(s.note.starts_with(kOverflowNote)) << s.note;
        EXPECT_EQ(s.n, c.values.size());
    }
    EXPECT_EQ(quantityStatistics(Values{5e307, 5e307, 5e307, 5e307}).note, "overflow");
    EXPECT_EQ(quantityStatistics(Values{1e308, 1e308}).note, "overflow; fewer than 3 values");
}

} // namespace
} // namespace quarvex
