#pragma once

#include "analysis/curve.h"
#include "analysis/loading_phases.h"

#include <span>
#include <string>
#include <vector>

// The curve taken from a test record for the analysis: the record itself, or one of its envelopes.
namespace quarvex {

enum class EnvelopeKind {
    None,  // the record as read
    Outer, // each point that reaches farther than every point before it
    Peaks, // the highest load of each loading phase beyond the amplitude reached before it
    Tips,  // the peak of each loading phase, the tip of its first loop
};

// The record's points in file order give the curve's points in the order the envelope takes them, not
// sorted by displacement. Outer, Peaks and Tips start with (0, 0); a record that never reaches a positive
// displacement in the chosen direction leaves them that point alone.
//
// Peaks and Tips take one point per loading phase (see findLoadingPhases), among the turning points
// across which the load reverses (see keepLoadReversals). Peaks takes the first point of
// highest load between the valleys around the phase's peak among those beyond the amplitude reached before
// it and not beyond the peak: the highest load of a late cycle at a small displacement never leads the
// envelope, nor a start out beyond the first peak before the record first turns. Either way each
// point lies beyond the one before it, so the envelope is already in displacement order.
std::vector<Point> analysedCurve(std::span<const Point> record, EnvelopeKind kind, LoadingDirection direction,
                                 const PhaseSettings& phases = {});

// The record in the chosen direction, as analysedCurve gives it for EnvelopeKind::None, made in place
// of the points it takes.
std::vector<Point> directedRecord(std::vector<Point> record, LoadingDirection direction);

// "Displacement,Load", then one "x,y" line per point in the shortest form that reads back exactly; CR LF
// ends every line.
std::string envelopeCsvText(std::span<const Point> curve);

} // namespace quarvex
