#include "analysis/cycle_spans.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace quarvex {

namespace {

// y > 0 after a peak, y < 0 after a valley: the load on the tip's side.
bool onSide(TurnKind kind, double y) {
    return kind == TurnKind::Peak ? y > 0.0 : y < 0.0;
}

// Where the load crosses zero on the segment from point i to point i + 1, whose loads have opposite
// signs; loads too large to subtract are halved first, which leaves the share the same.
CycleBoundary zeroCrossing(const DirectedRecord& record, std::size_t i) {
    const double from = record.y(i);
    const double to = record.y(i + 1);
    double share = from / (from - to);
    if (!std::isfinite(from - to))
        share = (from / 2) / (from / 2 - to / 2);
    return {i, {record.x(i) + share * (record.x(i + 1) - record.x(i)) + 0.0, 0.0}};
}

// The boundary at point i, when its load is zero, or on the segment from `before` to `before` + 1.
CycleBoundary boundaryAt(const DirectedRecord& record, std::size_t i, std::size_t before) {
    if (record.y(i) == 0.0)
        return {i, record.at(i)};
    return zeroCrossing(record, before);
}

CycleBoundary firstStart(const DirectedRecord& record, const TurningPoint& tip) {
    for (std::size_t j = tip.index; j-- > 0;) {
        if (!onSide(tip.kind, record.y(j)))
            return boundaryAt(record, j, j);
    }
    return {0, record.at(0)};
}

// The end after the second tip; none for a half-loop that the record leaves incomplete.
std::optional<CycleBoundary> endAfter(const DirectedRecord& record, const TurningPoint& tip) {
    for (std::size_t i = tip.index + 1; i < record.size(); ++i) {
        if (!onSide(tip.kind, record.y(i)))
            return boundaryAt(record, i, i - 1);
    }
    const std::size_t last = record.size() - 1;
    if (std::abs(record.y(last)) <= 0.5 * std::abs(record.y(tip.index)))
        return CycleBoundary{last, record.at(last)};
    return std::nullopt;
}

} // namespace

bool pairsFromTheSecond(const DirectedRecord& record, std::span<const TurningPoint> turns, double tolerance,
                        double growth) {
    if (turns.size() <= 2)
        return false;
    std::vector<bool> startsLevel(turns.size());
    double peaks = 0.0;
    double valleys = 0.0;
    for (std::size_t k = 0; k < turns.size(); ++k) {
        const bool peak = turns[k].kind == TurnKind::Peak;
        double& reached = peak ? peaks : valleys;
        // How far the tip lies on its side of zero: a valley at a positive displacement reaches no amplitude,
        // as a peak at a negative one starts no loading phase.
        const double reach = peak ? record.x(turns[k].index) : -record.x(turns[k].index);
        startsLevel[k] = reach > 0.0 && reach > reached + std::max(growth * reached, tolerance);
        reached = std::max(reached, reach);
    }
    const auto misplaced = [&](std::size_t from) {
        std::size_t count = 0;
        for (std::size_t k = from; k + 1 < turns.size(); k += 2)
            count += startsLevel[k + 1] && !startsLevel[k] ? 1 : 0;
        return count;
    };
    return misplaced(1) < misplaced(0);
}

std::vector<CycleSpan> findCycles(const DirectedRecord& record, std::span<const TurningPoint> turns, double tolerance,
                                  double growth) {
    std::vector<CycleSpan> cycles;
    const std::size_t from = pairsFromTheSecond(record, turns, tolerance, growth) ? 1 : 0;
    for (std::size_t k = from; k + 1 < turns.size(); k += 2) {
        const TurningPoint& first = turns[k];
        const TurningPoint& second = turns[k + 1];
        // Only the last turning point can carry a load off its side, and only the last pair can lack an end.
        if (!loadOnItsSide(record, second))
            break;
        const std::optional<CycleBoundary> end = endAfter(record, second);
        if (!end)
            break;
        const CycleBoundary start = cycles.empty() ? firstStart(record, first) : cycles.back().end;
        cycles.push_back({start, *end, first, second});
    }
    return cycles;
}

} // namespace quarvex
