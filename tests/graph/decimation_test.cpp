/*
 * Checks how a long record is cut down to what a plot can show, for polylines, markers and
 * segments between rounded pixels. wave and cyclicRecord build the large inputs, the first with x
 * growing steadily, the second with x running back and forth. Their results are held against
 * properties worked out from the full record, by scanning its columns or through cellsTouched and
 * isSubsequence, so that no expected list is needed. Small hand-made cases pin down what happens
 * at cell borders, beyond the edges and for NaN.
 */
#include "graph/decimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace quarvex {
namespace {

// x climbs from 0 to just below 100, by 0.0001 a point for a million points. The sin(37x) part
// lays a fast ripple on the slow wave.
std::vector<Point> wave(std::size_t n) {
    std::vector<Point> points;
    for (std::size_t i = 0; i < n; ++i) {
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
    // 587 columns are about 0.17 wide and hold some 1,700 points each; four drawn points a column
    // and 8 to spare allow 2,356 in all.
    EXPECT_LE(drawn.size(), static_cast<std::size_t>(4 * columns + 8));
    EXPECT_EQ(drawn.front(), points.front());
    EXPECT_EQ(drawn.back(), points.back());
    EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end(), [](const Point& a, const Point& b) { return a.x < b.x; }));
    // Per column the drawn extremes are the true ones.
    const double width = 100.0 / columns;
    for (int column : {0, 1, 100, 313, 586}) {
        // Starting from the infinities makes a column without a drawn point fail, as drawnLow then
        // stays infinite while low is a real value.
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
    ASSERT_FALSE(drawn.empty());
    // The nearest points beyond both edges must stay, or the line would stop short of the view's
    // borders. About 10,000 points lie between 50 and 60, and fewer than 1,300 may be drawn.
    EXPECT_LT(drawn.front().x, 50);
    EXPECT_GT(drawn.back().x, 60);
    EXPECT_LT(drawn.size(), 1300u);
}

// A cyclic record in file order: amplitudes growing from cycle to cycle, with noise far below a pixel.
std::vector<Point> cyclicRecord(std::size_t n) {
    std::vector<Point> points;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(n) * 12.0 * 6.283185307179586;
        const double amplitude = 1.0 + t / 6.283185307179586;
        const double x = amplitude * std::sin(t) + 1e-4 * std::sin(i * 7.3);
        points.push_back({x, 80.0 * std::tanh(x / 4.0) + 5.0 * std::cos(t) + 1e-3 * std::sin(i * 3.1)});
    }
    return points;
}

// The pixel cells of the grid a polyline touches, found by sampling each of its segments finely.
std::set<std::pair<int, int>> cellsTouched(const std::vector<Point>& line, const PixelGrid& grid) {
    std::set<std::pair<int, int>> cells;
    const double width = (grid.xTo - grid.xFrom) / grid.columns;
    const double height = (grid.yTo - grid.yFrom) / grid.rows;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Point a = line[i];
        const Point b = line[i + 1];
        const double span = std::max(std::fabs(b.x - a.x) / width, std::fabs(b.y - a.y) / height);
        // Up to the cap of 1e5 cells, more than four samples fall on each cell's length: a segment
        // 2.5 columns long gets 4 * 2 + 4 = 12 steps. The cap keeps the conversion to int in range
        // for very long segments.
        const int steps = 4 * static_cast<int>(std::min(span, 1e5)) + 4;
        for (int k = 0; k <= steps; ++k) {
            const double t = static_cast<double>(k) / steps;
            // floor sends -0.5 to -1, where a cast would give 0 and count a point left of the grid
            // as inside. The cast to int waits until the range is checked.
            const double column = std::floor((a.x + t * (b.x - a.x) - grid.xFrom) / width);
            const double row = std::floor((a.y + t * (b.y - a.y) - grid.yFrom) / height);
            if (column >= 0 && column < grid.columns && row >= 0 && row < grid.rows)
                cells.insert({static_cast<int>(column), static_cast<int>(row)});
        }
    }
    return cells;
}

