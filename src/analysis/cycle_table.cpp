#include "analysis/cycle_table.h"

#include <numbers>

namespace quarvex {
namespace {

double trapezoidEnergy(const DirectedRecord& record, std::size_t first, std::size_t last) {
    double energy = 0.0;
    for (std::size_t i = first; i < last; ++i)
        energy += (record.y(i) + record.y(i + 1)) / 2.0 * (record.x(i + 1) - record.x(i));
    return energy;
}

// Empty when there is no first cycle to compare with (its load held as 0) or its load is 0.
std::optional<double> ratio(double value, double reference) {
    if (reference == 0.0)
        return std::nullopt;
    return value / reference;
}

} // namespace

CycleTable computeCycleTable(const DirectedRecord& record, const PhaseSettings& settings) {
    const LoadingHistory history = readLoadingHistory(record, settings);
    const TurningPoints& turns = history.turns;
    CycleTable table;
    table.summary.phases = history.phases.size();

    std::size_t phase = 0;
    // The loads of the cycle whose peak began the current phase; 0 while there is no such cycle, which
    // leaves the ratios empty just as a first cycle without load does.
    double firstPos = 0.0;
    double firstNeg = 0.0;
    double cumulative = 0.0;
    // Valley k lies between peaks k and k + 1, so the cycle ending at valley k holds peak k.
    for (std::size_t k = 0; k < turns.valleys.size(); ++k) {
        const std::size_t start = k == 0 ? 0 : turns.valleys[k - 1];
        const std::size_t peak = turns.peaks[k];
        const std::size_t valley = turns.valleys[k];
        if (peak <= start)
            continue;
        CycleRow row;
        row.cycle = table.rows.size() + 1;
        row.start = start;
        row.peak = peak;
        row.valley = valley;
        row.dPos = record.x(peak) + 0.0;
        row.fPos = record.y(peak) + 0.0;
        row.dNeg = record.x(valley) + 0.0;
        row.fNeg = record.y(valley) + 0.0;
        row.kpp = (row.fPos - row.fNeg) / (row.dPos - row.dNeg);
        row.energy = trapezoidEnergy(record, start, valley);
        cumulative += row.energy;
        row.cumulativeEnergy = cumulative;
        const double work = row.fPos * row.dPos + row.fNeg * row.dNeg;
        if (work > 0.0)
            row.damping = row.energy / (std::numbers::pi * work);

        // A phase whose peak starts no cycle (the record's very first point) has no first cycle to compare with.
        bool began = false;
        while (phase < history.phases.size() && history.phases[phase].peak <= peak) {
            began = history.phases[phase].peak == peak;
            ++phase;
            firstPos = 0.0;
            firstNeg = 0.0;
        }
        if (began) {
            firstPos = row.fPos;
            firstNeg = row.fNeg;
        }
        row.phase = phase;
        row.strengthPos = ratio(row.fPos, firstPos);
        row.strengthNeg = ratio(row.fNeg, firstNeg);
        table.rows.push_back(row);
    }
    table.summary.cycles = table.rows.size();
    table.summary.dissipatedEnergy = cumulative;
    return table;
}

} // namespace quarvex
