/*
 * Writes the cycle table as text in three forms: exact cells for the files and the clipboard,
 * rounded cells for the window, and headings for the report. Headings and cells are fixed arrays
 * matched by position alone, so a column added or moved in one must be added or moved in its
 * partner. The TSV and CSV texts share one line builder and differ in separator, line end and
 * quoting. The rest words the notes and the summary line, and the notes on the cycles take their
 * codes from the shared result notes.
 */
#include "workbench/cycle_table_text.h"

#include "platform/csv_text.h"
#include "platform/number_text.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace quarvex {
namespace {

// Starts from the shortest exact text, whose decimal mark is a point, and swaps that one mark for
// the format's: with a comma, 1.5 becomes "1,5". A whole number has no point to swap and stays as
// it is.
std::string number(double value, const NumberFormat& format) {
    std::string text = shortestText(value);
    if (format.decimalSeparator != ".")
        if (const std::size_t point = text.find('.'); point != std::string::npos)
            text.replace(point, 1, format.decimalSeparator);
    return text;
}

// An empty value gives an empty cell, not a zero. A plain double picks the overload above as the
// exact match, so the call in here does not come back to this one.
std::string number(const std::optional<double>& value, const NumberFormat& format) {
    return value ? number(*value, format) : std::string();
}

// As the window shows a value: loads, displacements, stiffness and energies as "0.#####", the ratios as
// "0.0000", like the main window's results.
std::string shown(const std::optional<double>& value, std::string_view pattern, const NumberFormat& format) {
    // The pattern rounds, so this text is for reading; number() above gives the digits that read
    // back exactly.
    return value ? FormatFloat(pattern, *value, format) : std::string();
}

// Builds the headings line and a line per row, passing each cell, headings included, through
// field, which is where a format does its quoting. The separator stands only between cells and
// lineEnd closes the last line too. A table without rows gives the headings line alone.
template <typename FieldText>
std::string joinLines(const CycleTable& table, const RecordUnits& units, const NumberFormat& format, char separator,
                      std::string_view lineEnd, FieldText field) {
    std::string text;
    const auto addLine = [&](const CycleCells& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0)
                text += separator;
            text += field(cells[i]);
        }
        text += lineEnd;
    };
    addLine(cycleHeadings(units));
    for (const CycleRow& row : table.rows)
        addLine(cycleCells(row, format));
    return text;
}

// The columns the window and the report show, of those of the files.
CycleShownCells shownColumns(const CycleCells& cells) {
    // Cells 0 to 10 keep their places, cell 11, the damping note, is dropped, and cells 12 to 14
    // move down to 11 to 13, which fills all 14. This holds only while the note stands directly
    // after the damping column.
    CycleShownCells shown;
    std::copy(cells.begin(), cells.begin() + kShownDampingColumn + 1, shown.begin());
    std::copy(cells.begin() + kShownDampingColumn + 2, cells.end(), shown.begin() + kShownDampingColumn + 1);
    return shown;
}

} // namespace

// The order here is the order of cycleCells, and shownColumns relies on "Damping note" following
// "Damping". The energy unit is joined with "*" rather than "·" to keep the text ASCII.
CycleCells cycleHeadings(const RecordUnits& units) {
    const std::string energy = combinedUnit(units, "*");
    return {"Cycle",
            "Phase",
            withUnit("d+", units.displacement),
            withUnit("F+", units.load),
            withUnit("d-", units.displacement),
            withUnit("F-", units.load),
            withUnit("Kpp", combinedUnit(units, "/")),
            withUnit("ED", energy),
            "Chord share",
            withUnit("Sum ED", energy),
            "Damping",
            "Damping note",
            "Strength+",
            "Strength-",
            "Resolved"};
}

// Derived from the files' headings, so a renamed column changes in both.
CycleShownCells cycleReportHeadings(const RecordUnits& units) {
    return shownColumns(cycleHeadings(units));
}

// Spelled out separately because the symbols differ from the files' ASCII names. The order must
// match cycleDisplayCells, with the damping ratio at kShownDampingColumn.
CycleShownCells cycleShownHeadings(const RecordUnits& units) {
    const std::string energy = combinedUnit(units, "·");
    return {"Cycle",
            "Phase",
            withUnit("d⁺", units.displacement),
            withUnit("F⁺", units.load),
            withUnit("d⁻", units.displacement),
            withUnit("F⁻", units.load),
            withUnit("K_pp", combinedUnit(units, "/")),
            withUnit("E_D", energy),
            "Chord share",
            withUnit("ΣE_D", energy),
            "ξ_eq",
            "Strength +",
            "Strength −",
            "Resolved"};
}

// One cell per heading of cycleHeadings, in the same order. The damping note has a column of its
// own here, empty when the row carries no note.
CycleCells cycleCells(const CycleRow& row, const NumberFormat& format) {
    return {std::to_string(row.cycle),       std::to_string(row.phase),
            number(row.dPos, format),        number(row.fPos, format),
            number(row.dNeg, format),        number(row.fNeg, format),
            number(row.kpp, format),         number(row.energy, format),
            number(row.chordShare, format),  number(row.cumulativeEnergy, format),
            number(row.damping, format),     row.dampingNote ? dampingNoteText(*row.dampingNote) : "",
            number(row.strengthPos, format), number(row.strengthNeg, format),
            row.resolved ? "true" : "false"};
}

