/*
 * Gathers one row of text fields per analysed file and turns the rows into a CSV table. add()
 * reads the bench's values into strings at once, and text() later builds the header and joins it
 * with the stored rows. Only the order of the pushes keeps header and rows aligned, so a column
 * added to one has to be added at the same place in the other. The units are compared across the
 * calls of add(), so text() gives the final header only after the last of them.
 */
#include "cli/batch_summary.h"

#include "platform/csv_text.h"
#include "workbench/record_message.h"

#include <array>

namespace quarvex {

namespace {

std::string number(double value) {
    return shortestText(value);
}

// An empty field lets a reader tell a value that was not computed from a computed 0.
std::string when(bool known, double value) {
    return known ? number(value) : std::string();
}

// The two arrays pair by position: the heading at an index names the member at the same index.
constexpr std::array<const char*, 4> kMethodColumns = {"geometric", "energy", "park", "mean"};
constexpr std::array<MethodResult ResultsRecord::*, 4> kMethods = {&ResultsRecord::geometric, &ResultsRecord::energy,
                                                                   &ResultsRecord::park, &ResultsRecord::mean};

} // namespace

// `record` must be set exactly when the table was constructed for records: this function tests the
// argument while text() tests records_, and a mismatch puts the row ten fields out of step with
// the header.
void BatchSummary::add(const std::string& file, const Workbench& bench, const std::vector<ViewEvent>& events,
                       const std::optional<RecordImport>& record) {
    const MainWindowState& s = bench.state();
    std::vector<std::string> row = {file};
    const RecordUnits units = bench.units();
    // Comparing with the previous row is enough, because a false result sticks: after kN, N, N the
    // last two rows match, yet the flag stays false.
    unitsAgree_ = unitsAgree_ && (!units_ || *units_ == units);
    units_ = units;
    if (record) {
        const std::optional<RecordSummary>& read = bench.record();
        // The columns found when the file was read go before those asked for, which serve only
        // when there is no record to look at.
        const std::optional<RecordColumns> columns = read ? read->layout.layout.columns : record->layout.columns;
        // The pair makes one field holding a comma, such as "1,2", and relies on csvField() in
        // text() to stay one column.
        row.push_back(columns ? std::to_string(columns->displacement) + "," + std::to_string(columns->load)
                              : std::string());
        row.push_back(read ? std::to_string(read->headerLines) : std::string());
        row.push_back(envelopeName(record->envelope));
        row.push_back(directionName(record->direction));
        row.push_back(read ? std::to_string(read->points) : std::string());
    }
    // Without a computed peak the curve's fields are pushed empty rather than left out, so the row
    // keeps its width.
    const bool curve = s.peakComputed;
    row.push_back(curve ? std::to_string(bench.curve().size()) : std::string());
    row.push_back(curve ? (bench.cyclic() ? "true" : "false") : std::string());
    row.push_back(when(curve, s.MaxLoad));
    row.push_back(when(curve, s.MaxLoadDisp));
    row.push_back(when(s.ultimateComputed, s.UltimateDisp));
    row.push_back(when(s.stiffnessComputed && s.StiffnessValid, s.SecantStiffness));
    // Yield and ductility have flags of their own, so a method can show a yield point beside an
    // empty ductility.
    for (const auto method : kMethods) {
        const MethodResult& result = s.*method;
        row.push_back(when(result.yieldComputed, result.yieldLoad));
        row.push_back(when(result.yieldComputed, result.yieldDisp));
        row.push_back(when(result.ductilityComputed, result.ductility));
    }
    const StandardYieldResults& standards = bench.standardYields();
    // A note blanks the ultimate displacement and all the definitions, while a definition without
    // a result blanks only its own four fields.
    const bool standardsKnown = curve && !standards.note;
    row.push_back(when(standardsKnown, standards.ultimateDisp));
    for (const StandardYield& definition : standards.definitions) {
        const bool known = standardsKnown && definition.result.has_value();
        // The inner choice is needed because arguments are evaluated before when() is entered:
        // without it an empty result would be dereferenced. The 0.0 never reaches the table.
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
    std::string error;
    for (const ViewEvent& event : events) {
        // The first error text is kept and later ones are ignored.
        if (event.kind == ViewEvent::Kind::Error && error.empty())
            error = event.text;
    }
    row.push_back(error);
    rows_.push_back(std::move(row));
}

std::string BatchSummary::text() const {
    // With no rows, or with rows in different units, the default units are used, so that the
    // header does not claim one unit for a column that mixes several.
    const RecordUnits units = unitsAgree_ && units_ ? *units_ : RecordUnits{};
    const auto load = [&](std::string name) { return withUnit(name, units.load); };
    const auto displacement = [&](std::string name) { return withUnit(name, units.displacement); };
    const auto stiffness = [&](std::string name) { return withUnit(name, stiffnessUnit(units)); };
    std::vector<std::string> header = {"file"};
    if (records_)
        header.insert(header.end(), {"columns", "header lines", "envelope", "direction", "record points"});
    header.insert(header.end(), {"points", "cyclic", load("peak load"), displacement("peak displacement"),
                                 displacement("ultimate displacement"), stiffness("initial stiffness")});
    for (const char* method : kMethodColumns) {
        header.push_back(load(std::string(method) + " yield load"));
        header.push_back(displacement(std::string(method) + " yield displacement"));
        header.push_back(std::string(method) + " ductility");
    }
    header.push_back(displacement("standards ultimate displacement"));
    for (const StandardDefinitionName& name : kStandardDefinitionNames) {
        header.push_back(load(std::string(name.key) + " yield load"));
        header.push_back(displacement(std::string(name.key) + " yield displacement"));
        header.push_back(std::string(name.key) + " ductility");
        header.push_back(stiffness(std::string(name.key) + " stiffness"));
    }
    if (records_) {
        header.insert(header.end(), {"cycles", "phases", "dissipated_energy", "unresolved_cycles",
                                     withUnit("record_energy", combinedUnit(units, "*"))});
    }
    header.push_back("error");

    std::string text;
    // Header fields are escaped like the rows, as a unit taken from a record could hold a comma
    // too.
    const auto line = [&](const std::vector<std::string>& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0)
                text += ',';
            text += csvField(fields[i]);
        }
        text += "\r\n";
    };
    line(header);
    for (const auto& row : rows_)
        line(row);
    return text;
}

} // namespace quarvex
