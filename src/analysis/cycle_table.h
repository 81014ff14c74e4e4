#pragma once

#include "data/loading_phases.h"

#include <cstddef>
#include <optional>
#include <vector>

// What each complete cycle of a cyclic record did: its tips, its peak-to-peak stiffness, the energy it
// dissipated, its equivalent viscous damping and how much strength it kept against the first cycle at
// the same amplitude.
namespace quarvex {

struct CycleRow {
    std::size_t cycle = 0; // from 1, complete cycles only
    std::size_t phase = 0; // of its peak, from 1 in the envelope's order; 0 before the first phase
    std::size_t start = 0; // the record's indices: the last point at or before the cycle's start, the peak,
    std::size_t peak = 0;  // the valley
    std::size_t valley = 0;
    double dPos = 0.0; // the peak
    double fPos = 0.0;
    double dNeg = 0.0; // the valley
    double fNeg = 0.0;
    double kpp = 0.0; // (F⁺ − F⁻) / (d⁺ − d⁻)
    // Fewer than two steps from the start to the peak or from the peak to the valley leave the loop's
    // shape unknown: such a cycle has no energy and no damping ratio.
    bool resolved = true;
    std::optional<double> energy;  // the area the cycle's path encloses, closed by the chord back to its start
    double cumulativeEnergy = 0.0; // of the resolved cycles up to this one
    std::optional<double> damping; // E / (π (F⁺ d⁺ + F⁻ d⁻)), when that denominator is positive
    // F⁺ over that of the first cycle of its amplitude level, likewise F⁻ on the negative side; empty
    // when that load is 0.
    std::optional<double> strengthPos;
    std::optional<double> strengthNeg;
};

struct CycleSummary {
    std::size_t cycles = 0;
    std::size_t unresolvedCycles = 0;
    std::size_t phases = 0;        // the loading phases of the whole record, the envelope's points after (0, 0)
    double dissipatedEnergy = 0.0; // by the resolved cycles
    double recordEnergy = 0.0;     // the trapezoid integral of F dx over the whole record, in either direction
};

struct CycleTable {
    std::vector<CycleRow> rows;
    CycleSummary summary;
};

// The cycles are those of findCycles on the turning points of readLoadingHistory. A cycle stays in the
// amplitude level of the cycle before it while its d⁺ lies within the phase growth of the d⁺ of that
// level's first cycle, and starts a new level otherwise; the negative side has levels of its own, by d⁻.
// Takes O(n).
CycleTable computeCycleTable(const DirectedRecord& record, const PhaseSettings& settings);

} // namespace quarvex
