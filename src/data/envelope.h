#pragma once

#include "data/series_point_list.h"

#include <span>
#include <string>
#include <vector>

// The curve taken from a test record for the analysis: the record itself, or one of its envelopes.
namespace quarvex {

enum class EnvelopeKind {
    None,  // the record as read
    Outer, // each point that reaches farther than every point before it
    Peaks, // the peak load of the first cycle at each new displacement amplitude
};

enum class LoadingDirection {
    Positive, // the record as it is
    Negative, // the record mirrored, (x, y) becoming (−x, −y), so that its negative half is analysed
};

// The record's points in file order give the curve's points in the order the envelope takes them, not
// sorted by displacement. Outer and Peaks start with (0, 0); a record that never reaches a positive
// displacement in the chosen direction leaves them that point alone.
//
// Peaks finds the turning points with a tolerance of 2 % of the largest displacement, so that noise
// smaller than that neither ends a cycle nor starts one. A peak more than the tolerance beyond every
// earlier peak starts a new amplitude; its point is the highest load at a positive displacement between
// the valleys around that peak.
std::vector<Point> analysedCurve(std::span<const Point> record, EnvelopeKind kind, LoadingDirection direction);

// The record in the chosen direction, as analysedCurve gives it for EnvelopeKind::None, made in place
// of the points it takes.
std::vector<Point> directedRecord(std::vector<Point> record, LoadingDirection direction);

// "Displacement,Load", then one "x,y" line per point in the shortest form that reads back exactly; CR LF
// ends every line.
std::string envelopeCsvText(std::span<const Point> curve);

} // namespace quarvex
