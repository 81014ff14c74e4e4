#pragma once

#include "analysis/curve.h"

#include <span>
#include <vector>

namespace quarvex {

// What a polyline of points sorted by X looks like on `columns` pixel columns spanning [xFrom, xTo]:
// per column its first, lowest, highest and last point in index order, which draw the same pixels as
// all of them. The nearest point outside the range on each side is kept so the line runs to the edges.
// With few points in the range they are all returned. Only drawing uses this; the data stay whole.
std::vector<Point> pointsToDraw(std::span<const Point> points, double xFrom, double xTo, int columns);

// The pixels a view draws on: the values [xFrom, xTo] x [yFrom, yTo] over columns x rows pixel cells.
struct PixelGrid {
    double xFrom = 0;
    double xTo = 1;
    double yFrom = 0;
    double yTo = 1;
    int columns = 1;
    int rows = 1;
};

// What a polyline in any order (a test record in file order, running back and forth) looks like on the
// grid, drawn clipped to it: of each run of consecutive points in the same pixel cell only the first and
// the last are kept, so the line enters and leaves every cell at the same points and in the same order.
// Outside the grid a run of points beyond the same edge counts as one cell, since no line between them
// crosses into the view. Only drawing uses this; the data stay whole.
std::vector<Point> polylineToDraw(std::span<const Point> points, const PixelGrid& grid);

// The markers a scatter draws on the grid: the first point in each pixel cell, in index order, since a
// marker drawn again at the same pixel covers the same pixels. Points beyond the grid are not drawn.
// Only drawing uses this; the data stay whole.
std::vector<Point> markersToDraw(std::span<const Point> points, const PixelGrid& grid);

struct Segment {
    Point from;
    Point to;
    friend bool operator==(const Segment&, const Segment&) = default;
};

// The distinct segments of a polyline given in pixels and drawn without smoothing, their ends on whole
// pixels: a record that runs over the same path again and again, as a long test of small cycles does,
// draws the same pixels with a few segments as with millions. Zero-length segments are kept once, as a
// dot. Only drawing uses this; the data stay whole.
std::vector<Segment> distinctPixelSegments(std::span<const Point> pixels);

} // namespace quarvex
