#pragma once

#include "analysis/standard_yield.h"
#include "data/record_layout.h"
#include "platform/number_text.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quarvex {

class Workbench;

// The main window's three methods, in the order of its table.
enum class MainWindowMethod { Geometric, Energy, Park };

// Py, Dy, mu and K, the table's value columns.
inline constexpr std::size_t kYieldValueColumns = 4;

// Definition, Standard, then the value columns.
inline constexpr std::size_t kYieldTableColumns = 2 + kYieldValueColumns;
// Where the table's heading says mu.
inline constexpr std::size_t kDuctilityColumn = 4;

// The table's columns as its texts head them, Py, Dy and K with the record's units ("Py (kN)", "K (kN/mm)"),
// plain names without them; the files stay plain ASCII, so mu is spelt out.
std::array<std::string, kYieldTableColumns> yieldTableHeadings(const RecordUnits& units);

// One definition's line of the table: its values as the main window would show them, or the note why it
// has none.
struct YieldTableRow {
    std::variant<StandardDefinition, MainWindowMethod> source;
    std::string name;
    std::string standard;
    std::array<std::string, kYieldValueColumns> values; // all empty when there is a note
    std::string note;                                   // empty when there are values
};

// The five published definitions on the workbench's curve, then the main window's three methods with the
// texts its edits show (K only for the geometric method, its initial secant stiffness).
std::vector<YieldTableRow> yieldTableRows(const Workbench& bench);

// A line saying where the five definitions put the ultimate displacement they share, which is not the
// main window's; empty when the curve allows none of them.
std::string sharedUltimateText(const StandardYieldResults& results, const NumberFormat& format);

// The table under its heading line (with the units) as tab-separated text, each line ending in LF, for the
// clipboard. A note stands in the first value column.
std::string yieldTableTsv(std::span<const YieldTableRow> rows, const RecordUnits& units = {});

// The same as CSV, each line ending in CR LF: fields are separated by commas, or by semicolons where the
// decimal separator is a comma, and quoted when they hold the separator, a quote or a line break.
std::string yieldTableCsv(std::span<const YieldTableRow> rows, const NumberFormat& format,
                          const RecordUnits& units = {});

} // namespace quarvex
