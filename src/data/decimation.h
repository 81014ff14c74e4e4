#pragma once

#include "data/series_point_list.h"

#include <span>
#include <vector>

namespace quarvex {

// What a polyline of points sorted by X looks like on `columns` pixel columns spanning [xFrom, xTo]:
// per column its first, lowest, highest and last point in index order, which draw the same pixels as
// all of them. The nearest point outside the range on each side is kept so the line runs to the edges.
// With few points in the range they are all returned. Only drawing uses this; the data stay whole.
std::vector<Point> pointsToDraw(std::span<const Point> points, double xFrom, double xTo, int columns);

} // namespace quarvex
