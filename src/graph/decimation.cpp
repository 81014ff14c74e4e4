#include "graph/decimation.h"

#include <algorithm>
#include <cmath>

namespace quarvex {

std::vector<Point> pointsToDraw(std::span<const Point> points, double xFrom, double xTo, int columns) {
    const auto byX = [](const Point& p, double x) { return p.x < x; };
    const auto xBelow = [](double x, const Point& p) { return x < p.x; };
    std::size_t first =
        static_cast<std::size_t>(std::lower_bound(points.begin(), points.end(), xFrom, byX) - points.begin());
    std::size_t last =
        static_cast<std::size_t>(std::upper_bound(points.begin(), points.end(), xTo, xBelow) - points.begin());
    if (first > 0)
        --first;
    if (last < points.size())
        ++last;
    const std::span<const Point> shown = points.subspan(first, last - first);
    columns = std::max(columns, 1);
    if (shown.size() <= static_cast<std::size_t>(4 * columns) || !(xTo > xFrom))
        return {shown.begin(), shown.end()};

    std::vector<Point> drawn;
    drawn.reserve(static_cast<std::size_t>(4 * columns) + 4);
    const double columnWidth = (xTo - xFrom) / columns;
    const auto columnOf = [&](double x) {
        return std::clamp(static_cast<long>(std::floor((x - xFrom) / columnWidth)), -1L, static_cast<long>(columns));
    };
    std::size_t i = 0;
    while (i < shown.size()) {
        const long column = columnOf(shown[i].x);
        std::size_t lowest = i, highest = i, end = i + 1;
        while (end < shown.size() && columnOf(shown[end].x) == column) {
            if (shown[end].y < shown[lowest].y)
                lowest = end;
            if (shown[end].y > shown[highest].y)
                highest = end;
            ++end;
        }
        std::size_t picks[] = {i, std::min(lowest, highest), std::max(lowest, highest), end - 1};
        std::size_t previous = shown.size();
        for (const std::size_t k : picks) {
            if (k != previous)
                drawn.push_back(shown[k]);
            previous = k;
        }
        i = end;
    }
    return drawn;
}

} // namespace quarvex
