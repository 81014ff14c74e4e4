#pragma once

#include "analysis/directed_record.h"
#include "analysis/turning_points.h"

#include <cstddef>
#include <span>
#include <vector>

// Which turning points make a cycle together, and where each cycle begins and ends.
namespace quarvex {

// Where a cycle begins or ends: a record point, or the point of zero load on the segment from point
// `before` to the next.
struct CycleBoundary {
    std::size_t before = 0; // the last record point at or before the boundary
    Point at;
};

// A cycle: two neighbouring turning points, from its start to its end.
struct CycleSpan {
    CycleBoundary start;
    CycleBoundary end;
    TurningPoint firstTip;
    TurningPoint secondTip;
};

// Whether the pairs of turning points start at the second: a cycle begins with the tip that opens its
// amplitude level, whichever way the test went first. A turning point starts a level when it lies on its
// side of zero more than the growth g (and more than `tolerance`) beyond every earlier one of its kind on
// that side; a
// pair is misplaced when its second tip starts a level and its first does not. The pairs start at the
// second point when there are more than two and that leaves strictly fewer pairs misplaced.
bool pairsFromTheSecond(const DirectedRecord& record, std::span<const TurningPoint> turns, double tolerance,
                        double growth);

// The cycles among turning points across which the load reverses, in record order. A cycle ends where
// the load first leaves its second tip's side after it (on the segment that reaches zero); the first
// starts where the load was last off its first tip's side before it, or at the record's first point;
// each later one starts where the one before ends. A pair whose second tip carries no load on its side
// makes no cycle, nor a last pair whose load never leaves that side, unless the record ends at no more
// than half that tip's load, where it ends the cycle. Takes O(n).
std::vector<CycleSpan> findCycles(const DirectedRecord& record, std::span<const TurningPoint> turns, double tolerance,
                                  double growth);

} // namespace quarvex
