#include "data/loading_phases.h"

#include <algorithm>

namespace quarvex {

double DirectedRecord::largestX() const {
    double largest = size() == 0 ? 0.0 : x(0);
    for (std::size_t i = 1; i < size(); ++i)
        largest = std::max(largest, x(i));
    return largest;
}

TurningPoints findTurningPoints(const DirectedRecord& record, double tolerance) {
    TurningPoints turns;
    if (record.size() == 0)
        return turns;
    bool rising = true;
    std::size_t hi = 0;
    std::size_t lo = 0;
    for (std::size_t i = 1; i < record.size(); ++i) {
        const double x = record.x(i);
        if (rising) {
            if (x > record.x(hi)) {
                hi = i;
            } else if (x < record.x(hi) - tolerance) {
                turns.peaks.push_back(hi);
                rising = false;
                lo = i;
            }
        } else {
            if (x < record.x(lo)) {
                lo = i;
            } else if (x > record.x(lo) + tolerance) {
                turns.valleys.push_back(lo);
                rising = true;
                hi = i;
            }
        }
    }
    if (rising)
        turns.peaks.push_back(hi);
    return turns;
}

std::vector<LoadingPhase> findLoadingPhases(const DirectedRecord& record, const PhaseSettings& settings) {
    return readLoadingHistory(record, settings).phases;
}

LoadingHistory readLoadingHistory(const DirectedRecord& record, const PhaseSettings& settings) {
    LoadingHistory history;
    const double largest = record.largestX();
    if (!(largest > 0.0))
        return history;
    const double tolerance = settings.reversalTolerance / 100.0 * largest;
    const double growth = settings.phaseGrowth / 100.0;

    history.turns = findTurningPoints(record, tolerance);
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

} // namespace quarvex
