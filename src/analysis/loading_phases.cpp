/*
 * Reduces a directed record to its load-reversing turns, then scans their peaks once, carrying the
 * largest peak displacement so far as the amplitude a new phase must outgrow.
 */
#include "analysis/loading_phases.h"

#include <algorithm>

namespace quarvex {

std::vector<LoadingPhase> findLoadingPhases(const DirectedRecord& record, std::span<const TurningPoint> turns,
                                            double tolerance, const PhaseSettings& settings) {
    std::vector<LoadingPhase> phases;
    const double growth = settings.phaseGrowth / 100.0;
    double amplitude = 0.0;
    for (std::size_t k = 0; k < turns.size(); ++k) {
        if (turns[k].kind != TurnKind::Peak)
            continue;
        const double x = record.x(turns[k].index);
        // At 5 % growth and tolerance 0.1, amplitude 10 needs a peak beyond 10.5; at amplitude 0
        // the tolerance decides.
        if (x > amplitude + std::max(growth * amplitude, tolerance) && x > 0.0) {
            // Peaks and valleys alternate: the turning points beside a peak are valleys.
            const std::size_t first = k == 0 ? 0 : turns[k - 1].index;
            const std::size_t last = k + 1 < turns.size() ? turns[k + 1].index : record.size() - 1;
            phases.push_back({turns[k].index, amplitude, first, last});
        }
        // Raised even by a peak that starts no phase: after 10, peaks at 10.4 and then 10.8 both
        // start none.
        amplitude = std::max(amplitude, x);
    }
    return phases;
}

LoadingHistory readLoadingHistory(const DirectedRecord& record, const PhaseSettings& settings) {
    return readLoadingHistory(record, reversalGate(record, settings), settings);
}

LoadingHistory readLoadingHistory(const DirectedRecord& record, const ReversalGate& gate,
                                  const PhaseSettings& settings) {
    LoadingHistory history;
    history.gate = gate;
    // Filtered before the phases are sought, so that their windows end at valleys kept here.
    history.turns = keepLoadReversals(record, findExcursionTurns(record, history.gate));
    history.phases = findLoadingPhases(record, history.turns, history.gate.tolerance, settings);
    return history;
}

} // namespace quarvex
