#include "analysis/turning_points.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>

namespace quarvex {

namespace {

// A reversal undoes this share of the excursion that led to it, so that a small loop after a large one
// still turns while the jitter at a large one's tip does not; the cap, a share of the scale, keeps a
// large excursion from swallowing the loops that follow it.
constexpr double kExcursionShare = 0.25;
constexpr double kGateCap = 0.05;

double stepBack(double excursion, const ReversalGate& gate) {
    return std::max(gate.tolerance, std::min(excursion * kExcursionShare, gate.cap));
}

enum class Motion { Undecided, Rising, Falling };

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// Two neighbouring turning points that may go together, by their places in the list.
struct Candidate {
    double range; // |x_a − x_b|
    std::size_t first;
    std::size_t second;
    // The nearest pair first, then the earlier one.
    bool operator>(const Candidate& other) const {
        return range != other.range ? range > other.range : first > other.first;
    }
};

} // namespace

double recordScale(const DirectedRecord& record) {
    RecordScale scale;
    for (std::size_t i = 0; i < record.size(); ++i)
        scale.add(record.x(i));
    return scale.scale();
}

ReversalGate reversalGate(double scale, const PhaseSettings& settings) {
    return {scale, settings.reversalTolerance / 100.0 * scale, kGateCap * scale};
}

ReversalGate reversalGate(const DirectedRecord& record, const PhaseSettings& settings) {
    return reversalGate(recordScale(record), settings);
}

std::vector<TurningPoint> findExcursionTurns(const DirectedRecord& record, const ReversalGate& gate) {
    std::vector<TurningPoint> turns;
    Motion motion = Motion::Undecided;
    // The highest and lowest points of the present excursion, their displacements kept at hand.
    std::size_t hi = 0;
    std::size_t lo = 0;
    double top = record.size() == 0 ? 0.0 : record.x(0);
    double bottom = top;
    // Where the present excursion set out from.
    double base = 0.0;
    for (std::size_t i = 1; i < record.size(); ++i) {
        const double x = record.x(i);
        switch (motion) {
        case Motion::Undecided:
            if (x > top) {
                hi = i;
                top = x;
            }
            if (x < bottom) {
                lo = i;
                bottom = x;
            }
            if (x > bottom + gate.tolerance) {
                motion = Motion::Rising;
                base = x;
            } else if (x < top - gate.tolerance) {
                motion = Motion::Falling;
                base = x;
            }
            break;
        case Motion::Rising:
            if (x > top) {
                hi = i;
                top = x;
            } else if (x < top - stepBack(top - base, gate)) {
                turns.push_back({hi, TurnKind::Peak});
                motion = Motion::Falling;
                lo = i;
                bottom = x;
                base = top;
            }
            break;
        case Motion::Falling:
            if (x < bottom) {
                lo = i;
                bottom = x;
            } else if (x > bottom + stepBack(base - bottom, gate)) {
                turns.push_back({lo, TurnKind::Valley});
                motion = Motion::Rising;
                hi = i;
                top = x;
                base = bottom;
            }
            break;
        }
    }
    if (motion == Motion::Rising)
        turns.push_back({hi, TurnKind::Peak});
    else if (motion == Motion::Falling)
        turns.push_back({lo, TurnKind::Valley});
    return turns;
}

bool loadOnItsSide(const DirectedRecord& record, const TurningPoint& turn) {
    const double y = record.y(turn.index);
    return turn.kind == TurnKind::Peak ? y > 0.0 : y < 0.0;
}

std::vector<TurningPoint> keepLoadReversals(const DirectedRecord& record, std::vector<TurningPoint> turns) {
    const std::size_t count = turns.size();
    if (count < 2)
        return turns;
    // A list linked both ways over the turning points, so that deleting one costs nothing.
    std::vector<std::size_t> before(count);
    std::vector<std::size_t> after(count);
    std::vector<bool> kept(count, true);
    for (std::size_t k = 0; k < count; ++k) {
        before[k] = k == 0 ? kNone : k - 1;
        after[k] = k + 1 == count ? kNone : k + 1;
    }
    std::size_t first = 0;
    std::size_t last = count - 1;
    const auto wrongSigned = [&](std::size_t k) { return k != last && !loadOnItsSide(record, turns[k]); };
    const auto remove = [&](std::size_t k) {
        kept[k] = false;
        if (before[k] != kNone)
            after[before[k]] = after[k];
        else
            first = after[k];
        if (after[k] != kNone)
            before[after[k]] = before[k];
        else
            last = before[k];
    };

    // Pairs are offered when they become neighbours and checked when taken: a pair whose points are no
    // longer neighbours, or neither of which is wrong-signed any more, is passed over. A point only ever
    // stops being wrong-signed (by becoming the last), so no pair passed over is wanted later.
    std::priority_queue<Candidate, std::vector<Candidate>, std::greater<>> pairs;
    const auto offer = [&](std::size_t a) {
        const std::size_t b = after[a];
        if (b != kNone && (wrongSigned(a) || wrongSigned(b)))
            pairs.push({std::abs(record.x(turns[a].index) - record.x(turns[b].index)), a, b});
    };
    for (std::size_t k = 0; k + 1 < count; ++k)
        offer(k);

    for (;;) {
        while (wrongSigned(first))
            remove(first);
        bool deleted = false;
        while (!pairs.empty() && !deleted) {
            const Candidate pair = pairs.top();
            pairs.pop();
            if (!kept[pair.first] || !kept[pair.second] || after[pair.first] != pair.second ||
                !(wrongSigned(pair.first) || wrongSigned(pair.second)))
                continue;
            const std::size_t outside = before[pair.first];
            remove(pair.first);
            remove(pair.second);
            if (outside != kNone)
                offer(outside);
            deleted = true;
        }
        if (!deleted)
            break;
    }

    std::vector<TurningPoint> left;
    for (std::size_t k = first; k != kNone; k = after[k])
        left.push_back(turns[k]);
    return left;
}

} // namespace quarvex
