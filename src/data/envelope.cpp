/*
 * Turns the points of a test record into the curve to analyse, and writes a curve as CSV text.
 * analysedCurve wraps the points in a DirectedRecord, whose sign lets the envelope code look for
 * positive displacements in either direction. The outer envelope takes a single pass. The peaks
 * envelope first finds the turning points, then takes one point from the window around each peak
 * that reaches a new amplitude.
 */
#include "data/envelope.h"

#include "platform/number_text.h"

#include <algorithm>
#include <cstddef>

namespace quarvex {

namespace {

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
    // The span does not own the points, so they must outlive this object.
    std::span<const Point> points_;
    double sign_;
};

std::vector<Point> outerEnvelope(const DirectedRecord& record) {
    std::vector<Point> curve{{0.0, 0.0}};
    double reach = 0.0;
    for (std::size_t i = 0; i < record.size(); ++i) {
        // Strictly greater, so of several points at the same displacement the first stays:
        // displacements 1, 3, 2, 3, 4 give 0, 1, 3, 4.
        if (record.x(i) > reach) {
            reach = record.x(i);
            curve.push_back(record.at(i));
        }
    }
    return curve;
}

// Peaks and valleys alternate, a peak first and a peak last: valley k lies between peaks k and k + 1.
struct TurningPoints {
    std::vector<std::size_t> peaks;
    std::vector<std::size_t> valleys;
};

TurningPoints turningPoints(const DirectedRecord& record, double tolerance) {
    TurningPoints turns;
    if (record.size() == 0)
        return turns;
    // Starting as a rise makes point 0 the first candidate, so a record that first moves down has
    // its start as its first peak.
    bool rising = true;
    std::size_t hi = 0;
    std::size_t lo = 0;
    for (std::size_t i = 1; i < record.size(); ++i) {
        const double x = record.x(i);
        if (rising) {
            if (x > record.x(hi)) {
                hi = i;
            } else if (x < record.x(hi) - tolerance) {
                // The peak is settled only once the record has fallen by more than the tolerance:
                // with a tolerance of 1, displacements 10, 9.5, 12, 10 pass over the dip to 9.5
                // and settle 12 on reaching the last 10.
                turns.peaks.push_back(hi);
                rising = false;
                lo = i;
            }
        } else {
            if (x < record.x(lo)) {
                lo = i;
            } else if (x > record.x(lo) + tolerance) {
                turns.valleys.push_back(lo);
                rising = true;
                hi = i;
            }
        }
    }
    // A record that ends on a fall has its last peak in the list already.
    if (rising)
        turns.peaks.push_back(hi);
    return turns;
}

// The first point of highest load among those of positive displacement from `first` to `last`, both
// included; the window always holds its peak, whose displacement is positive.
Point highestLoadAtPositiveDisplacement(const DirectedRecord& record, std::size_t first, std::size_t last) {
    // One past the window means no point found yet; testing for that first keeps record.y(best)
    // from being read too early.
    std::size_t best = last + 1;
    for (std::size_t i = first; i <= last; ++i) {
        if (record.x(i) > 0.0 && (best > last || record.y(i) > record.y(best)))
            best = i;
    }
    return record.at(best);
}

std::vector<Point> peaksEnvelope(const DirectedRecord& record) {
    std::vector<Point> curve{{0.0, 0.0}};
    double largest = 0.0;
    for (std::size_t i = 0; i < record.size(); ++i)
        largest = std::max(largest, record.x(i));
    const double tolerance = 0.02 * largest;

    const TurningPoints turns = turningPoints(record, tolerance);
    double amplitude = 0.0;
    for (std::size_t k = 0; k < turns.peaks.size(); ++k) {
        const double x = record.x(turns.peaks[k]);
        if (x > 0.0 && x > amplitude + tolerance) {
            const std::size_t first = k == 0 ? 0 : turns.valleys[k - 1];
            const std::size_t last = k < turns.valleys.size() ? turns.valleys[k] : record.size() - 1;
            curve.push_back(highestLoadAtPositiveDisplacement(record, first, last));
        }
        // A peak that gave no point still counts here: with a tolerance of 1, peaks at 10, 10.8
        // and 11.5 give a point for 10 alone, as 11.5 does not pass 10.8 + 1.
        amplitude = std::max(amplitude, x);
    }
    return curve;
}

} // namespace

std::vector<Point> analysedCurve(std::span<const Point> points, EnvelopeKind kind, LoadingDirection direction) {
    const DirectedRecord record(points, direction);
    switch (kind) {
    case EnvelopeKind::Outer:
        return outerEnvelope(record);
    case EnvelopeKind::Peaks:
        return peaksEnvelope(record);
    case EnvelopeKind::None:
        break;
    }
    return directedRecord(std::vector<Point>(points.begin(), points.end()), direction);
}

std::vector<Point> directedRecord(std::vector<Point> record, LoadingDirection direction) {
    // This views the very vector overwritten below, which works because at(i) reads point i alone
    // and the vector keeps its size.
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