// One cell per heading of cycleShownHeadings, in the same order. Both lambdas take an optional, so
// the tips, which are plain numbers, and the values that may be missing go through the same path.
CycleShownCells cycleDisplayCells(const CycleRow& row, const NumberFormat& format) {
    const auto value = [&](const std::optional<double>& v) { return shown(v, "0.#####", format); };
    const auto ratio = [&](const std::optional<double>& v) { return shown(v, "0.0000", format); };
    return {std::to_string(row.cycle),
            std::to_string(row.phase),
            value(row.dPos),
            value(row.fPos),
            value(row.dNeg),
            value(row.fNeg),
            value(row.kpp),
            value(row.energy),
            ratio(row.chordShare),
            value(row.cumulativeEnergy),
            ratio(row.damping),
            ratio(row.strengthPos),
            ratio(row.strengthNeg),
            row.resolved ? "yes" : "no"};
}

// The last enumerator leaves the switch for the final return, so the function returns a text on
// every path. The texts are literals, so the pointer stays valid.
const char* dampingNoteText(DampingNote note) {
    switch (note) {
    case DampingNote::Unresolved:
        return "unresolved";
    case DampingNote::OneSided:
        return "one-sided";
    case DampingNote::LoopBeyondItsTips:
        break;
    }
    return "loop beyond its tips";
}

// The one mapping from the cycles' own codes to the shared ones; cycleNoteCode and cycleResultNote
// both go through it, so a note has the same code wherever it appears.
NoteCode resultNoteCode(CycleNoteCode code) {
    switch (code) {
    case CycleNoteCode::NoResolvedCycle:
        return NoteCode::NoResolvedCycle;
    case CycleNoteCode::CyclesHoldLittleWork:
        return NoteCode::CyclesHoldLittleWork;
    case CycleNoteCode::OutlyingPoint:
        return NoteCode::OutlyingPoint;
    case CycleNoteCode::Overflow:
        break;
    }
    return NoteCode::Overflow;
}

std::string_view cycleNoteCode(CycleNoteCode code) {
    return noteCodeName(resultNoteCode(code));
}

// Filled by position, so the order of values follows the fields of ResultNote.
ResultNote cycleResultNote(const CycleNote& note) {
    return {resultNoteCode(note.code), std::nullopt, "Note: " + cycleNoteText(note), {}};
}

// Only the outlying point's text uses the note's point index, printed as stored, with no 1 added.
std::string cycleNoteText(const CycleNote& note) {
    switch (note.code) {
    case CycleNoteCode::NoResolvedCycle:
        return "no resolved cycle in a cyclic record";
    case CycleNoteCode::CyclesHoldLittleWork:
        return "the resolved cycles hold less than half of the record's work";
    case CycleNoteCode::OutlyingPoint:
        return "point " + std::to_string(note.point) + " lies more than twice as far from zero as every turning point";
    case CycleNoteCode::Overflow:
        break;
    }
    return "a stiffness or an energy of the cycles is too large for a number and is left empty";
}

std::string cycleSummaryText(const CycleSummary& summary, const RecordUnits& units, const NumberFormat& format) {
    const std::string unit = combinedUnit(units, "·");
    // The unit is added only behind a value, so an empty energy leaves its label with nothing
    // after it, not with a stray unit.
    const auto energy = [&](const std::optional<double>& value) {
        return value ? FormatFloat("0.#####", *value, format) + (unit.empty() ? "" : " " + unit) : std::string();
    };
    return "Cycles: " + std::to_string(summary.cycles) + "   Unresolved: " + std::to_string(summary.unresolvedCycles) +
           "   Phases: " + std::to_string(summary.phases) +
           "   Dissipated in resolved cycles: " + energy(summary.dissipatedEnergy) +
           "   Work outside cycles: " + energy(summary.workOutsideCycles) +
           "   Work over the record: " + energy(summary.recordEnergy);
}

// Cells are passed through unchanged; a tab as separator leaves a decimal comma free to stand in a
// number.
std::string cycleTableTsv(const CycleTable& table, const RecordUnits& units, const NumberFormat& format) {
    return joinLines(table, units, format, '\t', "\n", [](const std::string& text) { return text; });
}

std::string cycleTableCsv(const CycleTable& table, const RecordUnits& units, const NumberFormat& format) {
    // With a decimal comma, 1.5 is written "1,5", which a comma separator would force into quotes.
    // The lambda hands the same separator to csvField, so quoting follows the character that
    // really splits the fields.
    const char separator = format.decimalSeparator == "," ? ';' : ',';
    return joinLines(table, units, format, separator, "\r\n",
                     [separator](const std::string& text) { return csvField(text, separator); });
}

} // namespace quarvex
