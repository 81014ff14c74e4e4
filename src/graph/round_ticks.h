#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace quarvex {

// A range widened to round values (1, 2 or 5 times a power of ten) with a tick at each: fixed ticks
// over a snapped range keep the labels round and their layout cheap.
struct Ticks {
    double low;
    double high;
    int count;
};

// At most nine ticks by default: denser labels no longer fit a chart's height and the axis elides them.
inline Ticks roundTicks(double low, double high, int mostTicks = 9) {
    const double span = high - low;
    if (!(span > 0) || !std::isfinite(span))
        return {low, high, 5};
    const double magnitude = std::pow(10.0, std::floor(std::log10(span / mostTicks)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0, 20.0}) {
        const double step = factor * magnitude;
        const double first = std::floor(low / step) * step;
        const double last = std::ceil(high / step) * step;
        const int count = static_cast<int>(std::lround((last - first) / step)) + 1;
        if (count <= mostTicks)
            return {first, last, count};
    }
    return {low, high, 5};
}

struct TickLabel {
    double value;
    std::string text;
};

// Each tick as the round number it stands for, written with the decimals of the step and no trailing zeros.
// Adding steps up from the low end gives 5.55112e-17 or -0.00 where 0 is meant; counting steps does not.
inline std::vector<TickLabel> tickLabels(const Ticks& ticks) {
    const double step = ticks.count > 1 ? (ticks.high - ticks.low) / (ticks.count - 1) : 0.0;
    if (!(step > 0) || !std::isfinite(step))
        return {};
    const int decimals = std::clamp(static_cast<int>(-std::floor(std::log10(step) + 1e-9)), 0, 15);
    const double first = std::round(ticks.low / step);
    std::vector<TickLabel> labels;
    for (int i = 0; i < ticks.count; ++i) {
        const double steps = first + i;
        const double value = steps == 0 ? 0.0 : steps * step;
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
        std::string text = buffer;
        if (text.find('.') != std::string::npos) {
            text.erase(text.find_last_not_of('0') + 1);
            if (text.back() == '.')
                text.pop_back();
        }
        labels.push_back({value, std::move(text)});
    }
    return labels;
}

} // namespace quarvex