// Takes the earliest match for each point of part, which finds a subsequence whenever there is
// one; an empty part passes.
bool isSubsequence(const std::vector<Point>& part, const std::vector<Point>& whole) {
    std::size_t j = 0;
    for (const Point& p : whole) {
        if (j < part.size() && part[j] == p)
            ++j;
    }
    return j == part.size();
}

TEST(PolylineToDraw, ARecordRunningBackAndForthTouchesTheSamePixels) {
    const std::vector<Point> record = cyclicRecord(200'000);
    const std::vector<PixelGrid> views = {
        {-14, 14, -90, 90, 587, 290}, // the whole record
        {2, 6, 20, 60, 587, 290},     // zoomed in: most of the record lies beyond the edges
    };
    for (const PixelGrid& grid : views) {
        const std::vector<Point> drawn = polylineToDraw(record, grid);
        EXPECT_LT(drawn.size(), record.size() / 4) << grid.xFrom;
        // The record starts at (0, 5), outside the zoomed view, and that point must still be drawn
        // first.
        EXPECT_EQ(drawn.front(), record.front());
        EXPECT_EQ(drawn.back(), record.back());
        EXPECT_TRUE(isSubsequence(drawn, record));
        EXPECT_EQ(cellsTouched(drawn, grid), cellsTouched(record, grid)) << grid.xFrom;
    }
}

TEST(PolylineToDraw, KeepsTheEndsOfEachRunInOneCellOrBeyondOneEdge) {
    const PixelGrid grid{0, 4, 0, 4, 4, 4};
    struct Case {
        const char* what;
        std::vector<Point> points;
        std::vector<Point> drawn;
    };
    // Cells are 1 by 1, and a run shrinks to its first and last point. Left and right go before
    // top and bottom: (5, 6) lies beyond the top and the right edge and opens the right edge's
    // run, so (2, 6) stays as the end of the top one.
    const std::vector<Case> cases = {
        {"a run in one cell", {{0.1, 0.1}, {0.9, 0.9}, {0.5, 0.2}, {1.5, 0.5}}, {{0.1, 0.1}, {0.5, 0.2}, {1.5, 0.5}}},
        {"a cell left and entered again",
         {{0.1, 0.1}, {1.5, 0.5}, {0.2, 0.2}, {0.3, 0.3}},
         {{0.1, 0.1}, {1.5, 0.5}, {0.2, 0.2}, {0.3, 0.3}}},
        {"beyond the left edge, at every height",
         {{-5, 0.5}, {-6, 30}, {-1, -20}, {-5, -2}, {0.5, -3}, {1.5, -4}, {2.5, 0.5}},
         {{-5, 0.5}, {-5, -2}, {0.5, -3}, {1.5, -4}, {2.5, 0.5}}},
        {"beyond the top edge, then the right edge",
         {{0.5, 5}, {3.5, 9}, {2, 6}, {5, 6}, {9, 1}, {5, 0.5}},
         {{0.5, 5}, {2, 6}, {5, 6}, {5, 0.5}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(polylineToDraw(c.points, grid), c.drawn) << c.what;
}

TEST(PolylineToDraw, FewPointsOrAnEmptyViewAreAllDrawn) {
    const std::vector<Point> points = {{0.1, 0.1}, {0.2, 0.2}, {0.3, 0.1}};
    EXPECT_EQ(polylineToDraw(std::vector<Point>{{0.1, 0.1}, {0.2, 0.2}}, {0, 4, 0, 4, 4, 4}).size(), 2u);
    // All three points share one cell of the grid above, but a view from 1 to 1 has no width to
    // divide into columns, so nothing is dropped.
    EXPECT_EQ(polylineToDraw(points, {1, 1, 0, 4, 4, 4}), points);
    EXPECT_TRUE(polylineToDraw({}, {0, 4, 0, 4, 4, 4}).empty());
}

// A 10 × 10 grid over [0, 10] × [0, 100]: each pixel cell is 1 wide and 10 high.
struct MarkersCase {
    const char* what;
    std::vector<Point> points;
    std::vector<Point> drawn;
};

TEST(MarkersToDraw, DrawsTheFirstPointOfEachPixelCellInIndexOrder) {
    const PixelGrid grid{0, 10, 0, 100, 10, 10};
    // The upper ends of the axes belong to the last cells: x = 10 would be column 10 of 0 to 9 by
    // plain division, yet the point is drawn.
    const MarkersCase cases[] = {
        {"points in one cell", {{2.1, 31}, {2.9, 39}, {2.5, 35}}, {{2.1, 31}}},
        {"points in distinct cells", {{5.5, 5}, {0.5, 95}, {9.5, 50}}, {{5.5, 5}, {0.5, 95}, {9.5, 50}}},
        {"a cell met again later", {{1.5, 15}, {7.5, 75}, {1.2, 12}}, {{1.5, 15}, {7.5, 75}}},
        {"beyond the grid", {{-0.5, 50}, {10.5, 50}, {5, -1}, {5, 101}}, {}},
        {"on the axes' ends", {{10, 100}, {0, 0}, {10, 0}}, {{10, 100}, {0, 0}, {10, 0}}},
        {"NaN", {{std::nan(""), 5}, {5, std::nan("")}}, {}},
    };
    for (const MarkersCase& c : cases)
        EXPECT_EQ(markersToDraw(c.points, grid), c.drawn) << c.what;
}

TEST(MarkersToDraw, AMillionMarkersAreTheCellsTheyCover) {
    std::vector<Point> points;
    for (int i = 0; i < 1'000'000; ++i)
        points.push_back({static_cast<double>(i % 1000) / 100.0, static_cast<double>(i % 777) / 7.77});
    const std::vector<Point> drawn = markersToDraw(points, PixelGrid{0, 10, 0, 100, 300, 200});
    EXPECT_LE(drawn.size(), 300u * 200u);
    std::set<std::pair<int, int>> cells;
    // 300 columns over 10 and 200 rows over 100 put a point in cell (30x, 2y); a second marker in
    // one cell makes insert report false.
    for (const Point& p : drawn)
        EXPECT_TRUE(cells.insert({static_cast<int>(p.x * 30), static_cast<int>(p.y * 2)}).second);
    for (const Point& p : points)
        EXPECT_TRUE(cells.count({static_cast<int>(p.x * 30), static_cast<int>(p.y * 2)}) == 1) << p.x << "," << p.y;
}

TEST(DistinctPixelSegments, ARecordOverTheSamePathDrawsItsSegmentsOnce) {
    std::vector<Point> pixels = {{0, 0}};
    for (int i = 0; i < 250'000; ++i)
        for (const Point& p : {Point{100.2, 10}, Point{20, 60.4}, Point{-100, 200}, Point{-20, 50}})
            pixels.push_back(p);
    const std::vector<Segment> segments = distinctPixelSegments(pixels);
    // Five segments remain of a million: the way in from (0, 0), three inside the cycle and the
    // one that closes it. Coordinates are rounded, 100.2 to 100 and 60.4 to 60.
    const std::vector<Segment> expected = {{{0, 0}, {100, 10}},
                                           {{100, 10}, {20, 60}},
                                           {{20, 60}, {-100, 200}},
                                           {{-100, 200}, {-20, 50}},
                                           {{-20, 50}, {100, 10}}};
    EXPECT_EQ(segments, expected);
}

TEST(DistinctPixelSegments, ASegmentBackIsTheSameAndWhatIsNotFiniteIsLeftOut) {
    const std::vector<Point> pixels = {{0, 0}, {5, 5}, {0.4, 0.3}, {std::nan(""), 3}, {7, 7}, {7, 7}, {7.2, 6.9}};
    // (5, 5) to (0.4, 0.3) rounds to the first segment reversed. The NaN drops the segments on
    // both its sides and nothing bridges the gap, while the zero-length segment at (7, 7) stays,
    // once.
    const std::vector<Segment> expected = {{{0, 0}, {5, 5}}, {{7, 7}, {7, 7}}};
    EXPECT_EQ(distinctPixelSegments(pixels), expected);
}

} // namespace
} // namespace quarvex
