/*
 * Analyses the specimens of a test series, works out the statistics over them and writes those as
 * CSV text. analyseSpecimen turns one file into a result; seriesStatistics then brings the cells
 * of all results under one set of columns and builds a group for each direction that occurs, with
 * a symmetric group when both do. Groups refer to specimens by index, quantities refer to columns
 * by index, and a group's lists per quantity follow the order of the quantities. Values of
 * switched-off, failed or noted specimens are left out in the groups, while the cells keep them.
 */
#include "workbench/test_series.h"

#include "platform/csv_text.h"
#include "platform/errors.h"
#include "platform/number_text.h"
#include "workbench/record_message.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace quarvex {

// The order is that of the row numbers in statisticValue: row 6 is xk_en1990 in both.
// seriesTableCsv pairs the two by number alone.
const std::array<const char*, 8> kStatisticRowNames = {"n",   "mean", "sd",        "cov",
                                                       "min", "max",  "xk_en1990", "xk_en14358"};

// A standard import has no direction of its own and counts as positive, so it shares a group with
// the positive records.
LoadingDirection specimenDirection(const Specimen& specimen) {
    return specimen.record ? specimen.record->direction : LoadingDirection::Positive;
}

const char* groupName(SeriesGroup::Kind kind) {
    switch (kind) {
    case SeriesGroup::Kind::Positive:
        return "positive";
    case SeriesGroup::Kind::Negative:
        return "negative";
    case SeriesGroup::Kind::Symmetric:
        break;
    }
    return "symmetric";
}

// A file added without record options whose columns turned out to be named becomes a record with
// default options, and from then on is saved, titled and grouped as one. Options already given are
// never overwritten.
Specimen specimenAsRead(Specimen specimen, const SpecimenResult& result) {
    if (!specimen.record && result.run.namedColumns)
        specimen.record = RecordImport{};
    return specimen;
}

SpecimenResult analyseSpecimen(const Specimen& specimen, const AnalysisFactors& factors, const NumberFormat& format,
                               const std::string& programFolder, NoteWording wording, std::stop_token stop) {
    // A specimen whose turn comes after the stop ends here, before its file is touched.
    if (stop.stop_requested())
        throw Cancelled();
    // Each call has a view and a workbench of its own, so specimens analysed at the same time
    // share neither.
    RecordingView view;
    Workbench bench(view, format, programFolder);
    bench.wordNotesFor(wording);
    // Has to come before analyseFile, which does the reading that these settings govern.
    bench.setReading(FileKinds::RegularOnly, stop);
    SpecimenResult result;
    result.run = analyseFile(bench, view, specimen.path, specimen.record, factors);
    // A workbook whose reading was stopped is reported as failed; the series is not to take it so.
    if (stop.stop_requested())
        throw Cancelled();
    // Needs result.run, which specimenAsRead looks at, and the events, which the next line moves
    // away; it must stay between the two. The record is passed as read so that the row gets the
    // cells of a record when the file proved to be one.
    result.row = summaryRow(specimen.path, bench, view.events, specimenAsRead(specimen, result).record);
    result.events = std::move(view.events);
    // The points are copied into the result because the workbench ends with this function.
    const Curve curve = bench.curve();
    result.curve.assign(curve.begin(), curve.end());
    result.digest = bench.fileDigest();
    result.record = bench.record();
    result.notes = bench.notes();
    return result;
}

namespace {

std::string number(double value) {
    return shortestText(value);
}

// A missing value becomes an empty field, which a reader of the CSV can tell from a 0.
std::string optionalNumber(const std::optional<double>& value) {
    return value ? number(*value) : std::string();
}

std::string csvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += ',';
        line += csvField(fields[i]);
    }
    return line + "\r\n";
}

