#include "analysis/cycle_table.h"

#include <cmath>
#include <numbers>

namespace quarvex {
namespace {

double trapezoid(const Point& from, const Point& to) {
    return (from.y + to.y) / 2.0 * (to.x - from.x);
}

// Along the path from one boundary through the record's points to the other, then back by the chord.
double enclosedEnergy(const DirectedRecord& record, const CycleSpan& span) {
    double energy = 0.0;
    Point previous = span.start.at;
    for (std::size_t i = span.start.before + 1; i <= span.end.before; ++i) {
        const Point point = record.at(i);
        energy += trapezoid(previous, point);
        previous = point;
    }
    energy += trapezoid(previous, span.end.at);
    return energy + trapezoid(span.end.at, span.start.at);
}

double recordEnergy(const DirectedRecord& record) {
    double energy = 0.0;
    for (std::size_t i = 1; i < record.size(); ++i)
        energy += trapezoid(record.at(i - 1), record.at(i));
    return energy;
}

std::optional<double> ratio(double value, double reference) {
    if (reference == 0.0)
        return std::nullopt;
    return value / reference;
}

// The cycles at one amplitude, on one side: the tip and load of the level's first cycle.
class AmplitudeLevel {
public:
    explicit AmplitudeLevel(double growth) : growth_(growth) {}

    // The strength of a cycle with this tip and load against the first of its level.
    std::optional<double> strength(double tip, double load) {
        if (!first_ || std::abs(tip - tip_) > growth_ * std::abs(tip_)) {
            first_ = true;
            tip_ = tip;
            load_ = load;
        }
        return ratio(load, load_);
    }

private:
    double growth_;
    bool first_ = false;
    double tip_ = 0.0;
    double load_ = 0.0;
};

} // namespace

CycleTable computeCycleTable(const DirectedRecord& record, const PhaseSettings& settings) {
    const LoadingHistory history = readLoadingHistory(record, settings);
    CycleTable table;
    table.summary.phases = history.phases.size();
    table.summary.recordEnergy = recordEnergy(record);

    const double growth = settings.phaseGrowth / 100.0;
    AmplitudeLevel positive(growth);
    AmplitudeLevel negative(growth);
    std::size_t phase = 0;
    double cumulative = 0.0;
    for (const CycleSpan& span : findCycles(record, history.turns)) {
        CycleRow row;
        row.cycle = table.rows.size() + 1;
        row.start = span.start.before;
        row.peak = span.peak;
        row.valley = span.valley;
        row.dPos = record.x(span.peak) + 0.0;
        row.fPos = record.y(span.peak) + 0.0;
        row.dNeg = record.x(span.valley) + 0.0;
        row.fNeg = record.y(span.valley) + 0.0;
        row.kpp = (row.fPos - row.fNeg) / (row.dPos - row.dNeg);
        row.resolved = span.peak - span.start.before >= 2 && span.valley - span.peak >= 2;
        if (row.resolved) {
            const double energy = enclosedEnergy(record, span);
            row.energy = energy;
            cumulative += energy;
            const double work = row.fPos * row.dPos + row.fNeg * row.dNeg;
            if (work > 0.0)
                row.damping = energy / (std::numbers::pi * work);
        } else {
            ++table.summary.unresolvedCycles;
        }
        row.cumulativeEnergy = cumulative;
        while (phase < history.phases.size() && history.phases[phase].peak <= span.peak)
            ++phase;
        row.phase = phase;
        row.strengthPos = positive.strength(row.dPos, row.fPos);
        row.strengthNeg = negative.strength(row.dNeg, row.fNeg);
        table.rows.push_back(row);
    }
    table.summary.cycles = table.rows.size();
    table.summary.dissipatedEnergy = cumulative;
    return table;
}

} // namespace quarvex
