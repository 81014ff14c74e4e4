#pragma once

#include "data/series_point_list.h"

#include <cstddef>
#include <span>
#include <vector>

// Where a cyclic record turns and where each of its loading phases begins: the one reading of the loading
// history that every analysis of a record shares, so that none disagrees on where a cycle turns.
namespace quarvex {

enum class LoadingDirection {
    Positive, // the record as it is
    Negative, // the record mirrored, (x, y) becoming (−x, −y), so that its negative half is analysed
};

// Both in percent, as the user gives them.
struct PhaseSettings {
    // Of the largest displacement either way: a step back smaller than this is noise, not a reversal.
    double reversalTolerance = 0.5;
    // Of the amplitude reached: a peak must go this much farther (and at least the reversal tolerance)
    // to begin a new loading phase rather than repeat the last one.
    double phaseGrowth = 5.0;
};

// The record seen in the chosen direction, without copying it.
class DirectedRecord {
public:
    DirectedRecord(std::span<const Point> points, LoadingDirection direction)
        : points_(points), sign_(direction == LoadingDirection::Negative ? -1.0 : 1.0) {}
    std::size_t size() const { return points_.size(); }
    double x(std::size_t i) const { return sign_ * points_[i].x; }
    double y(std::size_t i) const { return sign_ * points_[i].y; }
    // Adding zero turns the −0 of a mirrored zero into 0, which the export would write as "-0".
    Point at(std::size_t i) const { return {x(i) + 0.0, y(i) + 0.0}; }
    double largestX() const;
    // The largest |x|: the same in both directions, so that both read the record at the same scale.
    double largestMagnitude() const;

private:
    std::span<const Point> points_;
    double sign_;
};

// Indices into the record. Peaks and valleys alternate, a peak first and a peak last: valley k lies
// between peaks k and k + 1. A record that first moves down has its start as its first peak.
struct TurningPoints {
    std::vector<std::size_t> peaks;
    std::vector<std::size_t> valleys;
};

// A reversal must undo a quarter of the excursion that led to it, at least `tolerance` and at most 5 % of
// `scale`: a rise ends at its highest point once the record falls that far below it, a fall at its lowest
// once the record climbs that far above it, so that jitter at a tip and a partial unloading turn nothing.
// A record still falling at its end turns once more only when it climbs more than `tolerance` after its
// lowest point, up to the highest point after it.
TurningPoints findTurningPoints(const DirectedRecord& record, double tolerance, double scale);

struct LoadingPhase {
    std::size_t peak;         // the first peak reaching the phase's amplitude
    double previousAmplitude; // the largest peak displacement before it, 0 for the first phase
    std::size_t windowFirst;  // the valley before the peak, or the record's first point
    std::size_t windowLast;   // the valley after the peak, or the record's last point
};

// The phases in the order they are loaded, their peaks at strictly growing displacements; none when the
// record never reaches a positive displacement. Takes O(n).
std::vector<LoadingPhase> findLoadingPhases(const DirectedRecord& record, const PhaseSettings& settings);

// The turning points at the settings' tolerance and the phases found among them, for an analysis that
// needs both; neither when the record never reaches a positive displacement.
struct LoadingHistory {
    TurningPoints turns;
    std::vector<LoadingPhase> phases;
};

LoadingHistory readLoadingHistory(const DirectedRecord& record, const PhaseSettings& settings);

// Where a cycle begins or ends: the load's first rise through zero after a valley, on the segment from
// point `before` to the next, or at point `before` itself when the load reaches exactly zero there or
// never rises through zero before the next peak (then the boundary is the valley).
struct CycleBoundary {
    std::size_t before = 0; // the last record point at or before the boundary
    Point at;
};

// A complete cycle: from one boundary to the next, with its peak strictly after its start and its valley.
struct CycleSpan {
    CycleBoundary start;
    CycleBoundary end;
    std::size_t peak = 0;
    std::size_t valley = 0;
};

// The complete cycles among the turning points, in order. No elastic energy is stored at zero load, so a
// loop closed there holds what the specimen dissipated. Takes O(n).
std::vector<CycleSpan> findCycles(const DirectedRecord& record, const TurningPoints& turns);

} // namespace quarvex
