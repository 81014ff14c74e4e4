/*
 * Builds the table that sets the published yield definitions beside the main window's own methods,
 * and writes it as text. yieldTableRows gathers the rows from a Workbench: the published ones are
 * formatted from stored numbers, while the main window's are copied as text from its edits and so
 * show whatever those hold at the time. A row carries either values or a note, and joinLines
 * relies on that when it fills the value columns. The TSV and CSV writers share joinLines and
 * differ only in separator, line end and the treatment of a field's text.
 */
#include "workbench/yield_table.h"

#include "platform/csv_text.h"

#include "workbench/workbench.h"

#include <algorithm>

namespace quarvex {

namespace {

// The main window's rows: name, and the edits of its yield load, displacement and ductility.
struct MainWindowRow {
    MainWindowMethod method;
    std::string_view name;
    std::array<Field, 3> edits;
};

constexpr std::array<MainWindowRow, 3> kMainWindowRows = {{
    {MainWindowMethod::Geometric,
     "Geometric Graphic Method",
     {Field::GeometricYieldLoad, Field::GeometricYieldDisplacement, Field::GeometricDuctility}},
    {MainWindowMethod::Energy,
     "Equivalent Elasto-Plastic Energy Method",
     {Field::EnergyYieldLoad, Field::EnergyYieldDisplacement, Field::EnergyDuctility}},
    {MainWindowMethod::Park,
     "R.Park Method",
     {Field::ParkYieldLoad, Field::ParkYieldDisplacement, Field::ParkDuctility}},
}};

constexpr std::string_view kMainWindowStandard = "Quarvex";
// What the geometric method's edits show when Calculate found no initial stiffness.
constexpr std::string_view kUnavailable = "--";

// A definition without a result keeps its name and standard and passes on its note; the values
// stay four empty strings.
YieldTableRow standardRow(StandardDefinition definition, const StandardYield& yield, const NumberFormat& format) {
    const StandardDefinitionName& names = standardDefinitionName(definition);
    YieldTableRow row{definition, std::string(names.method), std::string(names.standard), {}, {}};
    if (!yield.result) {
        row.note = yield.note;
        return row;
    }
    const StandardYieldValues& v = *yield.result;
    // The order must follow the headings Py, Dy, mu, K. The patterns are those the workbench uses
    // for its own edits: with a decimal point, 12.5 gives "12.5" and a ductility of 3 gives
    // "3.0000".
    row.values = {FormatFloat("0.#####", v.yieldLoad, format), FormatFloat("0.#####", v.yieldDisp, format),
                  FormatFloat("0.0000", v.ductility, format), FormatFloat("0.#####", v.stiffness, format)};
    return row;
}

YieldTableRow mainWindowRow(const MainWindowRow& method, const Workbench& bench) {
    YieldTableRow row{method.method, std::string(method.name), std::string(kMainWindowStandard), {}, {}};
    const std::array<std::string, 3> shown = {bench.editText(method.edits[0]), bench.editText(method.edits[1]),
                                              bench.editText(method.edits[2])};
    // Tested before the empty texts, so that a method showing both the marker and an empty edit
    // gets the note naming the cause.
    if (std::ranges::any_of(shown, [](const std::string& text) { return text == kUnavailable; })) {
        row.note = "Without an initial secant stiffness the method does not run.";
        return row;
    }
    // One empty edit is enough: the other texts are dropped too, as a row never mixes values with
    // a note.
    if (std::ranges::any_of(shown, [](const std::string& text) { return text.empty(); })) {
        row.note = "Calculate has given no result for this method.";
        return row;
    }
    const std::string& stiffness = bench.editText(Field::InitialStiffness);
    // K belongs to the geometric method alone. The marker is not copied into the table; the cell
    // stays empty instead.
    const bool withStiffness = method.method == MainWindowMethod::Geometric && stiffness != kUnavailable;
    row.values = {shown[0], shown[1], shown[2], withStiffness ? stiffness : std::string()};
    return row;
}

// A tab or a line break in a field would split the table's cells.
std::string tsvField(std::string_view text) {
    std::string field(text);
    // Replaces character for character, so a CR LF pair becomes two spaces.
    std::ranges::replace_if(
        field, [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return field;
}

// The fields of each line: the headings, then every row with its note in the first value column.
template <typename FieldText>
std::string joinLines(std::span<const YieldTableRow> rows, const RecordUnits& units, char separator,
                      std::string_view lineEnd, FieldText field) {
    std::string text;
    // Generic because the headings are strings and a row's cells are views. The separator is added
    // outside `field`, so it is never quoted or replaced, and an empty cell still keeps its place.
    const auto addLine = [&](const auto& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0)
                text += separator;
            text += field(fields[i]);
        }
        text += lineEnd;
    };
    addLine(yieldTableHeadings(units));
    for (const YieldTableRow& row : rows) {
        // Name and standard take cells 0 and 1, so the four values fill 2 to 5. With a note, cells
        // 3 to 5 stay empty, which keeps six columns on every line. The views point into `row`,
        // which outlives the call.
        std::array<std::string_view, kYieldTableColumns> fields = {row.name, row.standard};
        if (row.note.empty())
            std::ranges::copy(row.values, fields.begin() + 2);
        else
            fields[2] = row.note;
        addLine(fields);
    }
    return text;
}

} // namespace

// The order is shared with the values of YieldTableRow, and "mu" must stay at kDuctilityColumn.
std::array<std::string, kYieldTableColumns> yieldTableHeadings(const RecordUnits& units) {
    return {"Definition",
            "Standard",
            withUnit("Py", units.load),
            withUnit("Dy", units.displacement),
            "mu",
            withUnit("K", stiffnessUnit(units))};
}

std::vector<YieldTableRow> yieldTableRows(const Workbench& bench) {
    std::vector<YieldTableRow> rows;
    rows.reserve(kStandardDefinitionCount + kMainWindowRows.size());
    // Results are looked up by definition, not by position, so the name table alone sets the order
    // of these rows.
    for (const StandardDefinitionName& names : kStandardDefinitionNames)
        rows.push_back(standardRow(names.definition, bench.standardYields()[names.definition], bench.numberFormat()));
    for (const MainWindowRow& method : kMainWindowRows)
        rows.push_back(mainWindowRow(method, bench));
    return rows;
}

std::string sharedUltimateText(const StandardYieldResults& results, const NumberFormat& format) {
    if (results.note)
        return {};
    // With a peak of 20 the limit named is 16: the flag tells a curve that falls below it from one
    // that ends first.
    const std::string where = results.ultimateFound
                                  ? "where the load falls below 0.8 Pmax after the peak"
                                  : "the last point, as the load does not fall below 0.8 Pmax after the peak";
    return "The published definitions take Du = " + FormatFloat("0.#####", results.ultimateDisp, format) + ", " +
           where + "; the area under the curve up to Du is " + FormatFloat("0.#####", results.energy, format) +
           ". μ = Du / Dy.";
}

std::string yieldTableTsv(std::span<const YieldTableRow> rows, const RecordUnits& units) {
    return joinLines(rows, units, '\t', "\n", tsvField);
}

std::string yieldTableCsv(std::span<const YieldTableRow> rows, const NumberFormat& format, const RecordUnits& units) {
    // With a decimal comma, a value such as 12,5 then stays one plain field.
    const char separator = format.decimalSeparator == "," ? ';' : ',';
    return joinLines(rows, units, separator, "\r\n",
                     [separator](std::string_view text) { return csvField(text, separator); });
}

} // namespace quarvex