std::string fileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A mean envelope that overflowed at any point is none: left empty, with a note, never drawn through inf.
void leaveOutOverflow(SeriesGroup& group, const char* envelope) {
    // The deviation is optional at a point; where there is none, the mean alone decides.
    const bool overflow =
        std::any_of(group.envelope.points.begin(), group.envelope.points.end(), [](const MeanEnvelopePoint& point) {
            return !std::isfinite(point.mean) || (point.sd && !std::isfinite(*point.sd));
        });
    if (!overflow)
        return;
    // All points go, not only those that overflowed, so no envelope with a gap is taken for a
    // whole one.
    group.envelope.points.clear();
    group.notes.push_back(std::string(kOverflowNote) + ": the " + envelope + " is left empty");
}

bool finite(std::span<const Point> curve) {
    return std::all_of(curve.begin(), curve.end(),
                       [](const Point& point) { return std::isfinite(point.x) && std::isfinite(point.y); });
}

// The codes of the specimen's notes on the column's value, each once, separated by spaces.
std::string codesOn(const SpecimenResult& result, const SummaryColumn& column) {
    std::vector<ResultNote> concerned;
    for (const ResultNote& note : result.notes) {
        // A column without `noted` takes no notes, and the text is then made from an empty list.
        if (column.noted && note.concerns(*column.noted))
            concerned.push_back(note);
    }
    return noteCodes(concerned);
}

// What a note names a unit of: "load", "displacement", "stiffness", "energy".
const char* unitKindName(ColumnUnit unit) {
    switch (unit) {
    case ColumnUnit::Load:
        return "load";
    case ColumnUnit::Displacement:
        return "displacement";
    case ColumnUnit::Stiffness:
        return "stiffness";
    case ColumnUnit::Energy:
        return "energy";
    case ColumnUnit::None:
        break;
    }
    return "";
}

// The statistics of one direction's active specimens.
SeriesGroup directionGroup(SeriesGroup::Kind kind, const SeriesStatistics& series, std::span<const Specimen> specimens,
                           std::span<const SpecimenResult> results) {
    // `series` is still being built when this runs: its columns, quantities and cells must be
    // filled by then, and nothing else of it is read.
    SeriesGroup group;
    group.kind = kind;
    const LoadingDirection direction =
        kind == SeriesGroup::Kind::Negative ? LoadingDirection::Negative : LoadingDirection::Positive;
    for (std::size_t i = 0; i < specimens.size(); ++i) {
        // Failed specimens become members as well, so that their notes are listed; their values
        // and curves are left out further down.
        if (specimens[i].active && specimenDirection(specimens[i]) == direction)
            group.members.push_back(i);
    }
    for (const std::size_t column : series.quantities) {
        const SummaryColumn& quantity = series.columns[column];
        // Takes one entry for each member, none where there is no value to count, so
        // quantityStatistics is given the missing ones too.
        std::vector<std::optional<double>> values;
        std::optional<std::string> unit;
        bool unitsAgree = true;
        std::vector<std::string> namedUnits; // the units given, each once
        std::string noted;
        for (const std::size_t i : group.members) {
            const SpecimenResult& result = results[i];
            // The cells of a failed file are not its results, however many it reached.
            std::optional<double> value;
            if (!result.failed())
                value = cellValue(series.cells[i][column]);
            // A noted value is named in the text and then dropped, so it enters neither the
            // statistics nor the comparison of units. A note on a cell without a value is not
            // named here.
            if (value && notedValue(result, quantity)) {
                if (!noted.empty())
                    noted += "; ";
                noted += fileName(specimens[i].path) + ": " + codesOn(result, quantity);
                value.reset();
            }
            if (value) {
                // Only counted values have a say in the unit. A missing unit differs from a given
                // one: "kN" beside "" leaves the group without a unit, but only one unit is named,
                // so no note follows. "kN" beside "lbf" does both. Once the units disagree, later
                // values cannot undo it.
                const std::string text = columnUnitText(quantity.unit, result.row.units);
                unitsAgree = unitsAgree && (!unit || *unit == text);
                unit = text;
                if (!text.empty() && std::find(namedUnits.begin(), namedUnits.end(), text) == namedUnits.end())
                    namedUnits.push_back(text);
            }
            values.push_back(value);
        }
        group.statistics.push_back(quantityStatistics(values));
        group.units.push_back(unitsAgree && unit ? *unit : std::string());
        // The statistics are worked out in spite of the disagreement; the note on the group and
        // the code on the value are what tell the reader.
        if (namedUnits.size() > 1) {
            group.unitNotes.push_back(unitsDisagreeNote(quantity.name, unitKindName(quantity.unit), namedUnits));
            if (!noted.empty())
                noted += "; ";
            noted += noteCodeName(NoteCode::UnitsDisagree);
        }
        group.valueNotes.push_back(std::move(noted));
    }
    std::vector<std::span<const Point>> curves;
    // meanEnvelope reports what it left out by place among the curves, and failed specimens have
    // no curve. With members 0, 2 and 5 of which 2 failed, the curves belong to 0 and 5, so place
    // 1 leads to specimen 5.
    std::vector<std::size_t> curveOwners;
    for (const std::size_t i : group.members) {
        if (results[i].failed())
            continue;
        curves.push_back(results[i].curve);
        curveOwners.push_back(i);
    }
    group.envelope = meanEnvelope(curves);
    for (const std::size_t left : group.envelope.leftOut) {
        group.notes.push_back(fileName(specimens[curveOwners[left]].path) +
                              " is left out of the mean envelope: its displacement does not increase strictly");
    }
    leaveOutOverflow(group, "mean envelope");
    return group;
}

