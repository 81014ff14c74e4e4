#include "analysis/mean_envelope.h"
#include "analysis/series_statistics.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace quarvex {
namespace {

struct Expected {
    double displacement;
    double mean;
    std::optional<double> sd;
    std::size_t n;
};

void expectPoints(const std::vector<MeanEnvelopePoint>& actual, const std::vector<Expected>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(actual[i].displacement, expected[i].displacement);
        EXPECT_NEAR(actual[i].mean, expected[i].mean, 1e-7);
        ASSERT_EQ(actual[i].sd.has_value(), expected[i].sd.has_value());
        if (expected[i].sd) {
            EXPECT_NEAR(*actual[i].sd, *expected[i].sd, 1e-6);
        }
        EXPECT_EQ(actual[i].n, expected[i].n);
    }
}

// Three envelopes by hand:
//   A (−1, −1) (0, 0) (2, 4) (6, 8)    ends at 6
//   B (1, 2) (3, 6) (5, 7)             ends at 5, begins beyond 0
//   C (0, 0) (4, 6) (7, 9) (8, 9)      ends at 8
// and D = min(6, 5, 8) = 5. The grid is their displacements in [0, 5], 0 once although A and C both hold
// it, −1 not at all: 0, 1, 2, 3, 4, 5.
//   at 0: A 0, C 0, B begins at 1 and is left out: mean 0, sd 0, n 2
//   at 1: A 2, B 2, C 1.5: mean 5.5/3, sd √(1/12) = 0.2886751
//   at 2: A 4, B 4, C 3: mean 11/3, sd √(1/3) = 0.5773503
//   at 3: A 5, B 6, C 4.5: mean 15.5/3, sd √(7/12) = 0.7637626
//   at 4: A 6, B 6.5, C 6: mean 18.5/3, sd √(1/12)
//   at 5: A 7, B 7 (its last point), C 7: mean 7, sd 0
// A fourth envelope that steps back is left out, named by its place.
TEST(MeanEnvelope, AveragesThreeHandMadeEnvelopesOnTheirCommonGrid) {
    const std::vector<Point> a = {{-1, -1}, {0, 0}, {2, 4}, {6, 8}};
    const std::vector<Point> b = {{1, 2}, {3, 6}, {5, 7}};
    const std::vector<Point> stepsBack = {{0, 0}, {2, 1}, {2, 3}};
    const std::vector<Point> c = {{0, 0}, {4, 6}, {7, 9}, {8, 9}};
    const std::array<std::span<const Point>, 4> curves = {a, b, stepsBack, c};
    const MeanEnvelope mean = meanEnvelope(curves);
    EXPECT_EQ(mean.leftOut, std::vector<std::size_t>{2});
    expectPoints(mean.points, {{0, 0, 0.0, 2},
                               {1, 5.5 / 3, 0.2886751, 3},
                               {2, 11.0 / 3, 0.5773503, 3},
                               {3, 15.5 / 3, 0.7637626, 3},
                               {4, 18.5 / 3, 0.2886751, 3},
                               {5, 7, 0.0, 3}});
}

TEST(MeanEnvelope, OfOneCurveIsThatCurveWithoutScatter) {
    const std::vector<Point> a = {{0, 0}, {1, 3}};
    const std::array<std::span<const Point>, 1> curves = {a};
    expectPoints(meanEnvelope(curves).points, {{0, 0, std::nullopt, 1}, {1, 3, std::nullopt, 1}});
}

TEST(MeanEnvelope, OfNoCurveKeptIsEmpty) {
    const std::vector<Point> empty;
    const std::vector<Point> flat = {{0, 0}, {0, 1}};
    const std::array<std::span<const Point>, 2> curves = {empty, flat};
    const MeanEnvelope mean = meanEnvelope(curves);
    EXPECT_TRUE(mean.points.empty());
    EXPECT_EQ(mean.leftOut, (std::vector<std::size_t>{0, 1}));
}

