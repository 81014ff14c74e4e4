#pragma once

#include "analysis/cycle_table.h"
#include "data/record_layout.h"
#include "platform/number_text.h"

#include <array>
#include <cstddef>
#include <string>

// The cycle table as text: its headings with the record's units, its cells, and the files and clipboard
// text made of them.
namespace quarvex {

inline constexpr std::size_t kCycleColumns = 13;

using CycleCells = std::array<std::string, kCycleColumns>;

// "Cycle", "Phase", "d+", "F+", "d-", "F-", "Kpp", "ED", "Sum ED", "Damping", "Strength+", "Strength-",
// "Resolved", each followed by its unit in parentheses when the record gives it ("Kpp (kN/mm)",
// "ED (kN*mm)"). The files stay plain ASCII.
CycleCells cycleHeadings(const RecordUnits& units);

// The same headings as the window shows them: "d⁺", "K_pp (kN/mm)", "E_D (kN·mm)", "ξ_eq", "Strength −".
CycleCells cycleShownHeadings(const RecordUnits& units);

// A row's values in the shortest text that reads back exactly, the decimal separator the format's; an
// empty cell where the value is empty, and "true" or "false" for resolved.
CycleCells cycleCells(const CycleRow& row, const NumberFormat& format);

// A row's values as the window shows them: "0.#####" for the tips, stiffness and energies, "0.0000" for the
// damping and strength ratios, "yes" or "no" for resolved; the files and the clipboard keep every digit.
CycleCells cycleDisplayCells(const CycleRow& row, const NumberFormat& format);

// Why the window greys an unresolved cycle's row.
inline constexpr const char* kUnresolvedCycleNote =
    "Too few points between the start, the peak and the valley to tell the loop's shape: no E_D and no ξ_eq";

// The line beneath the table, as the cycles window shows it: "Cycles: 12   Unresolved: 1   Phases: 4
// Dissipated in resolved cycles: 1234.5 kN·mm   Work over the record: 1300.25 kN·mm", the energies as
// "0.#####", their unit only when both units are known.
std::string cycleSummaryText(const CycleSummary& summary, const RecordUnits& units, const NumberFormat& format);

// The headings, then a line per cycle, separated by tabs and ending in LF, for the clipboard.
std::string cycleTableTsv(const CycleTable& table, const RecordUnits& units, const NumberFormat& format);

// The same as CSV, each line ending in CR LF: separated by commas, or by semicolons where the decimal
// separator is a comma, fields quoted when they hold the separator or a quote.
std::string cycleTableCsv(const CycleTable& table, const RecordUnits& units, const NumberFormat& format);

} // namespace quarvex
