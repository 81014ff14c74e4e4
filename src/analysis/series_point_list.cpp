/*
 * Keeps points sorted by X with ties in arrival order, by two routes that must agree: single
 * points are placed by binary search, whole vectors are sorted by merging the runs already in
 * them. A change to how ties are treated in one route has to be made in the other.
 */
#include "analysis/series_point_list.h"

#include "platform/memory_advice.h"

#include <algorithm>

namespace quarvex {

void SeriesPointList::AddXY(double x, double y) {
    // Rising input is appended without a search; an equal X also belongs at the end.
    if (points_.empty() || x >= points_.back().x) {
        points_.push_back({x, y});
        return;
    }
    // Finds the first point with a greater X: a new 2 among 1, 2, 3 goes just before the 3.
    const auto after =
        std::upper_bound(points_.begin(), points_.end(), x, [](double value, const Point& p) { return value < p.x; });
    points_.insert(after, {x, y});
}

void SeriesPointList::assign(std::vector<Point> points) {
    sortByDisplacement(points);
    points_ = std::move(points);
}

void sortByDisplacement(std::vector<Point>& points) {
    const std::size_t n = points.size();
    if (n < 2)
        return;
    // X of 1, 3, 2, 0, 5 splits into 1 3, then 2 0 reversed to 0 2, then 5, with starts 0, 2 and
    // 4.
    std::vector<std::size_t> runStarts;
    std::size_t i = 0;
    while (i < n) {
        runStarts.push_back(i);
        std::size_t j = i + 1;
        if (j < n && points[j].x < points[i].x) {
            while (j < n && points[j].x < points[j - 1].x)
                ++j;
            // Strictly falling, so no two points of equal X change their relative order.
            std::reverse(points.begin() + static_cast<std::ptrdiff_t>(i),
                         points.begin() + static_cast<std::ptrdiff_t>(j));
        } else {
            while (j < n && points[j].x >= points[j - 1].x)
                ++j;
        }
        i = j;
    }
    if (runStarts.size() == 1)
        return;

    const auto byX = [](const Point& a, const Point& b) { return a.x < b.x; };
    std::vector<Point> buffer;
    buffer.reserve(hugePageCapacity(n, sizeof(Point)));
    // Advised before resize writes to the buffer, so that the advice is in place when its memory
    // is first touched.
    adviseHugePages(buffer.data(), buffer.capacity() * sizeof(Point));
    buffer.resize(n);
    std::vector<Point>* from = &points;
    std::vector<Point>* to = &buffer;
    while (runStarts.size() > 1) {
        std::vector<std::size_t> merged;
        merged.reserve(runStarts.size() / 2 + 1);
        for (std::size_t r = 0; r < runStarts.size(); r += 2) {
            const std::size_t begin = runStarts[r];
            // A last run without a partner has middle and end at n; the merge then just copies it,
            // as it must, since the next pass reads only the other vector.
            const std::size_t middle = r + 1 < runStarts.size() ? runStarts[r + 1] : n;
            const std::size_t end = r + 2 < runStarts.size() ? runStarts[r + 2] : n;
            // std::merge takes from the first range on ties: earlier points stay first.
            std::merge(
                from->begin() + static_cast<std::ptrdiff_t>(begin), from->begin() + static_cast<std::ptrdiff_t>(middle),
                from->begin() + static_cast<std::ptrdiff_t>(middle), from->begin() + static_cast<std::ptrdiff_t>(end),
                to->begin() + static_cast<std::ptrdiff_t>(begin), byX);
            merged.push_back(begin);
        }
        runStarts = std::move(merged);
        std::swap(from, to);
    }
    // After an odd number of passes, as with two runs, the result lies in the buffer; swapping
    // hands it over without copying points.
    if (from != &points)
        points.swap(*from);
}

} // namespace quarvex