// Specimens whose displacements all differ: 1,500 curves of 20 points give 30,000 displacements, and
// interpolated one by one the loads grew with the square of the specimens (10,000 such took minutes).
TEST(MeanEnvelope, OfManyCurvesWithDisplacementsOfTheirOwnIsTheMeanOfTheirLoads) {
    std::vector<std::vector<Point>> owned;
    for (int c = 0; c < 1500; ++c) {
        std::vector<Point> curve;
        const double stretch = 1.0 + c * 1e-4;
        // All alike up to (1, 10), apart beyond it.
        curve.push_back({0.0, 0.0});
        curve.push_back({1.0, 10.0});
        for (int i = 2; i < 20; ++i) {
            const double x = 1.0 + (i - 1) * stretch;
            curve.push_back({x, 10.0 + std::sqrt(x) * (1.0 + 0.01 * (c % 7))});
        }
        owned.push_back(std::move(curve));
    }
    const std::vector<std::span<const Point>> curves(owned.begin(), owned.end());
    const MeanEnvelope mean = meanEnvelope(curves);
    ASSERT_FALSE(mean.points.empty());
    EXPECT_EQ(mean.points.back().displacement, 19.0);
    EXPECT_GT(mean.points.size(), 20'000u);
    // The loads at a displacement, interpolated as one curve is read.
    const auto loadsAt = [&](double x) {
        std::vector<double> loads;
        for (const auto& curve : owned) {
            if (x < curve.front().x)
                continue;
            std::size_t j = 1;
            while (j + 1 < curve.size() && curve[j].x < x)
                ++j;
            const Point& l = curve[j - 1];
            const Point& r = curve[j];
            loads.push_back(l.y + (r.y - l.y) * (x - l.x) / (r.x - l.x));
        }
        return loads;
    };
    for (std::size_t i = 0; i < mean.points.size(); i += 997) {
        const MeanEnvelopePoint& point = mean.points[i];
        SCOPED_TRACE(point.displacement);
        const std::vector<double> loads = loadsAt(point.displacement);
        const MeanAndDeviation expected = meanAndDeviation(loads);
        EXPECT_EQ(point.n, loads.size());
        EXPECT_NEAR(point.mean, expected.mean, 1e-9 * std::abs(expected.mean));
        ASSERT_TRUE(point.sd);
        EXPECT_NEAR(*point.sd, *expected.sd, 1e-9 * std::abs(expected.mean));
    }
    // Where every curve passes through one point, they agree: no scatter at all.
    ASSERT_EQ(mean.points[1].displacement, 1.0);
    EXPECT_EQ(mean.points[1].sd, 0.0);
    EXPECT_NEAR(mean.points[1].mean, 10.0, 1e-12);
}

// Positive (0, 0) (1, 10) (2, 12), negative (0, 0) (0.5, 4) (3, 14): min(D⁺, D⁻) = 2, the union in [0, 2] is
// 0, 0.5, 1, 2. At 0.5: 5 and 4 → 4.5; at 1: 10 and 4 + 10·0.5/2.5 = 6 → 8; at 2: 12 and 4 + 10·1.5/2.5 = 10
// → 11.
TEST(SymmetricCurve, AveragesBothDirectionsOnTheirUnion) {
    const std::vector<Point> positive = {{0, 0}, {1, 10}, {2, 12}};
    const std::vector<Point> negative = {{0, 0}, {0.5, 4}, {3, 14}};
    const auto curve = symmetricCurve(positive, negative);
    ASSERT_TRUE(curve);
    EXPECT_EQ(*curve, (std::vector<Point>{{0, 0}, {0.5, 4.5}, {1, 8}, {2, 11}}));
    EXPECT_FALSE(symmetricCurve(positive, std::vector<Point>{{0, 0}, {1, 1}, {0.5, 2}}));
}

} // namespace
} // namespace quarvex
