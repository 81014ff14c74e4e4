#pragma once

#include <cmath>

namespace quarvex {

// A range widened to round values (1, 2 or 5 times a power of ten) with a tick at each: fixed ticks
// over a snapped range keep the labels round and their layout cheap.
struct Ticks {
    double low;
    double high;
    int count;
};

// At most nine ticks: denser labels no longer fit the chart's height and the axis elides them.
inline Ticks roundTicks(double low, double high) {
    constexpr int kMostTicks = 9;
    const double span = high - low;
    if (!(span > 0) || !std::isfinite(span))
        return {low, high, 5};
    const double magnitude = std::pow(10.0, std::floor(std::log10(span / kMostTicks)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0, 20.0}) {
        const double step = factor * magnitude;
        const double first = std::floor(low / step) * step;
        const double last = std::ceil(high / step) * step;
        const int count = static_cast<int>(std::lround((last - first) / step)) + 1;
        if (count <= kMostTicks)
            return {first, last, count};
    }
    return {low, high, 5};
}

} // namespace quarvex
