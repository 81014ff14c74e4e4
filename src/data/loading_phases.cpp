#include "data/loading_phases.h"

#include <algorithm>
#include <cmath>

namespace quarvex {

namespace {

// A reversal undoes this share of the excursion that led to it, so that a small loop after a large one
// still turns while the jitter at a large one's tip does not; the cap, a share of the scale, keeps a
// large excursion from swallowing the loops that follow it.
constexpr double kExcursionShare = 0.25;
constexpr double kGateCap = 0.05;

// How far the record must come back from the tip it reached.
double gate(double excursion, double tolerance, double scale) {
    return std::max(tolerance, std::min(excursion * kExcursionShare, kGateCap * scale));
}

// The first boundary after valley `valley`, looked for up to the next peak.
CycleBoundary boundaryAfter(const DirectedRecord& record, std::size_t valley, std::size_t nextPeak) {
    for (std::size_t i = valley + 1; i <= nextPeak; ++i) {
        const double before = record.y(i - 1);
        const double after = record.y(i);
        if (before < 0.0 && after >= 0.0) {
            if (after == 0.0)
                return {i, record.at(i)};
            const double share = -before / (after - before);
            const double x = record.x(i - 1) + share * (record.x(i) - record.x(i - 1));
            return {i - 1, {x + 0.0, 0.0}};
        }
    }
    return {valley, record.at(valley)};
}

} // namespace

double DirectedRecord::largestX() const {
    double largest = size() == 0 ? 0.0 : x(0);
    for (std::size_t i = 1; i < size(); ++i)
        largest = std::max(largest, x(i));
    return largest;
}

double DirectedRecord::largestMagnitude() const {
    double largest = 0.0;
    for (std::size_t i = 0; i < size(); ++i)
        largest = std::max(largest, std::abs(x(i)));
    return largest;
}

TurningPoints findTurningPoints(const DirectedRecord& record, double tolerance, double scale) {
    TurningPoints turns;
    if (record.size() == 0)
        return turns;
    bool rising = true;
    std::size_t hi = 0;
    std::size_t lo = 0;
    // Where the present excursion set out from: the last turning point, or the record's start.
    double base = record.x(0);
    for (std::size_t i = 1; i < record.size(); ++i) {
        const double x = record.x(i);
        if (rising) {
            const double top = record.x(hi);
            if (x > top) {
                hi = i;
            } else if (x < top - gate(top - base, tolerance, scale)) {
                turns.peaks.push_back(hi);
                rising = false;
                lo = i;
                base = top;
            }
        } else {
            const double bottom = record.x(lo);
            if (x < bottom) {
                lo = i;
            } else if (x > bottom + gate(base - bottom, tolerance, scale)) {
                turns.valleys.push_back(lo);
                rising = true;
                hi = i;
                base = bottom;
            }
        }
    }
    if (rising) {
        turns.peaks.push_back(hi);
        return turns;
    }
    // A last rise too short to pass the gate still closes the loop when it is more than noise.
    std::size_t top = lo;
    for (std::size_t j = lo + 1; j < record.size(); ++j) {
        if (record.x(j) > record.x(top))
            top = j;
    }
    if (record.x(top) > record.x(lo) + tolerance) {
        turns.valleys.push_back(lo);
        turns.peaks.push_back(top);
    }
    return turns;
}

std::vector<LoadingPhase> findLoadingPhases(const DirectedRecord& record, const PhaseSettings& settings) {
    return readLoadingHistory(record, settings).phases;
}

LoadingHistory readLoadingHistory(const DirectedRecord& record, const PhaseSettings& settings) {
    LoadingHistory history;
    if (!(record.largestX() > 0.0))
        return history;
    const double scale = record.largestMagnitude();
    const double tolerance = settings.reversalTolerance / 100.0 * scale;
    const double growth = settings.phaseGrowth / 100.0;

    history.turns = findTurningPoints(record, tolerance, scale);
    const TurningPoints& turns = history.turns;
    std::vector<LoadingPhase>& phases = history.phases;
    double amplitude = 0.0;
    for (std::size_t k = 0; k < turns.peaks.size(); ++k) {
        const double x = record.x(turns.peaks[k]);
        if (x > amplitude + std::max(growth * amplitude, tolerance)) {
            const std::size_t first = k == 0 ? 0 : turns.valleys[k - 1];
            const std::size_t last = k < turns.valleys.size() ? turns.valleys[k] : record.size() - 1;
            phases.push_back({turns.peaks[k], amplitude, first, last});
        }
        amplitude = std::max(amplitude, x);
    }
    return history;
}

std::vector<CycleSpan> findCycles(const DirectedRecord& record, const TurningPoints& turns) {
    std::vector<CycleSpan> cycles;
    if (record.size() == 0)
        return cycles;
    CycleBoundary start{0, record.at(0)};
    // Valley k lies between peaks k and k + 1, so the cycle that ends after valley k holds peak k.
    for (std::size_t k = 0; k < turns.valleys.size(); ++k) {
        const CycleBoundary end = boundaryAfter(record, turns.valleys[k], turns.peaks[k + 1]);
        if (turns.peaks[k] > start.before)
            cycles.push_back({start, end, turns.peaks[k], turns.valleys[k]});
        start = end;
    }
    return cycles;
}

} // namespace quarvex
