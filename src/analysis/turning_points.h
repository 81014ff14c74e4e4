#pragma once

#include "analysis/directed_record.h"

#include <cstddef>
#include <vector>

// Where a cyclic record turns: the one reading of the loading history that the cycles, the phases and
// the envelopes share. Every rule treats peaks and valleys alike, so that the negative direction finds
// the same turning points as the positive one, each of the other kind.
namespace quarvex {

enum class TurnKind {
    Peak,   // the record's displacement turns from rising to falling
    Valley, // from falling to rising
};

struct TurningPoint {
    std::size_t index = 0; // into the record
    TurnKind kind = TurnKind::Peak;
    friend bool operator==(const TurningPoint&, const TurningPoint&) = default;
};

// How far the record must come back from a tip to turn there.
struct ReversalGate {
    double scale = 0.0;     // R, of recordScale
    double tolerance = 0.0; // t: the least step back that is more than noise
    double cap = 0.0;       // the most that a long excursion asks of the step back
};

// The record's scale R taken point by point, so that a pass over the record for other ends can take it too:
// the second-largest |x|, the largest counted twice when it occurs twice, so that one junk row far from
// the rest cannot set it; |x_0| for a single point, 0 for none.
class RecordScale {
public:
    void add(double x) {
        const double magnitude = x < 0.0 ? -x : x;
        // Most points lie below the second-largest so far: one comparison for them.
        if (magnitude > second_) {
            second_ = magnitude < largest_ ? magnitude : largest_;
            largest_ = magnitude > largest_ ? magnitude : largest_;
        }
        single_ = !single_ && !added_;
        added_ = true;
    }
    double scale() const { return single_ ? largest_ : second_; }

private:
    double largest_ = 0.0;
    double second_ = 0.0;
    bool added_ = false;
    bool single_ = false;
};

double recordScale(const DirectedRecord& record);

// R, with t = reversalTolerance % and the cap = 5 % of it.
ReversalGate reversalGate(double scale, const PhaseSettings& settings);
ReversalGate reversalGate(const DirectedRecord& record, const PhaseSettings& settings);

// The excursion gate: a rise ends at its highest point once the record falls below it by a quarter of
// the excursion that led there (at least t, at most the cap), a fall likewise at its lowest point. Until
// the record first moves by more than t either way, nothing turns. Where the record ends, the last tip
// reached is a turning point. Peaks and valleys alternate, and either kind may come first. Takes O(n).
std::vector<TurningPoint> findExcursionTurns(const DirectedRecord& record, const ReversalGate& gate);

// Whether the load at the turning point lies on the side it turned on: y > 0 at a peak, y < 0 at a valley.
bool loadOnItsSide(const DirectedRecord& record, const TurningPoint& turn);

// Keeps only turning points across which the load reverses. While one other than the last has its load
// off its side, it goes: alone when it is the first, else with the neighbour nearest to it in
// displacement, the nearest pair over the whole record first and the earlier one on a tie. The last
// turning point is where the record ends, not a reversal, and is kept whatever its load. A back-step or
// jitter across which the load keeps its sign so joins the excursion around it. Takes O(m log m).
std::vector<TurningPoint> keepLoadReversals(const DirectedRecord& record, std::vector<TurningPoint> turns);

} // namespace quarvex
