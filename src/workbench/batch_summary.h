#pragma once

#include "analysis/result_notes.h"
#include "workbench/recording_view.h"
#include "workbench/workbench.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quarvex {

// What a column's numbers are measured in, made of the record's units.
enum class ColumnUnit { None, Load, Displacement, Stiffness, Energy };

// One column of the batch table. A quantity is a result a series of specimens takes statistics of;
// counts and flags are none.
struct SummaryColumn {
    std::string name;
    ColumnUnit unit = ColumnUnit::None;
    bool quantity = false;
    // The dissipated energy's header has always been its bare name, which scripts read by.
    bool unitInHeader = true;
    // The analysis value the column holds, as notes name it; none for a value no note is about.
    std::optional<NotedResult> noted = std::nullopt;
};

// The columns of the batch table, "file" first and "error" last: the record options when the files are
// read as test records, the curve's points, the cyclic flag, the peak, the main window's ultimate
// displacement and stiffness, the three methods and their mean, then Du and Py, Dy, mu, K of the five
// published definitions, and for records the cycle summary (cycles, phases, dissipated energy, unresolved
// cycles, the record's energy), then the codes of the notes on the results, separated by spaces.
std::vector<SummaryColumn> summaryColumns(bool records);

// The unit text of a column, "kN", "kN/mm", "kN*mm", empty when the units do not give it.
std::string columnUnitText(ColumnUnit unit, const RecordUnits& units);
// The column's header: its name with the unit where the table names units ("peak load (kN)").
std::string columnHeader(const SummaryColumn& column, const RecordUnits& units);

// The cells of one file, one per column; a value that was not computed is empty, and numbers are in the
// shortest text that reads back exactly.
struct SummaryRow {
    std::vector<std::string> cells;
    RecordUnits units;
};
SummaryRow summaryRow(const std::string& file, const Workbench& bench, const std::vector<ViewEvent>& events,
                      const std::optional<RecordImport>& record);

// The codes of the notes, each once in the order first given, separated by spaces: the batch table's
// "notes" cell.
std::string noteCodes(std::span<const ResultNote> notes);

// The number a quantity's cell holds; empty for an empty cell.
std::optional<double> cellValue(const std::string& cell);

// The table of a batch, one row per file in the order added. When every row names the same units, the
// header names them too.
class BatchSummary {
public:
    explicit BatchSummary(bool records) : columns_(summaryColumns(records)) {}

    void add(SummaryRow row);
    // Rows that are no file's, such as a series' statistics: counted out of the units.
    void addLine(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }
    const std::vector<SummaryColumn>& columns() const { return columns_; }
    // The units every file's row names, or none.
    RecordUnits units() const { return unitsAgree_ && units_ ? *units_ : RecordUnits{}; }
    // The CSV text: the header line, then the rows, each line ending in CR LF.
    std::string text() const;

private:
    std::vector<SummaryColumn> columns_;
    std::vector<std::vector<std::string>> rows_;
    std::optional<RecordUnits> units_;
    bool unitsAgree_ = true;
};

} // namespace quarvex
