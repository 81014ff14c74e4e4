#pragma once

#include "data/loading_phases.h"

#include <cstddef>
#include <optional>
#include <vector>

// What each complete cycle of a cyclic record did: its tips, its peak-to-peak stiffness, the energy it
// dissipated, its equivalent viscous damping and how much strength it kept against the first cycle of its
// loading phase.
namespace quarvex {

struct CycleRow {
    std::size_t cycle = 0; // from 1, complete cycles only
    std::size_t phase = 0; // from 1 in the envelope's order; 0 before the first phase
    std::size_t start = 0; // the record's indices: the valley before (or the first point), the peak, the valley
    std::size_t peak = 0;
    std::size_t valley = 0;
    double dPos = 0.0; // the peak
    double fPos = 0.0;
    double dNeg = 0.0; // the valley
    double fNeg = 0.0;
    double kpp = 0.0;              // (F⁺ − F⁻) / (d⁺ − d⁻)
    double energy = 0.0;           // the trapezoid integral of F dx from start to valley
    double cumulativeEnergy = 0.0; // of this cycle and those before it
    std::optional<double> damping; // E / (π (F⁺ d⁺ + F⁻ d⁻)), when that denominator is positive
    // F⁺ and F⁻ over those of the cycle whose peak began the phase, when there is such a cycle and its load
    // is not 0.
    std::optional<double> strengthPos;
    std::optional<double> strengthNeg;
};

struct CycleSummary {
    std::size_t cycles = 0;
    std::size_t phases = 0;        // the loading phases of the whole record, the envelope's points after (0, 0)
    double dissipatedEnergy = 0.0; // by the complete cycles
};

struct CycleTable {
    std::vector<CycleRow> rows;
    CycleSummary summary;
};

// The valleys split the record into cycles, each running from the valley before it (the first from the
// record's start) to its own valley and holding one peak strictly inside. A first stretch without a peak
// inside (a record that starts by going down) is no cycle, and what follows the last valley is no complete
// one. The turning points and phases are those of readLoadingHistory. Takes O(n).
CycleTable computeCycleTable(const DirectedRecord& record, const PhaseSettings& settings);

} // namespace quarvex
