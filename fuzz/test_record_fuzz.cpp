/*
 * Parses arbitrary bytes as a test record and checks rules that must hold for whatever points come
 * out. The record is parsed once, and its points then pass through the eight pairings of envelope
 * and direction. Each resulting curve is checked for size and shape, goes through a CSV round trip
 * if its values are finite, and ends in checkDefinitions. There is no try block, so an exception
 * from any call here leaves the entry point.
 */
#include "analysis/envelope.h"
#include "analysis/series_point_list.h"
#include "analysis/standard_yield.h"
#include "data/load_displacement_file.h"
#include "data/test_record.h"
#include "fuzz_support.h"
#include "platform/errors.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using quarvex::fuzzing::require;

namespace {

constexpr quarvex::EnvelopeKind kEnvelopes[] = {quarvex::EnvelopeKind::None, quarvex::EnvelopeKind::Outer,
                                                quarvex::EnvelopeKind::Peaks, quarvex::EnvelopeKind::Tips};
constexpr quarvex::LoadingDirection kDirections[] = {quarvex::LoadingDirection::Positive,
                                                     quarvex::LoadingDirection::Negative};

bool allFinite(const std::vector<quarvex::Point>& points) {
    for (const quarvex::Point& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
    }
    return true;
}

// The definitions on the curve as the workbench stores it, sorted by displacement.
void checkDefinitions(std::vector<quarvex::Point> points) {
    quarvex::SeriesPointList stored;
    // The parameter is this function's own copy, so moving from it leaves the caller's curve
    // intact.
    stored.assign(std::move(points));
    const quarvex::StandardYieldResults results = quarvex::computeStandardYields(stored.points());
    for (const quarvex::StandardYield& definition : results.definitions) {
        // A result must come with an empty note and a missing result with a filled one; having
        // both or neither fails.
        require(definition.result.has_value() == definition.note.empty(),
                "a definition has a result or a note saying why not");
        if (definition.result) {
            // A NaN compares false, so it fails this check and the next one too.
            require(definition.result->yieldDisp > 0.0, "a yield displacement is above 0");
            require(definition.result->ductility >= 1.0, "a ductility is at least 1");
        }
    }
}

} // namespace

// The first two bytes choose the columns, the header, the envelope's direction and the separator; the rest
// is the record's file. Every envelope is taken from it in both directions, written out and read back, and
// the published definitions are computed on it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Exactly two bytes are enough: the record text is then empty and is still checked.
    if (size < 2)
        return 0;
    // Both columns lie in 1 to 4 and may coincide. A first byte of 27 gives columns 4 and 3, and
    // since 27 / 16 is odd it also sets the header line count.
    const quarvex::RecordColumns columns{1 + data[0] % 4, 1 + (data[0] / 4) % 4};
    quarvex::RecordLayout layout{columns, std::nullopt};
    if (data[0] / 16 % 2 != 0)
        layout.headerLines = data[1] % 4;
    // A second byte of 6 gives a comma here, and 2 header lines where the first byte asks for
    // them.
    const quarvex::NumberFormat format{data[1] / 4 % 2 == 0 ? "." : ","};
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);

    const quarvex::TestRecord record = quarvex::parseTestRecordBytes(bytes, layout, format);
    require(record.points.size() <= record.lineCount, "a record has no more points than lines");
    // Lines count from 1, so a stop at lineCount itself is allowed.
    require(!record.stoppedAtLine || (*record.stoppedAtLine >= 1 && *record.stoppedAtLine <= record.lineCount),
            "a record stops at a line it has");
    // The result is dropped; the call just has to return without throwing.
    quarvex::previewTestRecordText(bytes, columns, format);
    // Without a line break, find gives npos and substr takes the whole text as the header line.
    for (const std::string& field : quarvex::splitHeaderLine(bytes.substr(0, bytes.find('\n'))))
        require(field.find('\n') == std::string::npos, "a header name holds no line break");

    for (const quarvex::EnvelopeKind envelope : kEnvelopes) {
        for (const quarvex::LoadingDirection direction : kDirections) {
            const std::vector<quarvex::Point> curve = quarvex::analysedCurve(record.points, envelope, direction);
            if (envelope == quarvex::EnvelopeKind::None) {
                require(curve.size() == record.points.size(), "the record as read keeps every point");
            } else {
                require(!curve.empty() && curve.front() == quarvex::Point{}, "an envelope starts at the origin");
                // The one extra point is the origin: three record points allow a curve of up to
                // four.
                require(curve.size() <= record.points.size() + 1, "an envelope takes points of the record");
            }
            if (envelope == quarvex::EnvelopeKind::Peaks || envelope == quarvex::EnvelopeKind::Tips) {
                // Equal neighbouring displacements fail as well. A curve of the origin alone has
                // no pair to compare.
                for (std::size_t i = 1; i < curve.size(); ++i)
                    require(curve[i - 1].x < curve[i].x, "a phase envelope goes out point by point");
            }
            // A NaN is unequal even to itself, so an exact comparison needs finite values. The
            // text is read back with '.' whichever separator the record used.
            if (allFinite(curve)) {
                const quarvex::LoadDisplacementData back =
                    quarvex::parseLoadDisplacementText(quarvex::envelopeCsvText(curve), quarvex::NumberFormat{"."});
                require(back.points == curve && !back.stoppedAtLine, "the envelope file reads back exactly");
            }
            checkDefinitions(curve);
        }
    }
    return 0;
}
