#pragma once

#include "analysis/directed_record.h"
#include "analysis/turning_points.h"

#include <cstddef>
#include <optional>
#include <vector>

// What each cycle of a cyclic record did: its tips, its peak-to-peak stiffness, the energy it dissipated,
// its equivalent viscous damping and how much strength it kept against the first cycle at the same
// amplitude; and what the cycles leave of the record's work.
namespace quarvex {

// Why a cycle has no equivalent viscous damping ratio, the first that applies.
enum class DampingNote {
    Unresolved,        // the loop's shape is unknown
    OneSided,          // its tips do not lie on both sides of zero in displacement and load
    LoopBeyondItsTips, // it dissipates more than the rectangle of its tips holds
};

struct CycleRow {
    std::size_t cycle = 0; // from 1
    std::size_t phase = 0; // of its peak, from 1 in the envelope's order; 0 before the first phase
    std::size_t start = 0; // the record's indices: the last point at or before the cycle's start, the peak,
    std::size_t peak = 0;  // the valley, in the chosen direction
    std::size_t valley = 0;
    double dPos = 0.0; // the peak
    double fPos = 0.0;
    double dNeg = 0.0; // the valley
    double fNeg = 0.0;
    // (F⁺ − F⁻) / (d⁺ − d⁻), positive: the load reverses between the tips. Empty only when it overflows.
    std::optional<double> kpp;
    // Fewer than two steps from the start to the first tip or between the tips leave the loop's shape
    // unknown: such a cycle has no energy and no damping ratio.
    bool resolved = true;
    // The area the cycle's path encloses, closed by the chord from its end back to its start.
    std::optional<double> energy;
    // For a cycle closed with load at the record's first or last point: that chord's share of the energy,
    // and the chord's term itself; empty for one closed at zero load at both ends.
    std::optional<double> chordEnergy;
    std::optional<double> chordShare;
    std::optional<double> cumulativeEnergy; // of the resolved cycles up to this one
    // E / (π (F⁺ d⁺ + F⁻ d⁻)) for a resolved cycle with tips on both sides whose loop fits the rectangle of
    // its tips; otherwise empty, with the reason.
    std::optional<double> damping;
    std::optional<DampingNote> dampingNote;
    // F⁺ over that of the first cycle of its amplitude level, likewise F⁻ on the negative side; empty for
    // a cycle whose tips do not lie on both sides of zero.
    std::optional<double> strengthPos;
    std::optional<double> strengthNeg;
    friend bool operator==(const CycleRow&, const CycleRow&) = default;
};

// What the cycle table says of the record as a whole, in this order.
enum class CycleNoteCode {
    NoResolvedCycle,      // the record runs both ways, but no cycle is resolved
    CyclesHoldLittleWork, // the resolved cycles hold less than half of the record's work
    OutlyingPoint,        // a point lies more than twice as far from zero as every turning point
    Overflow,             // a stiffness or an energy is too large for a number, and is left empty
};

struct CycleNote {
    CycleNoteCode code = CycleNoteCode::NoResolvedCycle;
    std::size_t point = 0; // for OutlyingPoint: the index of the point farthest from zero, the first of equals
    friend bool operator==(const CycleNote&, const CycleNote&) = default;
};

struct CycleSummary {
    std::size_t cycles = 0;
    std::size_t unresolvedCycles = 0;
    std::size_t phases = 0; // the loading phases in the chosen direction, the envelope's points after (0, 0)
    // Empty where they overflow.
    std::optional<double> dissipatedEnergy = 0.0; // by the resolved cycles
    std::optional<double> recordEnergy = 0.0;     // the trapezoid integral of F dx over the whole record
    // The record's work before the first cycle, after the last and in unresolved ones, less the chords:
    // the record's energy less the dissipated energy.
    std::optional<double> workOutsideCycles = 0.0;
    std::vector<CycleNote> notes;
    friend bool operator==(const CycleSummary&, const CycleSummary&) = default;
};

struct CycleTable {
    std::vector<TurningPoint> turns; // those across which the load reverses, in the chosen direction
    std::vector<CycleRow> rows;
    CycleSummary summary;
    friend bool operator==(const CycleTable&, const CycleTable&) = default;
};

// The cycles are those of findCycles on the turning points of readLoadingHistory. Every rule treats both
// directions alike: the negative direction gives the same cycles mirrored, with the same energies.
// Amplitude levels are runs of cycles with tips on both sides of zero, one side at a time: a cycle stays in
// the level of the cycle before it while its tip on that side lies within the phase growth of that of the
// level's first cycle. Takes O(n).
CycleTable computeCycleTable(const DirectedRecord& record, const PhaseSettings& settings);

} // namespace quarvex
