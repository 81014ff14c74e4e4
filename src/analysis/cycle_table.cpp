#include "analysis/cycle_table.h"

#include "analysis/cycle_spans.h"
#include "analysis/loading_phases.h"

#include <cmath>
#include <numbers>

namespace quarvex {
namespace {

// A record whose displacement goes beyond this share of its scale both ways runs back and forth.
constexpr double kCyclicReach = 0.05;
// A point this many times farther from zero than every turning point is far from the test.
constexpr double kOutlyingFactor = 2.0;

double trapezoid(const Point& from, const Point& to) {
    return (from.y + to.y) / 2.0 * (to.x - from.x);
}

struct LoopEnergy {
    double path = 0.0;  // along the record from the cycle's start to its end
    double chord = 0.0; // straight back from its end to its start
};

LoopEnergy loopEnergy(const DirectedRecord& record, const CycleSpan& span) {
    LoopEnergy energy;
    Point previous = span.start.at;
    for (std::size_t i = span.start.before + 1; i <= span.end.before; ++i) {
        const Point point = record.at(i);
        energy.path += trapezoid(previous, point);
        previous = point;
    }
    energy.path += trapezoid(previous, span.end.at);
    energy.chord = trapezoid(span.end.at, span.start.at);
    return energy;
}

// What one pass over the whole record finds: its scale, its work and how far it reaches either way.
struct RecordSweep {
    double scale = 0.0;       // R, as the turning points take it
    double energy = 0.0;      // the trapezoid integral of F dx
    double largest = 0.0;     // of x
    double smallest = 0.0;    // of x
    std::size_t farthest = 0; // the first point of the largest |x|
};

RecordSweep sweep(const DirectedRecord& record) {
    RecordSweep found;
    RecordScale scale;
    double farthest = 0.0;
    for (std::size_t i = 0; i < record.size(); ++i) {
        const double x = record.x(i);
        scale.add(x);
        found.largest = i == 0 ? x : std::max(found.largest, x);
        found.smallest = i == 0 ? x : std::min(found.smallest, x);
        if (std::abs(x) > farthest) {
            farthest = std::abs(x);
            found.farthest = i;
        }
        if (i > 0)
            found.energy += trapezoid(record.at(i - 1), record.at(i));
    }
    found.scale = scale.scale();
    return found;
}

// The cycles at one amplitude, on one side: the tip and load of the level's first cycle.
class AmplitudeLevel {
public:
    explicit AmplitudeLevel(double growth) : growth_(growth) {}

