#include "analysis/envelope.h"

#include "platform/number_text.h"

#include <algorithm>
#include <cstddef>

namespace quarvex {

namespace {

std::vector<Point> outerEnvelope(const DirectedRecord& record) {
    std::vector<Point> curve{{0.0, 0.0}};
    double reach = 0.0;
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (record.x(i) > reach) {
            reach = record.x(i);
            curve.push_back(record.at(i));
        }
    }
    return curve;
}

// The first point of highest load of the phase's window, among those beyond the amplitude reached before
// it and not beyond the phase's own peak, which is one of them. A window between two valleys reaches no
// farther than its peak; the first phase's, which starts at the record's first point, may hold points that
// went farther before the record first turned (a start out at the far end), and a point there would lead
// the envelope back past the phases after it.
Point highestLoadOfPhase(const DirectedRecord& record, const LoadingPhase& phase) {
    const double tip = record.x(phase.peak);
    const std::size_t last = phase.windowLast;
    std::size_t best = last + 1;
    for (std::size_t i = phase.windowFirst; i <= last; ++i) {
        const double x = record.x(i);
        if (x > phase.previousAmplitude && x <= tip && (best > last || record.y(i) > record.y(best)))
            best = i;
    }
    return record.at(best);
}

std::vector<Point> phaseEnvelope(const DirectedRecord& record, EnvelopeKind kind, const PhaseSettings& settings) {
    std::vector<Point> curve{{0.0, 0.0}};
    for (const LoadingPhase& phase : readLoadingHistory(record, settings).phases) {
        curve.push_back(kind == EnvelopeKind::Tips ? record.at(phase.peak) : highestLoadOfPhase(record, phase));
    }
    return curve;
}

} // namespace

std::vector<Point> analysedCurve(std::span<const Point> points, EnvelopeKind kind, LoadingDirection direction,
                                 const PhaseSettings& phases) {
    const DirectedRecord record(points, direction);
    switch (kind) {
    case EnvelopeKind::Outer:
        return outerEnvelope(record);
    case EnvelopeKind::Peaks:
    case EnvelopeKind::Tips:
        return phaseEnvelope(record, kind, phases);
    case EnvelopeKind::None:
        break;
    }
    return directedRecord(std::vector<Point>(points.begin(), points.end()), direction);
}

std::vector<Point> directedRecord(std::vector<Point> record, LoadingDirection direction) {
    const DirectedRecord directed(record, direction);
    for (std::size_t i = 0; i < record.size(); ++i)
        record[i] = directed.at(i);
    return record;
}

std::string envelopeCsvText(std::span<const Point> curve) {
    std::string text = "Displacement,Load\r\n";
    for (const Point& point : curve) {
        text += shortestText(point.x);
        text += ',';
        text += shortestText(point.y);
        text += "\r\n";
    }
    return text;
}

} // namespace quarvex
