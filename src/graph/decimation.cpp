/*
 * Reduces long point lists to what a view of limited pixels can show. Which function fits depends
 * on the drawing: a line sorted by x is reduced per pixel column, a line in any order per run
 * within a cell, markers per cell, and a line already in pixels by dropping repeated segments.
 * They share no state and return new vectors in the order of the input, so the caller's points
 * stay untouched.
 */
#include "graph/decimation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_set>

namespace quarvex {

std::vector<Point> pointsToDraw(std::span<const Point> points, double xFrom, double xTo, int columns) {
    const auto byX = [](const Point& p, double x) { return p.x < x; };
    const auto xBelow = [](double x, const Point& p) { return x < p.x; };
    std::size_t first =
        static_cast<std::size_t>(std::lower_bound(points.begin(), points.end(), xFrom, byX) - points.begin());
    std::size_t last =
        static_cast<std::size_t>(std::upper_bound(points.begin(), points.end(), xTo, xBelow) - points.begin());
    // One neighbour is taken on each side. With points at x = 0, 1, ... 10 and a range of 3.5 to
    // 6.5, the searches find 4 to 6 and these steps widen that to 3 to 7.
    if (first > 0)
        --first;
    if (last < points.size())
        ++last;
    const std::span<const Point> shown = points.subspan(first, last - first);
    columns = std::max(columns, 1);
    // Up to four points per column may be drawn anyway, so 400 points on 100 columns gain nothing
    // from reduction. The negated comparison also catches NaN limits and an empty range, which
    // would give columns without width.
    if (shown.size() <= static_cast<std::size_t>(4 * columns) || !(xTo > xFrom))
        return {shown.begin(), shown.end()};

    std::vector<Point> drawn;
    drawn.reserve(static_cast<std::size_t>(4 * columns) + 4);
    // Appends a column's first, lowest, highest and last point, in index order and each once.
    const auto addColumn = [&](std::size_t begin, std::size_t end) {
        std::size_t lowest = begin;
        std::size_t highest = begin;
        for (std::size_t k = begin + 1; k < end; ++k) {
            if (shown[k].y < shown[lowest].y)
                lowest = k;
            if (shown[k].y > shown[highest].y)
                highest = k;
        }
        // The picks never descend, so comparing each with the one before is enough to drop
        // repeats. Indices 10 to 19 with the highest at 12 and the lowest at 17 give 10, 12, 17,
        // 19; a column of one point gives it once.
        const std::size_t picks[] = {begin, std::min(lowest, highest), std::max(lowest, highest), end - 1};
        std::size_t previous = shown.size();
        for (const std::size_t k : picks) {
            if (k != previous)
                drawn.push_back(shown[k]);
            previous = k;
        }
    };
    std::size_t i = 0;
    // The left neighbour lies in no column and is passed through; the loop at the end does the
    // same for the right one.
    for (; i < shown.size() && shown[i].x < xFrom; ++i)
        drawn.push_back(shown[i]);
    const double columnWidth = (xTo - xFrom) / columns;
    for (int column = 0; column < columns && i < shown.size(); ++column) {
        // Columns are half-open [left, right); the last one takes its right edge too.
        const auto from = shown.begin() + static_cast<std::ptrdiff_t>(i);
        // Each edge is computed from xFrom afresh, so rounding errors do not add up, and the last
        // column uses xTo itself, so rounding cannot cut off a point at the end.
        const auto to = column + 1 == columns
                            ? std::upper_bound(from, shown.end(), xTo, xBelow)
                            : std::lower_bound(from, shown.end(), xFrom + (column + 1) * columnWidth, byX);
        const auto end = static_cast<std::size_t>(to - shown.begin());
        // addColumn() reads the points at begin and end - 1, so an empty column must not reach it.
        if (end > i)
            addColumn(i, end);
        i = end;
    }
    for (; i < shown.size(); ++i)
        drawn.push_back(shown[i]);
    return drawn;
}

namespace {

// A pixel cell, or one of the four regions beyond the grid's edges: each is convex, so a line between two
// points of the same one stays inside it.
struct CellKey {
    std::int32_t column;
    std::int32_t row;
    friend bool operator==(const CellKey&, const CellKey&) = default;
};

// The cell index of a value, or -1 below the range and `count` above it (NaN counts as below).
std::int32_t cellIndex(double value, double from, double cellSize, int count) {
    const double index = std::floor((value - from) / cellSize);
    // The comparison is negated so that NaN lands here. From 0 with cells of 2 and a count of 5,
    // -0.1 gives -1, 3.9 gives 1 and 10 gives 5. A large index is compared as a double, before a
    // cast that could not hold it.
    if (!(index >= 0))
        return -1;
    return index < count ? static_cast<std::int32_t>(index) : count;
}

} // namespace

std::vector<Point> polylineToDraw(std::span<const Point> points, const PixelGrid& grid) {
    const int columns = std::max(grid.columns, 1);
    const int rows = std::max(grid.rows, 1);
    const double cellWidth = (grid.xTo - grid.xFrom) / columns;
    const double cellHeight = (grid.yTo - grid.yFrom) / rows;
    if (points.size() <= 2 || !(cellWidth > 0) || !(cellHeight > 0))
        return {points.begin(), points.end()};

    const auto keyOf = [&](const Point& p) {
        const std::int32_t column = cellIndex(p.x, grid.xFrom, cellWidth, columns);
        // The column is tested first, so the corners belong to the left and right regions. Column
        // -2 keeps above and below apart from the left: on 100 x 50 cells the regions are {-1, 0},
        // {100, 0}, {-2, -1} and {-2, 50}.
        if (column < 0 || column == columns)
            return CellKey{column, 0};
        const std::int32_t row = cellIndex(p.y, grid.yFrom, cellHeight, rows);
        if (row < 0 || row == rows)
            return CellKey{-2, row};
        return CellKey{column, row};
    };

    std::vector<Point> drawn;
    std::size_t runStart = 0;
    CellKey runKey = keyOf(points[0]);
    // `end` is one past the run, and a run of one point is added once. Cells A A A B A give points
    // 0, 2, 3 and 4: coming back to A starts a new run.
    const auto closeRun = [&](std::size_t end) {
        drawn.push_back(points[runStart]);
        if (end - 1 != runStart)
            drawn.push_back(points[end - 1]);
    };
    for (std::size_t i = 1; i < points.size(); ++i) {
        const CellKey key = keyOf(points[i]);
        if (key == runKey)
            continue;
        closeRun(i);
        runStart = i;
        runKey = key;
    }
    // The loop closes a run only when the cell changes, so the last one is still open here.
    closeRun(points.size());
    return drawn;
}

std::vector<Point> markersToDraw(std::span<const Point> points, const PixelGrid& grid) {
    const int columns = std::max(grid.columns, 1);
    const int rows = std::max(grid.rows, 1);
    const double cellWidth = (grid.xTo - grid.xFrom) / columns;
    const double cellHeight = (grid.yTo - grid.yFrom) / rows;
    if (!(cellWidth > 0) || !(cellHeight > 0))
        return {points.begin(), points.end()};
    // One flag per cell, row by row, so the memory needed follows the grid and not the number of
    // points.
    std::vector<bool> taken(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), false);
    std::vector<Point> drawn;
    for (const Point& p : points) {
        std::int32_t column = cellIndex(p.x, grid.xFrom, cellWidth, columns);
        std::int32_t row = cellIndex(p.y, grid.yFrom, cellHeight, rows);
        // The top and right edges belong to the last cells: a point at the axis's end is in view.
        if (column == columns && p.x == grid.xTo)
            column = columns - 1;
        if (row == rows && p.y == grid.yTo)
            row = rows - 1;
        // This must come before the flag is looked up: -1 or the count would point outside the
        // cell or the whole array.
        if (column < 0 || row < 0 || column == columns || row == rows)
            continue;
        const std::size_t cell =
            static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
        if (!taken[cell]) {
            taken[cell] = true;
            drawn.push_back(p);
        }
    }
    return drawn;
}

