/*
 * Turns the analysis of one file into a row of text cells and joins such rows into a CSV table.
 * summaryColumns and summaryRow each spell out the same sequence, and only position ties a cell to
 * its heading, so a change in one needs the same change in the other. A result that is not known
 * becomes an empty cell, which keeps the later cells in place. BatchSummary gathers the rows,
 * tracks whether their units agree and writes the header above them.
 */
#include "workbench/batch_summary.h"

#include "platform/csv_text.h"
#include "workbench/record_message.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace quarvex {

namespace {

// Floating-point cells share this conversion, which takes no number format from the workbench;
// counts use std::to_string.
std::string number(double value) {
    return shortestText(value);
}

// An unknown value gives an empty cell, not a zero that could pass for a result. The value
// argument is evaluated even when it is not known, so the caller must be able to compute it.
std::string when(bool known, double value) {
    return known ? number(value) : std::string();
}

// This array and the two below share one index: entry 0 is geometric in each. A new method needs
// an entry at the same place in all three.
constexpr std::array<const char*, 4> kMethodColumns = {"geometric", "energy", "park", "mean"};
// The noted yield load, yield displacement and ductility of each method column.
constexpr std::array<std::array<NotedResult, 3>, 4> kMethodNoted = {{
    {NotedResult::GeometricYieldLoad, NotedResult::GeometricYieldDisp, NotedResult::GeometricDuctility},
    {NotedResult::EnergyYieldLoad, NotedResult::EnergyYieldDisp, NotedResult::EnergyDuctility},
    {NotedResult::ParkYieldLoad, NotedResult::ParkYieldDisp, NotedResult::ParkDuctility},
    {NotedResult::MeanYieldLoad, NotedResult::MeanYieldDisp, NotedResult::MeanDuctility},
}};
// Pointers to members let summaryRow visit the four results in a loop, in the order of their
// headings.
constexpr std::array<MethodResult ResultsRecord::*, 4> kMethods = {&ResultsRecord::geometric, &ResultsRecord::energy,
                                                                   &ResultsRecord::park, &ResultsRecord::mean};

} // namespace

// Names each code once, in order of first appearance: notes with codes A, B, A give the names of A
// and B with a space between. No notes give an empty string.
std::string noteCodes(std::span<const ResultNote> notes) {
    std::string codes;
    std::vector<NoteCode> named;
    for (const ResultNote& note : notes) {
        if (std::find(named.begin(), named.end(), note.code) != named.end())
            continue;
        named.push_back(note.code);
        if (!codes.empty())
            codes += ' ';
        codes += noteCodeName(note.code);
    }
    return codes;
}

// The flag must match whether summaryRow is given a record. With N standard definitions there are
// 22 + 4N columns without records and ten more with them: five after the file name and five before
// the notes.
std::vector<SummaryColumn> summaryColumns(bool records) {
    std::vector<SummaryColumn> columns = {{"file"}};
    if (records) {
        for (const char* name : {"columns", "header lines", "envelope", "direction", "record points"})
            columns.push_back({name});
    }
    columns.push_back({"points"});
    columns.push_back({"cyclic"});
    columns.push_back({"peak load", ColumnUnit::Load, true});
    columns.push_back({"peak displacement", ColumnUnit::Displacement, true});
    columns.push_back({"ultimate displacement", ColumnUnit::Displacement, true, true, NotedResult::UltimateDisp});
    columns.push_back({"initial stiffness", ColumnUnit::Stiffness, true, true, NotedResult::InitialStiffness});
    // For m = 0 this adds "geometric yield load", "geometric yield displacement" and "geometric
    // ductility", the order in which kMethodNoted lists its entries.
    for (std::size_t m = 0; m < kMethodColumns.size(); ++m) {
        const std::string method = kMethodColumns[m];
        columns.push_back({method + " yield load", ColumnUnit::Load, true, true, kMethodNoted[m][0]});
        columns.push_back({method + " yield displacement", ColumnUnit::Displacement, true, true, kMethodNoted[m][1]});
        columns.push_back({method + " ductility", ColumnUnit::None, true, true, kMethodNoted[m][2]});
    }
    // The standards' columns share a single noted result, where each method column has its own.
    constexpr NotedResult standard = NotedResult::StandardDefinitions;
    columns.push_back({"standards ultimate displacement", ColumnUnit::Displacement, true, true, standard});
    for (const StandardDefinitionName& name : kStandardDefinitionNames) {
        const std::string key(name.key);
        columns.push_back({key + " yield load", ColumnUnit::Load, true, true, standard});
        columns.push_back({key + " yield displacement", ColumnUnit::Displacement, true, true, standard});
        columns.push_back({key + " ductility", ColumnUnit::None, true, true, standard});
        columns.push_back({key + " stiffness", ColumnUnit::Stiffness, true, true, standard});
    }
    if (records) {
        columns.push_back({"cycles"});
        columns.push_back({"phases"});
        columns.push_back({"dissipated_energy", ColumnUnit::Energy, true, false});
        columns.push_back({"unresolved_cycles"});
        columns.push_back({"record_energy", ColumnUnit::Energy, true});
    }
    columns.push_back({"notes"});
    columns.push_back({"error"});
    return columns;
}

// A column without a unit gets empty text.
std::string columnUnitText(ColumnUnit unit, const RecordUnits& units) {
    switch (unit) {
    case ColumnUnit::Load:
        return units.load;
    case ColumnUnit::Displacement:
        return units.displacement;
    case ColumnUnit::Stiffness:
        return stiffnessUnit(units);
    case ColumnUnit::Energy:
        return combinedUnit(units, "*");
    case ColumnUnit::None:
        break;
    }
    return {};
}

