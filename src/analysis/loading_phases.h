#pragma once

#include "analysis/directed_record.h"
#include "analysis/turning_points.h"

#include <cstddef>
#include <span>
#include <vector>

// Where each loading phase of a cyclic record begins, among its turning points in the chosen direction.
namespace quarvex {

struct LoadingPhase {
    std::size_t peak;         // the first peak reaching the phase's amplitude
    double previousAmplitude; // the largest peak displacement before it, 0 for the first phase
    std::size_t windowFirst;  // the valley before the peak, or the record's first point
    std::size_t windowLast;   // the valley after the peak, or the record's last point
};

// A peak starts a phase when it lies at a positive displacement more than the phase growth (and more
// than `tolerance`) beyond every peak before it. The phases in the order they are loaded, their peaks at
// strictly growing displacements; none when no peak lies at a positive displacement. Takes O(m).
std::vector<LoadingPhase> findLoadingPhases(const DirectedRecord& record, std::span<const TurningPoint> turns,
                                            double tolerance, const PhaseSettings& settings);

// The turning points at the settings' gate and the phases found among them, for an analysis that
// needs both.
struct LoadingHistory {
    ReversalGate gate;
    std::vector<TurningPoint> turns;
    std::vector<LoadingPhase> phases;
};

LoadingHistory readLoadingHistory(const DirectedRecord& record, const PhaseSettings& settings);
// The same at a gate already taken of the record.
LoadingHistory readLoadingHistory(const DirectedRecord& record, const ReversalGate& gate,
                                  const PhaseSettings& settings);

} // namespace quarvex
