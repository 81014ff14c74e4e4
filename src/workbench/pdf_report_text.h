#pragma once

#include "workbench/cycle_plots.h"
#include "workbench/cycle_table_text.h"
#include "workbench/yield_table.h"

#include <array>
#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

// What the PDF report says, as plain texts: the painter only places them.
namespace quarvex {

class Workbench;

struct ReportLine {
    std::string label;
    std::string value;
};

// The three methods and their mean: the method's name, then the yield load, the yield displacement and
// the ductility as the window's edits show them.
using MethodLine = std::array<std::string, 4>;

// The report lists at most this many cycles: a record of a million small cycles would otherwise fill
// thousands of pages. The CSV and the JSON keep every row.
inline constexpr std::size_t kReportedCycleRows = 2000;

struct CycleReportRow {
    CycleCells cells;
    bool resolved = true; // an unresolved cycle's row is greyed
};

struct CycleReport {
    std::string summary;
    // Under the summary: what a grey row means, when there is one, and how many rows were left out.
    std::vector<std::string> notes;
    CycleCells headings;
    std::vector<CycleReportRow> rows;
    std::array<CyclePlotContent, 3> plots; // energy, stiffness, damping
};

struct ReportText {
    std::string heading;
    // The file, byte for byte, the program, and for a record how it was read.
    std::vector<ReportLine> titleBlock;
    // The peak, the ultimate displacement and the initial stiffness, their factors in the labels.
    std::vector<ReportLine> results;
    MethodLine methodHeadings;
    std::vector<MethodLine> methods;
    // Under the table: each note on the results after its mark ("*1 Note: ..."); a value a note is about
    // carries the marks of its notes ("−409.56893 *1,3"), and a Du that was not reached reads "≥ 106.24".
    std::vector<std::string> notes;
    std::array<std::string, kYieldTableColumns> definitionHeadings;
    std::vector<YieldTableRow> definitions; // the five published ones
    std::string sharedUltimate;             // where they put Du; empty when none applies
    std::optional<CycleReport> cycles;      // for a test record
};

// The report on the workbench as it stands, dated `when`. Results that were not computed for the
// present curve stay empty, as the window's edits do.
ReportText pdfReportText(const Workbench& bench, std::time_t when);

// The rows of a table shown on one page.
struct PageRows {
    std::size_t first = 0;
    std::size_t count = 0;
    friend bool operator==(const PageRows&, const PageRows&) = default;
};

// How `rows` rows run over pages: `firstPage` rows fit where the table starts (none when it starts at the
// foot of a page), `laterPages` on each page after, beneath the headings repeated. A table without rows
// still takes one page for its headings. Throws Exception when a later page holds no row.
std::vector<PageRows> pageRows(std::size_t rows, std::size_t firstPage, std::size_t laterPages);

} // namespace quarvex