// A column can have a unit and still show its bare name; columnUnitText gives the unit either way.
std::string columnHeader(const SummaryColumn& column, const RecordUnits& units) {
    if (!column.unitInHeader)
        return column.name;
    return withUnit(column.name, columnUnitText(column.unit, units));
}

// Pushes the cells in the order of summaryColumns, and pushes one even where nothing is known. The
// units go along with the row so that BatchSummary can compare them between files.
SummaryRow summaryRow(const std::string& file, const Workbench& bench, const std::vector<ViewEvent>& events,
                      const std::optional<RecordImport>& record) {
    const MainWindowState& s = bench.state();
    SummaryRow summary;
    summary.units = bench.units();
    std::vector<std::string>& row = summary.cells;
    row.push_back(file);
    if (record) {
        const std::optional<RecordSummary>& read = bench.record();
        // When the workbench holds no record, the columns asked for in the import stand in.
        // Displacement column 2 and load column 5 give "2,5", which is one cell.
        const std::optional<RecordColumns> columns = read ? read->layout.layout.columns : record->layout.columns;
        row.push_back(columns ? std::to_string(columns->displacement) + "," + std::to_string(columns->load)
                              : std::string());
        row.push_back(read ? std::to_string(read->headerLines) : std::string());
        row.push_back(envelopeName(record->envelope));
        row.push_back(directionName(record->direction));
        row.push_back(read ? std::to_string(read->points) : std::string());
    }
    // A computed peak is the sign that there is a curve to report. The results further on have
    // flags of their own, so a row can be filled in part.
    const bool curve = s.peakComputed;
    row.push_back(curve ? std::to_string(bench.curve().size()) : std::string());
    row.push_back(curve ? (bench.cyclic() ? "true" : "false") : std::string());
    row.push_back(when(curve, s.MaxLoad));
    row.push_back(when(curve, s.MaxLoadDisp));
    row.push_back(when(s.ultimateComputed, s.UltimateDisp));
    // A stiffness that was computed but is not valid is left out as well.
    row.push_back(when(s.stiffnessComputed && s.StiffnessValid, s.SecantStiffness));
    for (const auto method : kMethods) {
        const MethodResult& result = s.*method;
        row.push_back(when(result.yieldComputed, result.yieldLoad));
        row.push_back(when(result.yieldComputed, result.yieldDisp));
        // Ductility has its own flag: a method can show its yield point and leave this cell empty.
        row.push_back(when(result.ductilityComputed, result.ductility));
    }
    const StandardYieldResults& standards = bench.standardYields();
    // A note on the whole set blanks every definition; otherwise a definition without a result
    // blanks only its own four cells.
    const bool standardsKnown = curve && !standards.note;
    row.push_back(when(standardsKnown, standards.ultimateDisp));
    for (const StandardYield& definition : standards.definitions) {
        const bool known = standardsKnown && definition.result.has_value();
        // The inner test keeps an empty result from being dereferenced, since arguments are
        // evaluated before the call. The 0.0 never reaches a cell.
        row.push_back(when(known, known ? definition.result->yieldLoad : 0.0));
        row.push_back(when(known, known ? definition.result->yieldDisp : 0.0));
        row.push_back(when(known, known ? definition.result->ductility : 0.0));
        row.push_back(when(known, known ? definition.result->stiffness : 0.0));
    }
    if (record) {
        const std::optional<CycleTable>& cycles = bench.cycles();
        row.push_back(cycles ? std::to_string(cycles->summary.cycles) : std::string());
        row.push_back(cycles ? std::to_string(cycles->summary.phases) : std::string());
        row.push_back(cycles ? number(cycles->summary.dissipatedEnergy) : std::string());
        row.push_back(cycles ? std::to_string(cycles->summary.unresolvedCycles) : std::string());
        row.push_back(cycles ? number(cycles->summary.recordEnergy) : std::string());
    }
    row.push_back(noteCodes(bench.notes()));
    std::string error;
    // Keeps the first error that has any text; later ones are dropped.
    for (const ViewEvent& event : events) {
        if (event.kind == ViewEvent::Kind::Error && error.empty())
            error = event.text;
    }
    row.push_back(error);
    return summary;
}

// Reads a cell back as a number only if the whole of it is one: "12.5" gives 12.5, while "2,5"
// stops at the comma and gives nothing, as do "true", an empty cell and a number out of range.
std::optional<double> cellValue(const std::string& cell) {
    double value = 0.0;
    const char* end = cell.data() + cell.size();
    const auto [stop, fault] = std::from_chars(cell.data(), end, value);
    if (cell.empty() || fault != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

void BatchSummary::add(SummaryRow row) {
    // Compared before units_ is overwritten, or each row would be compared with itself. The
    // previous row is enough to check, because a mismatch is never undone: units A, B, B turn the
    // flag false at the second row and it stays false.
    unitsAgree_ = unitsAgree_ && (!units_ || *units_ == row.units);
    units_ = row.units;
    rows_.push_back(std::move(row.cells));
}

// The header comes first, even when there are no rows, and each line, the last included, ends in
// CR LF.
std::string BatchSummary::text() const {
    const RecordUnits names = units();
    std::string text;
    const auto line = [&](const std::vector<std::string>& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0)
                text += ',';
            // Every field passes through csvField, headings too, since a cell such as the column
            // pair can hold a comma itself.
            text += csvField(fields[i]);
        }
        text += "\r\n";
    };
    std::vector<std::string> header;
    for (const SummaryColumn& column : columns_)
        header.push_back(columnHeader(column, names));
    line(header);
    for (const auto& row : rows_)
        line(row);
    return text;
}

} // namespace quarvex