    // The strength of a cycle with this tip and load against the first of its level, which it starts
    // unless it may continue the level of the cycle before it and its tip lies near the level's.
    double strength(bool mayContinue, double tip, double load) {
        if (!mayContinue || std::abs(tip - tip_) > growth_ * std::abs(tip_)) {
            tip_ = tip;
            load_ = load;
        }
        return load / load_;
    }

private:
    double growth_;
    double tip_ = 0.0;
    double load_ = 0.0;
};

// Values that overflow are left empty, and said so once in the summary's notes.
class FiniteValues {
public:
    std::optional<double> operator()(double value) {
        if (std::isfinite(value))
            return value + 0.0;
        overflowed_ = true;
        return std::nullopt;
    }
    // Both terms are checked: one that overflows would make the quotient 0 or infinite.
    std::optional<double> ratio(double numerator, double denominator) {
        if (std::isfinite(numerator) && std::isfinite(denominator))
            return (*this)(numerator / denominator);
        overflowed_ = true;
        return std::nullopt;
    }
    bool overflowed() const { return overflowed_; }

private:
    bool overflowed_ = false;
};

std::vector<CycleNote> recordNotes(const DirectedRecord& record, const LoadingHistory& history,
                                   const RecordSweep& whole, const CycleSummary& summary, std::size_t resolved,
                                   bool overflowed) {
    std::vector<CycleNote> notes;
    const double reach = kCyclicReach * whole.scale;
    if (whole.largest > reach && whole.smallest < -reach && resolved == 0)
        notes.push_back({CycleNoteCode::NoResolvedCycle});
    if (resolved > 0 && summary.recordEnergy && summary.dissipatedEnergy && *summary.recordEnergy > 0.0 &&
        *summary.dissipatedEnergy < *summary.recordEnergy / 2.0)
        notes.push_back({CycleNoteCode::CyclesHoldLittleWork});
    if (!history.turns.empty()) {
        double turnReach = 0.0;
        for (const TurningPoint& turn : history.turns)
            turnReach = std::max(turnReach, std::abs(record.x(turn.index)));
        if (std::abs(record.x(whole.farthest)) > kOutlyingFactor * turnReach)
            notes.push_back({CycleNoteCode::OutlyingPoint, whole.farthest});
    }
    if (overflowed)
        notes.push_back({CycleNoteCode::Overflow});
    return notes;
}

} // namespace

CycleTable computeCycleTable(const DirectedRecord& record, const PhaseSettings& settings) {
    const RecordSweep whole = sweep(record);
    const LoadingHistory history = readLoadingHistory(record, reversalGate(whole.scale, settings), settings);
    CycleTable table;
    table.turns = history.turns;
    CycleSummary& summary = table.summary;
    summary.phases = history.phases.size();

    const double growth = settings.phaseGrowth / 100.0;
    FiniteValues finite;
    AmplitudeLevel positive(growth);
    AmplitudeLevel negative(growth);
    bool previousTwoSided = false;
    std::size_t phase = 0;
    std::size_t resolved = 0;
    double cumulative = 0.0;
    for (const CycleSpan& span : findCycles(record, history.turns, history.gate.tolerance, growth)) {
        const bool peakFirst = span.firstTip.kind == TurnKind::Peak;
        const std::size_t peak = peakFirst ? span.firstTip.index : span.secondTip.index;
        const std::size_t valley = peakFirst ? span.secondTip.index : span.firstTip.index;
        CycleRow row;
        row.cycle = table.rows.size() + 1;
        row.start = span.start.before;
        row.peak = peak;
        row.valley = valley;
        row.dPos = record.x(peak) + 0.0;
        row.fPos = record.y(peak) + 0.0;
        row.dNeg = record.x(valley) + 0.0;
        row.fNeg = record.y(valley) + 0.0;
        const double rise = row.fPos - row.fNeg;
        const double run = row.dPos - row.dNeg;
        row.kpp = finite.ratio(rise, run);
        row.resolved = span.firstTip.index - span.start.before >= 2 && span.secondTip.index - span.firstTip.index >= 2;
        const bool twoSided = row.dPos > 0.0 && row.dNeg < 0.0 && row.fPos > 0.0 && row.fNeg < 0.0;

        if (row.resolved) {
            const LoopEnergy loop = loopEnergy(record, span);
            const double energy = loop.path + loop.chord;
            row.energy = finite(energy);
            if (span.start.at.y != 0.0 || span.end.at.y != 0.0) {
                row.chordEnergy = finite(loop.chord);
                if (row.energy && row.chordEnergy && energy != 0.0)
                    row.chordShare = finite(loop.chord / energy);
            }
            cumulative += energy;
            ++resolved;
        } else {
            ++summary.unresolvedCycles;
        }
        row.cumulativeEnergy = finite(cumulative);

        if (!row.resolved) {
            row.dampingNote = DampingNote::Unresolved;
        } else if (!twoSided) {
            row.dampingNote = DampingNote::OneSided;
        } else if (row.energy) {
            if (*row.energy <= rise * run)
                row.damping = finite.ratio(*row.energy, std::numbers::pi * (row.fPos * row.dPos + row.fNeg * row.dNeg));
            else
                row.dampingNote = DampingNote::LoopBeyondItsTips;
        }

        if (twoSided) {
            row.strengthPos = finite(positive.strength(previousTwoSided, row.dPos, row.fPos));
            row.strengthNeg = finite(negative.strength(previousTwoSided, row.dNeg, row.fNeg));
        }
        previousTwoSided = twoSided;

        while (phase < history.phases.size() && history.phases[phase].peak <= peak)
            ++phase;
        row.phase = phase;
        table.rows.push_back(row);
    }
    summary.cycles = table.rows.size();
    summary.recordEnergy = finite(whole.energy);
    summary.dissipatedEnergy = finite(cumulative);
    summary.workOutsideCycles = finite(whole.energy - cumulative);
    summary.notes = recordNotes(record, history, whole, summary, resolved, finite.overflowed());
    return table;
}

} // namespace quarvex