std::vector<Segment> distinctPixelSegments(std::span<const Point> pixels) {
    struct Key {
        std::int64_t a;
        std::int64_t b;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            // Without the factor, a segment with both ends on one pixel would hash to 0 wherever
            // it lies, and so would every other such dot.
            return std::hash<std::int64_t>()(k.a) ^ (std::hash<std::int64_t>()(k.b) * 0x9E3779B97F4A7C15ULL);
        }
    };
    // A pixel as one number; beyond ±2^31 pixels a line is far outside any view, and clamping keeps it so.
    const auto pixelOf = [](const Point& p) {
        constexpr double kFar = 2147483647.0;
        const auto whole = [&](double v) { return static_cast<std::int64_t>(std::clamp(std::round(v), -kFar, kFar)); };
        // x fills the upper 32 bits and y the lower ones. The mask keeps the sign bits of a
        // negative y out of x's half.
        return (whole(p.x) << 32) ^ (whole(p.y) & 0xFFFFFFFF);
    };
    const auto snapped = [](const Point& p) { return Point{std::round(p.x), std::round(p.y)}; };
    std::vector<Segment> segments;
    std::unordered_set<Key, KeyHash> seen;
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        // A point that is not finite drops both segments touching it, leaving a gap; NaN would
        // pass through the clamp and has no whole number to become.
        if (!std::isfinite(pixels[i - 1].x) || !std::isfinite(pixels[i - 1].y) || !std::isfinite(pixels[i].x) ||
            !std::isfinite(pixels[i].y))
            continue;
        // The path (0,0), (5,3), (0,0) gives one segment, since the key puts the smaller end
        // first. The segment kept has the direction in which it first occurred.
        const std::int64_t a = pixelOf(pixels[i - 1]);
        const std::int64_t b = pixelOf(pixels[i]);
        // A segment drawn either way covers the same pixels.
        if (seen.insert(Key{std::min(a, b), std::max(a, b)}).second)
            segments.push_back({snapped(pixels[i - 1]), snapped(pixels[i])});
    }
    return segments;
}

} // namespace quarvex
