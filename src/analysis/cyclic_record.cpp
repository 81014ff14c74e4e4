/*
 * Compares a record's two extreme displacements with the larger of their absolute values.
 */
#include "analysis/cyclic_record.h"

#include <algorithm>
#include <cmath>

namespace quarvex {

bool isCyclic(std::span<const Point> points) {
    if (points.empty())
        return false;
    const auto [smallest, largest] =
        std::minmax_element(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.x < b.x; });
    const double reach = std::max(std::fabs(smallest->x), std::fabs(largest->x));
    // Extremes 10 and −0.4 give limits of ±0.5: not cyclic. All zeros fail too.
    return largest->x > 0.05 * reach && smallest->x < -0.05 * reach;
}

} // namespace quarvex