// The files analysed in both directions, each averaged into one curve, and their mean.
SeriesGroup symmetricGroup(std::span<const Specimen> specimens, std::span<const SpecimenResult> results) {
    // The lists per quantity stay empty in this group, so it must not be given to code that looks
    // up statistics or units by quantity.
    SeriesGroup group;
    group.kind = SeriesGroup::Kind::Symmetric;
    // Holds for each path the index of its positive and of its negative specimen. The map sorts by
    // path, so `order` keeps the paths as they were first listed.
    std::map<std::string, std::pair<std::optional<std::size_t>, std::optional<std::size_t>>> files;
    std::vector<std::string> order;
    for (std::size_t i = 0; i < specimens.size(); ++i) {
        if (!specimens[i].active || results[i].failed())
            continue;
        // try_emplace leaves an entry that is already there alone, so the second direction joins
        // the first. If a file is listed twice in the same direction, the later specimen takes the
        // place.
        auto [entry, added] = files.try_emplace(specimens[i].path);
        if (added)
            order.push_back(specimens[i].path);
        (specimenDirection(specimens[i]) == LoadingDirection::Positive ? entry->second.first : entry->second.second) =
            i;
    }
    std::vector<std::vector<Point>>& averaged = group.averagedCurves;
    for (const std::string& path : order) {
        const auto& [positive, negative] = files.at(path);
        // A file needs an active, analysed specimen in each direction; with one of them switched
        // off or failed it is passed over without a note.
        if (!positive || !negative)
            continue;
        auto curve = symmetricCurve(results[*positive].curve, results[*negative].curve);
        // Dropped here one by one, because a single curve with an infinite point could make the
        // mean overflow, and leaveOutOverflow would then empty the envelope for all files.
        if (curve && !finite(*curve)) {
            group.notes.push_back(fileName(path) + " is left out of the symmetric envelope: " + kOverflowNote);
            continue;
        }
        if (!curve) {
            group.notes.push_back(fileName(path) +
                                  " is left out of the symmetric envelope: its displacement does not increase "
                                  "strictly in one direction");
            continue;
        }
        // Members and averaged curves grow together, and seriesChartContent relies on their being
        // parallel. The positive specimen's index stands for the file; the negative one's is not
        // kept.
        group.members.push_back(*positive);
        averaged.push_back(std::move(*curve));
    }
    const std::vector<std::span<const Point>> curves(averaged.begin(), averaged.end());
    group.envelope = meanEnvelope(curves);
    leaveOutOverflow(group, "symmetric envelope");
    return group;
}

} // namespace

