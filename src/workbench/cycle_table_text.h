#pragma once

#include "analysis/cycle_table.h"
#include "analysis/result_notes.h"
#include "data/record_layout.h"
#include "platform/number_text.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The cycle table as text: its headings with the record's units, its cells, and the files and clipboard
// text made of them.
namespace quarvex {

// The files' columns; the window and the report show all but the damping note, which they give as the
// damping cell's tooltip or footnote.
inline constexpr std::size_t kCycleColumns = 15;
inline constexpr std::size_t kShownCycleColumns = 14;
// Where the window and the report show the damping ratio.
inline constexpr std::size_t kShownDampingColumn = 10;

using CycleCells = std::array<std::string, kCycleColumns>;
using CycleShownCells = std::array<std::string, kShownCycleColumns>;

// "Cycle", "Phase", "d+", "F+", "d-", "F-", "Kpp", "ED", "Chord share", "Sum ED", "Damping", "Damping note",
// "Strength+", "Strength-", "Resolved", each followed by its unit in parentheses when the record gives it
// ("Kpp (kN/mm)", "ED (kN*mm)"). The files stay plain ASCII.
CycleCells cycleHeadings(const RecordUnits& units);

// The same without "Damping note", as the report heads its table.
CycleShownCells cycleReportHeadings(const RecordUnits& units);

// The headings as the window shows them: "d⁺", "K_pp (kN/mm)", "E_D (kN·mm)", "ξ_eq", "Strength −".
CycleShownCells cycleShownHeadings(const RecordUnits& units);

// A row's values in the shortest text that reads back exactly, the decimal separator the format's; an
// empty cell where the value is empty, the damping note's text, and "true" or "false" for resolved.
CycleCells cycleCells(const CycleRow& row, const NumberFormat& format);

// A row's values as the window shows them: "0.#####" for the tips, stiffness and energies, "0.0000" for the
// chord share, damping and strength ratios, "yes" or "no" for resolved; the files and the clipboard keep
// every digit.
CycleShownCells cycleDisplayCells(const CycleRow& row, const NumberFormat& format);

// "unresolved", "one-sided", "loop beyond its tips".
const char* dampingNoteText(DampingNote note);

// The code of a note on the cycles among the notes on the results, and as the JSON and the summary table
// name it: "noResolvedCycle", "cyclesHoldLittleWork", "outlyingPoint", "overflow".
NoteCode resultNoteCode(CycleNoteCode code);
std::string_view cycleNoteCode(CycleNoteCode code);

// The note's fixed text, its point's index filled in: "no resolved cycle in a cyclic record", "the
// resolved cycles hold less than half of the record's work", "point 0 lies more than twice as far from
// zero as every turning point".
std::string cycleNoteText(const CycleNote& note);

// The note on the cycles as one of the notes on the results: its code, and its text after "Note: ".
ResultNote cycleResultNote(const CycleNote& note);

// Why the window greys an unresolved cycle's row.
inline constexpr const char* kUnresolvedCycleNote =
    "Too few points between the start and the first tip, or between the tips, to tell the loop's shape: no E_D "
    "and no ξ_eq";

// The line beneath the table, as the cycles window shows it: "Cycles: 12   Unresolved: 1   Phases: 4
// Dissipated in resolved cycles: 1234.5 kN·mm   Work outside cycles: 65.75 kN·mm   Work over the record:
// 1300.25 kN·mm", the energies as "0.#####", their unit only when both units are known, an energy that
// overflows left empty.
std::string cycleSummaryText(const CycleSummary& summary, const RecordUnits& units, const NumberFormat& format);

// The headings, then a line per cycle, separated by tabs and ending in LF, for the clipboard.
std::string cycleTableTsv(const CycleTable& table, const RecordUnits& units, const NumberFormat& format);

// The same as CSV, each line ending in CR LF: separated by commas, or by semicolons where the decimal
// separator is a comma, fields quoted when they hold the separator or a quote.
std::string cycleTableCsv(const CycleTable& table, const RecordUnits& units, const NumberFormat& format);

} // namespace quarvex
