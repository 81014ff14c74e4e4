#pragma once

#include "analysis/curve.h"

#include <cstddef>
#include <span>
#include <vector>

namespace quarvex {

// The points of a chart series, kept in ascending order of X; a point goes after every point whose X is
// less than or equal to its own, so points of equal X stay in the order they were added. Y plays no part.
class SeriesPointList {
public:
    void Clear() { points_.clear(); }
    void AddXY(double x, double y);

    // Replaces the list with `points` as if each had been added in turn with AddXY, in O(n log n) and in
    // O(n) when the points come in rising or falling order.
    void assign(std::vector<Point> points);

    std::size_t Count() const { return points_.size(); }
    double X(std::size_t i) const { return points_[i].x; }
    double Y(std::size_t i) const { return points_[i].y; }
    std::span<const Point> points() const { return points_; }

private:
    std::vector<Point> points_;
};

// Stable sort by X that takes the input's natural runs as they come: a rising run is kept, a strictly
// falling run is reversed, and the runs are merged pairwise.
void sortByDisplacement(std::vector<Point>& points);

} // namespace quarvex