SeriesStatistics seriesStatistics(std::span<const Specimen> specimens, std::span<const SpecimenResult> results) {
    SeriesStatistics series;
    // One record is enough to give the whole series the columns of records.
    series.records = std::any_of(specimens.begin(), specimens.end(), [](const Specimen& s) { return s.record; });
    series.columns = summaryColumns(series.records);
    for (std::size_t c = 0; c < series.columns.size(); ++c) {
        if (series.columns[c].quantity)
            series.quantities.push_back(c);
    }
    const std::vector<SummaryColumn> plainColumns = summaryColumns(false);
    for (std::size_t i = 0; i < specimens.size(); ++i) {
        const std::vector<std::string>& own = results[i].row.cells;
        // The row has the series' columns already when there are no records or when the specimen
        // is one. This looks at the specimen's own options, so the specimens must be passed as
        // read (see specimenAsRead), as their rows were made.
        if (!series.records || specimens[i].record) {
            series.cells.push_back(own);
            // A row may be shorter than the columns; padding it lets every later lookup by column
            // go without a check.
            series.cells.back().resize(series.columns.size());
            continue;
        }
        // A standard import among records has its cells moved by column name, wherever the name
        // stands in the longer table. Columns that only records have stay empty, and a short row
        // simply ends the loop early.
        std::vector<std::string> aligned(series.columns.size());
        for (std::size_t c = 0; c < plainColumns.size() && c < own.size(); ++c) {
            for (std::size_t to = 0; to < series.columns.size(); ++to) {
                if (series.columns[to].name == plainColumns[c].name)
                    aligned[to] = own[c];
            }
        }
        series.cells.push_back(std::move(aligned));
    }
    // Switched-off specimens count here, so a direction keeps its group, with no members, when all
    // its specimens are switched off.
    const auto occurs = [&](LoadingDirection direction) {
        return std::any_of(specimens.begin(), specimens.end(),
                           [&](const Specimen& s) { return specimenDirection(s) == direction; });
    };
    // An empty series gets a positive group as well, so its tables still have their statistic
    // rows.
    if (occurs(LoadingDirection::Positive) || specimens.empty())
        series.groups.push_back(directionGroup(SeriesGroup::Kind::Positive, series, specimens, results));
    if (occurs(LoadingDirection::Negative))
        series.groups.push_back(directionGroup(SeriesGroup::Kind::Negative, series, specimens, results));
    if (series.bothDirections())
        series.symmetric = symmetricGroup(specimens, results);
    return series;
}

// Statistics, table marks and note lines all ask this one question, so a value is marked by the
// same rule that leaves it out.
bool notedValue(const SpecimenResult& result, const SummaryColumn& column) {
    return column.noted && anyConcerns(result.notes, *column.noted);
}

std::string statisticNote(const SeriesGroup& group, std::size_t quantity) {
    const std::string& own = group.statistics[quantity].note;
    const std::string& noted = group.valueNotes[quantity];
    // With one of the two empty, joining them gives the other, or nothing when both are; the
    // separator is wanted only between two texts.
    if (own.empty() || noted.empty())
        return own + noted;
    return own + "; " + noted;
}

std::optional<double> statisticValue(const QuantityStatistics& s, std::size_t row) {
    switch (row) {
    case 0:
        // The count is turned into a double so that all rows can be returned and printed alike.
        return static_cast<double>(s.n);
    case 1:
        return s.mean;
    case 2:
        return s.sd;
    case 3:
        return s.cov;
    case 4:
        return s.min;
    case 5:
        return s.max;
    case 6:
        return s.xkEn1990;
    // Row 7, the last name in kStatisticRowNames; any higher number ends here too, so callers have
    // to keep within the eight.
    default:
        return s.xkEn14358;
    }
}

