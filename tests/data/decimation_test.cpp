/*
 * Checks that thinning a curve for drawing keeps its visible shape: few points pass unchanged,
 * each sampled column keeps its lowest and highest load, and a zoomed view keeps a point beyond
 * either edge.
 */
#include "data/decimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace quarvex {
namespace {

std::vector<Point> wave(std::size_t n) {
    std::vector<Point> points;
    for (std::size_t i = 0; i < n; ++i) {
        // x rises evenly from 0 to just below 100, so index order and x order agree; the
        // sortedness check relies on this.
        const double x = static_cast<double>(i) / static_cast<double>(n) * 100.0;
        points.push_back({x, std::sin(x) * 10 + std::sin(x * 37.0)});
    }
    return points;
}

TEST(PointsToDraw, FewPointsAreAllDrawn) {
    const std::vector<Point> points = {{0, 0}, {1, 5}, {2, 3}};
    EXPECT_EQ(pointsToDraw(points, 0, 2, 500), points);
}

TEST(PointsToDraw, KeepsEveryColumnsExtremesInIndexOrder) {
    const std::vector<Point> points = wave(1'000'000);
    const int columns = 587;
    const std::vector<Point> drawn = pointsToDraw(points, 0, 100, columns);
    // At most four points per column and eight more: 2356 of the million.
    EXPECT_LE(drawn.size(), static_cast<std::size_t>(4 * columns + 8));
    EXPECT_EQ(drawn.front(), points.front());
    EXPECT_EQ(drawn.back(), points.back());
    EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end(), [](const Point& a, const Point& b) { return a.x < b.x; }));
    // Per column the drawn extremes are the true ones.
    const double width = 100.0 / columns;
    for (int column : {0, 1, 100, 313, 586}) {
        // A column with no drawn point would keep its infinities and so fail against the true
        // extremes.
        double low = INFINITY, high = -INFINITY, drawnLow = INFINITY, drawnHigh = -INFINITY;
        const auto inColumn = [&](const Point& p) { return std::floor(p.x / width) == column; };
        for (const Point& p : points)
            if (inColumn(p))
                low = std::min(low, p.y), high = std::max(high, p.y);
        for (const Point& p : drawn)
            if (inColumn(p))
                drawnLow = std::min(drawnLow, p.y), drawnHigh = std::max(drawnHigh, p.y);
        EXPECT_EQ(drawnLow, low) << column;
        EXPECT_EQ(drawnHigh, high) << column;
    }
}

TEST(PointsToDraw, AZoomedViewKeepsTheNeighboursOutsideIt) {
    const std::vector<Point> points = wave(100'000);
    const std::vector<Point> drawn = pointsToDraw(points, 50, 60, 300);
    // Calling front or back on an empty vector is undefined, so the test must stop here.
    ASSERT_FALSE(drawn.empty());
    EXPECT_LT(drawn.front().x, 50);
    EXPECT_GT(drawn.back().x, 60);
    EXPECT_LT(drawn.size(), 1300u);
}

} // namespace
} // namespace quarvex
