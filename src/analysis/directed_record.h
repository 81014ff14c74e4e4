#pragma once

#include "analysis/curve.h"

#include <cstddef>
#include <span>

// A test record read in one of its two directions, and the settings that say where it turns.
namespace quarvex {

enum class LoadingDirection {
    Positive, // the record as it is
    Negative, // the record mirrored, (x, y) becoming (−x, −y), so that its negative half is analysed
};

// Both in percent, as the user gives them.
struct PhaseSettings {
    // Of the record's scale: a step back smaller than this is noise, not a reversal.
    double reversalTolerance = 0.5;
    // Of the amplitude reached: a tip must go this much farther (and at least the reversal tolerance)
    // to begin a new loading phase or amplitude level rather than repeat the last one.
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

private:
    std::span<const Point> points_;
    double sign_;
};

} // namespace quarvex