std::string seriesTableCsv(std::span<const SpecimenResult> results, const SeriesStatistics& statistics) {
    BatchSummary table(statistics.records);
    // Takes the cells as lined up by seriesStatistics and not the result's own, which for an
    // import among records would stand under the wrong columns.
    for (std::size_t i = 0; i < results.size(); ++i)
        table.add(SummaryRow{statistics.cells[i], results[i].row.units});
    // Searched by name and checked before use, since not every set of columns need have it.
    const auto directionColumn = std::find_if(statistics.columns.begin(), statistics.columns.end(),
                                              [](const SummaryColumn& column) { return column.name == "direction"; });
    for (const SeriesGroup& group : statistics.groups) {
        // Each group adds eight lines below the specimens, with the statistic's name in the first
        // column. Apart from the direction, columns that are not quantities stay empty.
        for (std::size_t row = 0; row < kStatisticRowNames.size(); ++row) {
            std::vector<std::string> cells(statistics.columns.size());
            cells.front() = kStatisticRowNames[row];
            if (directionColumn != statistics.columns.end())
                cells[static_cast<std::size_t>(directionColumn - statistics.columns.begin())] = groupName(group.kind);
            // q counts among the quantities, as the group's statistics do; the cell's place is the
            // column that quantities[q] names.
            for (std::size_t q = 0; q < statistics.quantities.size(); ++q)
                cells[statistics.quantities[q]] = optionalNumber(statisticValue(group.statistics[q], row));
            table.addLine(std::move(cells));
        }
    }
    return table.text();
}

std::string statisticsCsv(const SeriesStatistics& statistics) {
    const bool both = statistics.bothDirections();
    std::vector<std::string> header = {"quantity", "unit", "n",  "left_out",  "mean", "sd",         "cov",
                                       "min",      "max",  "kn", "xk_en1990", "ks",   "xk_en14358", "note"};
    // The direction goes in front of the header here and of each row below under the same
    // condition, or the fields would shift against their names.
    if (both)
        header.insert(header.begin(), "direction");
    std::string text = csvLine(header);
    // The symmetric group has no part in this table: it averages curves and holds no statistics of
    // quantities.
    for (const SeriesGroup& group : statistics.groups) {
        for (std::size_t q = 0; q < statistics.quantities.size(); ++q) {
            const QuantityStatistics& s = group.statistics[q];
            // Fourteen fields in the order of the header above; a field added to one must be added
            // to the other at the same place.
            std::vector<std::string> row = {statistics.columns[statistics.quantities[q]].name,
                                            group.units[q],
                                            std::to_string(s.n),
                                            std::to_string(s.leftOut),
                                            optionalNumber(s.mean),
                                            optionalNumber(s.sd),
                                            optionalNumber(s.cov),
                                            optionalNumber(s.min),
                                            optionalNumber(s.max),
                                            optionalNumber(s.kn),
                                            optionalNumber(s.xkEn1990),
                                            optionalNumber(s.ks),
                                            optionalNumber(s.xkEn14358),
                                            statisticNote(group, q)};
            if (both)
                row.insert(row.begin(), groupName(group.kind));
            text += csvLine(row);
        }
    }
    return text;
}

std::string meanEnvelopeCsv(const SeriesStatistics& statistics) {
    const bool both = statistics.bothDirections();
    std::vector<std::string> header = {"displacement", "mean", "sd", "n"};
    if (both)
        header.insert(header.begin(), "direction");
    std::string text = csvLine(header);
    const auto write = [&](const SeriesGroup& group) {
        // An envelope emptied because it overflowed writes no lines; the reason stands in the
        // group's notes, not in this text.
        for (const MeanEnvelopePoint& point : group.envelope.points) {
            std::vector<std::string> row = {number(point.displacement), number(point.mean), optionalNumber(point.sd),
                                            std::to_string(point.n)};
            if (both)
                row.insert(row.begin(), groupName(group.kind));
            text += csvLine(row);
        }
    };
    for (const SeriesGroup& group : statistics.groups)
        write(group);
    // Present only when both directions occur, so its rows find the direction column in the header
    // and are told apart there by "symmetric".
    if (statistics.symmetric)
        write(*statistics.symmetric);
    return text;
}

} // namespace quarvex
