#include "analysis/mean_envelope.h"

#include "analysis/series_statistics.h"

#include <algorithm>
#include <array>

namespace quarvex {

namespace {

// The load of a strictly rising curve at a displacement within its range.
double loadAt(std::span<const Point> curve, double displacement) {
    const auto after = std::upper_bound(curve.begin(), curve.end(), displacement,
                                        [](double x, const Point& point) { return x < point.x; });
    if (after == curve.end())
        return curve.back().y;
    const Point& right = *after;
    const Point& left = *(after - 1);
    return left.y + (right.y - left.y) * (displacement - left.x) / (right.x - left.x);
}

} // namespace

bool risesStrictly(std::span<const Point> curve) {
    if (curve.empty())
        return false;
    for (std::size_t i = 1; i < curve.size(); ++i) {
        if (!(curve[i].x > curve[i - 1].x))
            return false;
    }
    return true;
}

MeanEnvelope meanEnvelope(std::span<const std::span<const Point>> curves) {
    MeanEnvelope result;
    std::vector<std::span<const Point>> kept;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        if (risesStrictly(curves[i]))
            kept.push_back(curves[i]);
        else
            result.leftOut.push_back(i);
    }
    if (kept.empty())
        return result;
    double reach = kept.front().back().x;
    for (const auto& curve : kept)
        reach = std::min(reach, curve.back().x);

    std::vector<double> grid;
    for (const auto& curve : kept) {
        for (const Point& point : curve) {
            if (point.x >= 0.0 && point.x <= reach)
                grid.push_back(point.x);
        }
    }
    std::sort(grid.begin(), grid.end());
    grid.erase(std::unique(grid.begin(), grid.end()), grid.end());

    result.points.reserve(grid.size());
    std::vector<double> loads;
    loads.reserve(kept.size());
    for (const double displacement : grid) {
        loads.clear();
        for (const auto& curve : kept) {
            if (displacement >= curve.front().x)
                loads.push_back(loadAt(curve, displacement));
        }
        // Every grid point is some kept curve's own displacement, so at least that curve reaches it.
        const MeanAndDeviation spread = meanAndDeviation(loads);
        result.points.push_back({displacement, spread.mean, spread.sd, loads.size()});
    }
    return result;
}

std::optional<std::vector<Point>> symmetricCurve(std::span<const Point> positive, std::span<const Point> negative) {
    const std::array<std::span<const Point>, 2> both = {positive, negative};
    const MeanEnvelope mean = meanEnvelope(both);
    if (!mean.leftOut.empty())
        return std::nullopt;
    std::vector<Point> curve;
    curve.reserve(mean.points.size());
    for (const MeanEnvelopePoint& point : mean.points)
        curve.push_back({point.displacement, point.mean});
    return curve;
}

} // namespace quarvex
