#pragma once

#include "analysis/curve.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace quarvex {

// One point of the mean of several envelopes: the load of each envelope that reaches the displacement,
// interpolated linearly, their mean, sample standard deviation (empty below two) and number.
struct MeanEnvelopePoint {
    double displacement = 0.0;
    double mean = 0.0;
    std::optional<double> sd;
    std::size_t n = 0;
};

struct MeanEnvelope {
    std::vector<MeanEnvelopePoint> points;
    // The curves given, by index, that were left out because their displacement does not rise strictly
    // from point to point (an empty curve among them).
    std::vector<std::size_t> leftOut;
};

// Whether every point's displacement lies beyond the one before; false for an empty curve.
bool risesStrictly(std::span<const Point> curve);

// The mean of the curves, each given with positive loads: on the displacements of the curves kept that lie
// in [0, D], D being the least of their last displacements, equal displacements taken once. A curve adds
// to a point it reaches, that is from its first displacement on. No curve kept gives no points. Of many
// curves whose displacements differ (more loads than a few ten million to interpolate) the loads are summed
// segment by segment as the displacement sweeps on, in n·log n: the same mean and deviation to within
// round-off, a deviation below the round-off of those sums given as 0.
MeanEnvelope meanEnvelope(std::span<const std::span<const Point>> curves);

// A file's two directions averaged into one curve, both given with positive loads: their mean envelope's
// displacements and mean loads. Empty when either does not rise strictly.
std::optional<std::vector<Point>> symmetricCurve(std::span<const Point> positive, std::span<const Point> negative);

} // namespace quarvex
