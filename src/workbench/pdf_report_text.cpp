/*
 * Turns a workbench's current state into the texts of a printed report, and splits table rows over
 * pages. pdfReportText reads the bench without changing it and fills one ReportText part by part:
 * title block, main results, methods, notes, published definitions and, if the bench has cycles,
 * their table and plots. The main results and the methods take their values from the edits' texts,
 * so the report prints what the window shows. pageRows is independent of the bench and works on
 * counts alone.
 */
#include "workbench/pdf_report_text.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/grouped_number.h"
#include "platform/version.h"
#include "workbench/field_notes.h"
#include "workbench/record_message.h"
#include "workbench/workbench.h"

#include <filesystem>
#include <variant>

namespace quarvex {

namespace {

// An unambiguous date: a report travels between countries.
std::string isoDateTime(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    // strftime returns the length without the terminator, or 0 when the text does not fit, which
    // would give an empty string.
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return std::string(text, length);
}

// Column 3 named Force prints as 3 "Force"; a column without a name prints as the bare number.
std::string columnText(int column, const std::string& name) {
    return std::to_string(column) + (name.empty() ? std::string() : " \"" + name + "\"");
}

std::string unitOrNone(const std::string& unit) {
    return unit.empty() ? std::string("not given") : unit;
}

void addRecordLines(std::vector<ReportLine>& lines, const RecordSummary& record, const NumberFormat& format) {
    const DecidedLayout& layout = record.layout;
    lines.push_back({"Displacement column", columnText(layout.layout.columns.displacement, layout.displacementName)});
    lines.push_back({"Load column", columnText(layout.layout.columns.load, layout.loadName)});
    lines.push_back({"Header lines", std::to_string(record.headerLines)});
    // A workbook's cells hold numbers, not texts: its sheet says where they came from instead.
    if (!layout.sheet.empty())
        lines.push_back({"Sheet", layout.sheet});
    else
        lines.push_back({"Separator, decimal mark",
                         std::string(separatorName(layout.separator)) + ", " + decimalName(layout.decimal)});
    lines.push_back({"Direction", directionName(record.import.direction)});
    lines.push_back({"Envelope", std::string(envelopeName(record.import.envelope)) + "; reversal tolerance " +
                                     FormatGeneral(record.import.phases.reversalTolerance, format) +
                                     " %, phase growth " + FormatGeneral(record.import.phases.phaseGrowth, format) +
                                     " %"});
    lines.push_back(
        {"Units", "displacement " + unitOrNone(layout.units.displacement) + ", load " + unitOrNone(layout.units.load)});
    // The second count is that of the curve analysed, so with an envelope it can be smaller than
    // the points read.
    lines.push_back({"Points", withThousandsSeparators(static_cast<std::int64_t>(record.points)) + " read, " +
                                   withThousandsSeparators(static_cast<std::int64_t>(record.envelopePoints)) +
                                   " analysed"});
}

// Without a path or a digest the rows stay, with empty values, so the block begins with the same
// rows for any bench. The record's rows follow only when the bench holds a record.
std::vector<ReportLine> titleBlock(const Workbench& bench, std::time_t when) {
    std::vector<ReportLine> lines;
    const std::string& path = bench.state().DataFilePath;
    lines.push_back({"File", path.empty() ? std::string() : std::filesystem::path(path).filename().string()});
    const std::optional<FileDigest> digest = bench.fileDigest();
    lines.push_back(
        {"Size", digest ? withThousandsSeparators(static_cast<std::int64_t>(digest->size)) + " bytes" : std::string()});
    lines.push_back({"SHA-256", digest ? digest->sha256 : std::string()});
    lines.push_back({"Date", isoDateTime(when)});
    lines.push_back({"Program", std::string("Quarvex ") + version::kVersion});
    if (bench.record())
        addRecordLines(lines, *bench.record(), bench.numberFormat());
    return lines;
}

// The factor a result was computed with; the factor's edit before that.
std::string factorText(const Workbench& bench, bool computed, double used, Field edit) {
    // Once the result is computed, the stored factor counts and not the edit: had 0.15 been used
    // and the edit since been changed to 0.2, the label would still print 0.15 beside the value it
    // produced.
    return computed ? FormatGeneral(used, bench.numberFormat()) : bench.editText(edit);
}

// The marks of the notes on a field's value, their numbers from 1: " *1,3"; none for a value not shown.
std::string noteMarks(const Workbench& bench, Field id) {
    const std::optional<NotedResult> result = fieldResult(id);
    std::string marks;
    if (!result || bench.editText(id).empty())
        return marks;
    // The index in bench.notes() plus 1 is the printed number, so this loop and the one in
    // pdfReportText must count through the same unfiltered list. If notes 1 and 3 concern the
    // result, the marks grow from " *1" to " *1,3".
    const std::vector<ResultNote>& notes = bench.notes();
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (!notes[i].concerns(*result))
            continue;
        marks += marks.empty() ? " *" : ",";
        marks += std::to_string(i + 1);
    }
    return marks;
}

// A field's value as the report prints it: the edit's text, a Du that was not reached as the lower bound it
// is, then the marks of its notes.
std::string reportValue(const Workbench& bench, Field id) {
    std::string text = bench.editText(id);
    const MainWindowState& state = bench.state();
    // The load never fell to the reduced level, so the value is only the largest displacement
    // reached: 42.5 with note 2 prints as "≥ 42.5 *2". An empty edit gets neither the sign nor
    // marks.
    if (id == Field::UltimateDisplacement && !text.empty() && state.ultimateComputed && !state.UltimateFound)
        text.insert(0, "\u2265 ");
    return text + noteMarks(bench, id);
}

std::vector<ReportLine> mainResults(const Workbench& bench) {
    const MainWindowState& state = bench.state();
    const RecordUnits units = bench.units();
    const auto text = [&](Field id) { return reportValue(bench, id); };
    return {
        {withUnit("Max. Load", units.load), text(Field::MaxLoad)},
        {withUnit("Max. Disp.", units.displacement), text(Field::MaxDisplacement)},
        {withUnit("Ultimate Displacement", units.displacement) + ", load reduction factor " +
             factorText(bench, state.ultimateComputed, state.LoadReductionFactor, Field::LoadReductionFactor),
         text(Field::UltimateDisplacement)},
        {withUnit("Initial Secant Stiffness", stiffnessUnit(units)) + ", load factor " +
             factorText(bench, state.stiffnessComputed, state.SecantLoadFactor, Field::SecantLoadFactor),
         text(Field::InitialStiffness)},
    };
}

// The R. Park factor is part of its row's name, so the report tells which load factor the numbers
// rest on. Each cell goes through reportValue separately, so a note marks only the cells it
// concerns.
std::vector<MethodLine> methodLines(const Workbench& bench) {
    const MainWindowState& state = bench.state();
    const auto line = [&](std::string name, Field load, Field disp, Field ductility) {
        return MethodLine{std::move(name), reportValue(bench, load), reportValue(bench, disp),
                          reportValue(bench, ductility)};
    };
    return {
        line("Geometric Graphic Method", Field::GeometricYieldLoad, Field::GeometricYieldDisplacement,
             Field::GeometricDuctility),
        line("Equivalent Elasto-Plastic Energy Method", Field::EnergyYieldLoad, Field::EnergyYieldDisplacement,
             Field::EnergyDuctility),
        line("R.Park Method (Load Factor " +
                 factorText(bench, state.park.yieldComputed, state.ParkLoadFactor, Field::ParkLoadFactor) + ")",
             Field::ParkYieldLoad, Field::ParkYieldDisplacement, Field::ParkDuctility),
        line("Mean Value", Field::MeanYieldLoad, Field::MeanYieldDisplacement, Field::MeanDuctility),
    };
}

// The rows are cut at kReportedCycleRows, but the summary and the plots use the whole table. With
// a limit of 100, say, 130 cycles would list 100 and name the other 30 as left out.
CycleReport cycleReport(const CycleTable& table, const RecordUnits& units, const NumberFormat& format) {
    CycleReport report;
    report.summary = cycleSummaryText(table.summary, units, format);
    report.headings = cycleHeadings(units);
    const std::size_t listed = std::min(table.rows.size(), kReportedCycleRows);
    report.rows.reserve(listed);
    for (std::size_t i = 0; i < listed; ++i)
        report.rows.push_back({cycleDisplayCells(table.rows[i], format), table.rows[i].resolved});
    if (table.summary.unresolvedCycles > 0)
        report.notes.push_back(std::string("Grey rows: ") + kUnresolvedCycleNote + ".");
    if (listed < table.rows.size()) {
        report.notes.push_back("The first " + std::to_string(listed) + " of " + std::to_string(table.rows.size()) +
                               " cycles are listed; the other " + std::to_string(table.rows.size() - listed) +
                               " are left out here. The cycles CSV (--cycles) and the JSON keep every row.");
    }
    report.plots = {cyclePlot(table, CyclePlot::Energy, units), cyclePlot(table, CyclePlot::Stiffness, units),
                    cyclePlot(table, CyclePlot::Damping, units)};
    return report;
}

} // namespace

