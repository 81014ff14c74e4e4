#include "analysis/mean_envelope.h"

#include "analysis/series_statistics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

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

// Above this many loads to interpolate (displacements times curves) the loads are not taken one by one,
// which grows with the square of the specimens when their displacements differ, but summed segment by
// segment as the displacement sweeps on.
constexpr std::size_t kMostLoadsOneByOne = 20'000'000;

// The share of the sums of squares that their own rounding may leave over, a few hundred times the
// precision of a double: a spread below it is none.
constexpr double kSumsRoundOff = 1e-13;

// One segment of a curve as the line load = a + b·displacement.
struct Line {
    double a = 0.0;
    double b = 0.0;
    friend bool operator==(const Line&, const Line&) = default;
};

Line lineThrough(const Point& left, const Point& right) {
    const double b = (right.y - left.y) / (right.x - left.x);
    return {left.y - b * left.x, b};
}

// The sums over the curves of their present segments' lines and squares, kept in a tree whose every node
// holds its children's sums: a segment changed costs log n, and the sums carry no error from the changes
// before it.
class SegmentSums {
public:
    struct Sums {
        double count = 0.0;
        double a = 0.0;
        double b = 0.0;
        double aa = 0.0;
        double ab = 0.0;
        double bb = 0.0;
    };

    explicit SegmentSums(std::size_t curves) : leaves_(std::bit_ceil(std::max<std::size_t>(curves, 1))) {
        tree_.resize(2 * leaves_);
    }

    void set(std::size_t curve, const Line& line) {
        std::size_t node = leaves_ + curve;
        tree_[node] = {1.0, line.a, line.b, line.a * line.a, line.a * line.b, line.b * line.b};
        for (node /= 2; node > 0; node /= 2) {
            const Sums& left = tree_[2 * node];
            const Sums& right = tree_[2 * node + 1];
            tree_[node] = {left.count + right.count, left.a + right.a,   left.b + right.b,
                           left.aa + right.aa,       left.ab + right.ab, left.bb + right.bb};
        }
    }

    const Sums& total() const { return tree_[1]; }

private:
    std::size_t leaves_;
    std::vector<Sums> tree_;
};

// The mean envelope on the grid, each curve's segments summed as the displacement sweeps from left to right.
std::vector<MeanEnvelopePoint> sweptMean(std::span<const std::span<const Point>> curves, std::span<const double> grid) {
    // Where each curve takes up a segment: from its first point on, the segment that starts there.
    struct Change {
        double displacement;
        std::size_t curve;
        Line line;
    };
    std::vector<Change> changes;
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const std::span<const Point> curve = curves[c];
        if (curve.size() == 1)
            changes.push_back({curve.front().x, c, {curve.front().y, 0.0}});
        for (std::size_t j = 0; j + 1 < curve.size(); ++j)
            changes.push_back({curve[j].x, c, lineThrough(curve[j], curve[j + 1])});
    }
    std::stable_sort(changes.begin(), changes.end(),
                     [](const Change& x, const Change& y) { return x.displacement < y.displacement; });
    SegmentSums sums(curves.size());
    // Curves on one line share it: counted, so that curves that agree have a deviation of exactly 0.
    const auto key = [](const Line& line) { return std::pair{line.a, line.b}; };
    std::vector<std::optional<Line>> present(curves.size());
    std::map<std::pair<double, double>, std::size_t> lines;
    std::vector<MeanEnvelopePoint> points;
    points.reserve(grid.size());
    std::size_t next = 0;
    for (const double x : grid) {
        for (; next < changes.size() && changes[next].displacement <= x; ++next) {
            const Change& change = changes[next];
            if (const std::optional<Line>& before = present[change.curve]) {
                const auto found = lines.find(key(*before));
                if (--found->second == 0)
                    lines.erase(found);
            }
            present[change.curve] = change.line;
            ++lines[key(change.line)];
            sums.set(change.curve, change.line);
        }
        const SegmentSums::Sums& total = sums.total();
        const double n = total.count;
        MeanEnvelopePoint point{x, (total.a + x * total.b) / n, std::nullopt, static_cast<std::size_t>(n)};
        if (n >= 2.0) {
            const double sumOfSquares = total.aa + 2.0 * x * total.ab + x * x * total.bb;
            const double squares = sumOfSquares - n * point.mean * point.mean;
            // Loads that agree (curves on one line, or through one point) leave only the round-off of the
            // sums they came from: no scatter.
            const double roundOff = kSumsRoundOff * (total.aa + std::abs(2.0 * x * total.ab) + x * x * total.bb);
            point.sd = lines.size() == 1 || squares <= roundOff ? 0.0 : std::sqrt(squares / (n - 1.0));
        }
        points.push_back(point);
    }
    return points;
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

    if (grid.size() * kept.size() > kMostLoadsOneByOne) {
        result.points = sweptMean(kept, grid);
        return result;
    }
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
