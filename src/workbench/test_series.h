#pragma once

#include "analysis/mean_envelope.h"
#include "analysis/series_statistics.h"
#include "workbench/batch_summary.h"
#include "workbench/file_analysis.h"
#include "workbench/recording_view.h"

#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

namespace quarvex {

// One file of a series read with its own options, in one direction.
struct Specimen {
    std::string path;
    std::optional<RecordImport> record; // none: the standard import
    bool active = true;                 // a switched-off specimen is listed but counts in no statistic
};

// The direction a specimen is analysed in: a standard import's curve is taken as it is, as the positive
// direction.
LoadingDirection specimenDirection(const Specimen& specimen);

// One specimen analysed exactly as the command line analyses its file, its notes worded as asked.
struct SpecimenResult {
    FileRun run;
    std::vector<ViewEvent> events;
    SummaryRow row;
    std::vector<Point> curve; // the analysed curve: the envelope or the curve as read, mirrored when negative
    std::optional<FileDigest> digest;
    // How a test record was read, nothing left to the file; none for a standard import or a file not read.
    std::optional<RecordSummary> record;
    std::vector<ResultNote> notes; // what its results say of themselves (see Workbench::notes)
    // The import read nothing, Calculate stopped, or a failure ended the file.
    bool failed() const { return run.failure.has_value() || !run.calculated; }
};

// The file is read only when it is a regular file: a series names files it did not choose itself. Throws
// Cancelled when `stop` is asked for before the analysis ends.
SpecimenResult analyseSpecimen(const Specimen& specimen, const AnalysisFactors& factors, const NumberFormat& format,
                               const std::string& programFolder, NoteWording wording = NoteWording::CommandLine,
                               std::stop_token stop = {});

// The most specimens a series holds: far more than any test programme, few enough that every output of
// the series stays a document to read.
inline constexpr std::size_t kMostSpecimens = 10'000;

// The specimen as its file was read: one given without record options whose header names its columns
// elsewhere was read as a test record with the columns left to the header, and is listed, saved and
// described so.
Specimen specimenAsRead(Specimen specimen, const SpecimenResult& result);

// The specimens of one direction, or of both averaged (the symmetric envelope, which has no statistics).
struct SeriesGroup {
    enum class Kind { Positive, Negative, Symmetric };
    Kind kind = Kind::Positive;
    std::vector<std::size_t> members; // the active specimens, by index
    // One per quantity column, in the columns' order.
    std::vector<QuantityStatistics> statistics;
    std::vector<std::string> units; // each quantity's unit where the specimens taken agree on it
    // Each quantity's specimens whose value a note left out, with the codes: "PO-02.csv: yieldOutsideCurve"
    // (several joined by "; "), and "unitsDisagree" where the units of the values taken disagree.
    std::vector<std::string> valueNotes;
    // The notes on quantities whose specimens' units disagree.
    std::vector<ResultNote> unitNotes;
    MeanEnvelope envelope;
    // The symmetric group's own curves, each file's two directions averaged, one per member.
    std::vector<std::vector<Point>> averagedCurves;
    // The specimens the mean envelope leaves out, each named.
    std::vector<std::string> notes;
};
const char* groupName(SeriesGroup::Kind kind); // "positive", "negative", "symmetric"

// What the specimens together give.
struct SeriesStatistics {
    bool records = false;                 // the table has the record columns
    std::vector<SummaryColumn> columns;   // the table's columns
    std::vector<std::size_t> quantities;  // the quantity columns among them
    std::vector<SeriesGroup> groups;      // per direction that occurs, positive first
    std::optional<SeriesGroup> symmetric; // with both directions: the files' averaged curves
    // Each specimen's cells under the table's columns: a standard import's row leaves the record columns
    // of a series that also holds records empty.
    std::vector<std::vector<std::string>> cells;
    bool bothDirections() const { return groups.size() > 1; }
};

// Whether a note on the specimen's results is about the value of the column: such a value is left out of
// the column's statistics.
bool notedValue(const SpecimenResult& result, const SummaryColumn& column);

// The statistics and mean envelopes of analysed specimens, taken over the active ones. A value with a note
// (see notedValue) is left out and counted in left_out.
SeriesStatistics seriesStatistics(std::span<const Specimen> specimens, std::span<const SpecimenResult> results);

// The names of the statistic rows of the table: "n", "mean", "sd", "cov", "min", "max", "xk_en1990",
// "xk_en14358".
extern const std::array<const char*, 8> kStatisticRowNames;

// The table of a series: the batch table's rows, then per direction one row per statistic, whose "file"
// cell names it.
std::string seriesTableCsv(std::span<const SpecimenResult> results, const SeriesStatistics& statistics);
// One row per quantity (and direction when both occur): quantity, unit, n, left_out, mean, sd, cov, min, max,
// kn, xk_en1990, ks, xk_en14358, note.
std::string statisticsCsv(const SeriesStatistics& statistics);
// The mean envelopes: displacement, mean, sd, n (after a direction column when both directions occur,
// then the symmetric envelope too).
std::string meanEnvelopeCsv(const SeriesStatistics& statistics);

// A quantity's note as the statistics give it: why the characteristic values are empty, then the group's
// valueNotes, joined by "; ".
std::string statisticNote(const SeriesGroup& group, std::size_t quantity);

// A statistic row's value for a quantity, by its place in kStatisticRowNames; empty where not defined.
std::optional<double> statisticValue(const QuantityStatistics& statistics, std::size_t row);

} // namespace quarvex