ReportText pdfReportText(const Workbench& bench, std::time_t when) {
    ReportText report;
    const std::string& stem = bench.state().DataFileStem;
    report.heading =
        stem.empty() ? std::string("Load-displacement test report") : "Load-displacement test report: " + stem;
    report.titleBlock = titleBlock(bench, when);
    report.results = mainResults(bench);
    const RecordUnits units = bench.units();
    report.methodHeadings = {"Method", withUnit("Load at Yield", units.load),
                             withUnit("Disp. at Yield", units.displacement), "Ductility"};
    report.methods = methodLines(bench);
    // These numbers are what the marks from noteMarks refer to; sorting or skipping notes here
    // alone would make the marks point to the wrong text.
    for (std::size_t i = 0; i < bench.notes().size(); ++i)
        report.notes.push_back(
            std::string("*").append(std::to_string(i + 1)).append(" ").append(bench.notes()[i].text));
    report.definitionHeadings = yieldTableHeadings(units);
    // Only rows that come from a published definition are kept; the window's methods already have
    // their table in report.methods. A moved row is not read again.
    for (YieldTableRow& row : yieldTableRows(bench)) {
        if (std::holds_alternative<StandardDefinition>(row.source))
            report.definitions.push_back(std::move(row));
    }
    report.sharedUltimate = sharedUltimateText(bench.standardYields(), bench.numberFormat());
    if (bench.cycles())
        report.cycles = cycleReport(*bench.cycles(), units, bench.numberFormat());
    return report;
}

// Gives each page its first row, counted from 0, and its number of rows. With 45 rows, 10 on the
// first page and 20 on later ones, the pages are {0, 10}, {10, 20} and {30, 15}.
std::vector<PageRows> pageRows(std::size_t rows, std::size_t firstPage, std::size_t laterPages) {
    // Later pages without room would never advance first, and the loop below would not end while
    // rows remain.
    if (laterPages == 0)
        throw Exception("A page of the table must hold at least one row");
    std::vector<PageRows> pages;
    std::size_t first = 0;
    std::size_t room = firstPage;
    // A first page with no room for rows still counts as a page: 5 rows with room for 0 and then 3
    // give {0, 0}, {0, 3} and {3, 2}.
    if (room == 0 && rows > 0) {
        pages.push_back({0, 0});
        room = laterPages;
    }
    // The body runs at least once, so a table without rows still gets one page, {0, 0}.
    do {
        const std::size_t count = std::min(room, rows - first);
        pages.push_back({first, count});
        first += count;
        room = laterPages;
    } while (first < rows);
    return pages;
}

} // namespace quarvex
