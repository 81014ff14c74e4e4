/*
 * Turns the results and statistics of a series, worked out beforehand, into what a reader sees:
 * tables of text, note lines, chart content, titles and tab-separated text. Specimens, results and
 * the statistics' cells run parallel by index, while a group's units and statistics run parallel
 * to the series' quantities. shownQuantities chooses and labels the quantities, and both tables
 * and the note lines go by its choice, so they agree on what is shown. The chart content holds
 * views into the results and the group, which must therefore outlive it.
 */
#include "workbench/series_shown_table.h"

#include "analysis/standard_yield.h"
#include "data/record_layout.h"
#include "platform/grouped_number.h"
#include "workbench/record_message.h"

#include <algorithm>
#include <optional>
#include <sstream>

namespace quarvex {

namespace {

// The columns shown, by their names in the batch table, with the labels the window gives them.
std::vector<std::pair<std::string, std::string>> shownColumns() {
    // The order here is the order of the columns on screen. The first text of each pair has to
    // equal a column's name in the batch table letter for letter, since shownQuantities finds it
    // by comparing strings and passes over one that matches nothing.
    std::vector<std::pair<std::string, std::string>> columns = {
        {"peak load", "Pmax"}, {"ultimate displacement", "Du"}, {"initial stiffness", "K"}};
    // Each method adds three columns: "park" with "R. Park" gives "park yield load" under the
    // label "Py R. Park", then its displacement and its ductility.
    for (const auto& [key, name] : {std::pair{"geometric", "geometric"}, std::pair{"energy", "energy"},
                                    std::pair{"park", "R. Park"}, std::pair{"mean", "mean"}}) {
        columns.push_back({std::string(key) + " yield load", std::string("Py ") + name});
        columns.push_back({std::string(key) + " yield displacement", std::string("Dy ") + name});
        columns.push_back({std::string(key) + " ductility", std::string("μ ") + name});
    }
    for (const StandardDefinitionName& definition : kStandardDefinitionNames) {
        const std::string key(definition.key);
        const std::string name(definition.displayName);
        columns.push_back({key + " yield load", "Py " + name});
        columns.push_back({key + " yield displacement", "Dy " + name});
        columns.push_back({key + " ductility", "μ " + name});
    }
    // A series whose columns lack this name shows no E_D, because shownQuantities adds an entry
    // only on a match.
    columns.push_back({"dissipated_energy", "E_D"});
    return columns;
}

// A path without a slash is a name already and comes back whole.
std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Six significant digits: a table to read, not to read back.
std::string shown(const std::optional<double>& value, const NumberFormat& format) {
    // No value gives an empty text, never a zero; seriesShownTable goes by that emptiness when it
    // decides whether a cell can carry a mark.
    if (!value)
        return {};
    // The stream's default notation drops trailing zeros and turns to an exponent for large
    // numbers: 12.3456789 becomes "12.3457" and 1234567 becomes "1.23457e+06".
    std::ostringstream text;
    text.precision(6);
    text << *value;
    std::string digits = text.str();
    // With a comma as separator "12.3457" turns into "12,3457"; a text such as "250" has no point
    // and stays as it is.
    if (const std::size_t point = digits.find('.'); point != std::string::npos)
        digits.replace(point, 1, format.decimalSeparator);
    return digits;
}

} // namespace

std::vector<ShownQuantity> shownQuantities(const SeriesStatistics& statistics) {
    std::vector<ShownQuantity> shown;
    // The labels drive the outer loop, so the result follows their order and not that of the batch
    // table. What is kept is q, the place among the quantities: if the quantities are columns 4
    // and 7 and column 7 matches, the entry holds 1.
    for (const auto& [name, label] : shownColumns()) {
        for (std::size_t q = 0; q < statistics.quantities.size(); ++q) {
            if (statistics.columns[statistics.quantities[q]].name == name)
                shown.push_back({q, label});
        }
    }
    return shown;
}

// The direction tells apart the two entries of a file that is analysed both ways, which would
// otherwise bear the same name.
std::string specimenName(const Specimen& specimen, bool bothDirections) {
    std::string name = fileNameOf(specimen.path);
    if (bothDirections)
        name += std::string(" (") + directionName(specimenDirection(specimen)) + ")";
    return name;
}

ShownTable seriesShownTable(std::span<const Specimen> specimens, std::span<const SpecimenResult> results,
                            const SeriesStatistics& statistics, const SeriesGroup& group, const NumberFormat& format) {
    // Everything below is laid out by this list: the headings, the specimens' cells and the
    // statistic rows each take one cell per entry after the first column, which keeps all rows as
    // wide as the headings.
    const std::vector<ShownQuantity> quantities = shownQuantities(statistics);
    ShownTable table;
    table.headings.push_back("Specimen");
    for (const ShownQuantity& quantity : quantities)
        table.headings.push_back(withUnit(quantity.label, group.units[quantity.quantity]));
    const LoadingDirection direction =
        group.kind == SeriesGroup::Kind::Negative ? LoadingDirection::Negative : LoadingDirection::Positive;
    // The loop runs over all specimens and not over group.members, because the members are the
    // active ones alone and a switched-off specimen has to be listed too.
    for (std::size_t i = 0; i < specimens.size(); ++i) {
        if (specimenDirection(specimens[i]) != direction)
            continue;
        std::vector<std::string> row = {specimenName(specimens[i], statistics.bothDirections())};
        // Being switched off comes before having failed: a specimen that is both reads " (off)"
        // only.
        if (!specimens[i].active)
            row.front() += " (off)";
        else if (results[i].failed())
            row.front() += " (failed)";
        for (const ShownQuantity& quantity : quantities) {
            // Two steps lead to the cell: the shown quantity gives a place among the quantities,
            // and that gives the column in the cells.
            const std::size_t column = statistics.quantities[quantity.quantity];
            std::string cell = shown(cellValue(statistics.cells[i][column]), format);
            // Marked as left out of the statistics for its note.
            if (!cell.empty() && notedValue(results[i], statistics.columns[column])) {
                cell += kNotedValueMark;
                // The notes grow only when a mark needs them. The row being built is not in
                // table.rows yet, hence the + 1: a first mark in the third row finds two rows and
                // makes three entries, the first two empty. Rows after the last marked one get no
                // entry, so whoever reads the notes must check the size first.
                table.notes.resize(table.rows.size() + 1);
                table.notes.back().resize(table.headings.size());
                // The cell is not in the row yet either, so the row's size is the column it will
                // take, counting the name as column 0.
                std::string& text = table.notes.back()[row.size()];
                for (const ResultNote& note : results[i].notes) {
                    // notedValue holds only for a column with `noted` set, which is why it can be
                    // dereferenced here without another check.
                    if (!note.concerns(*statistics.columns[column].noted))
                        continue;
                    if (!text.empty())
                        text += '\n';
                    text += note.text;
                }
            }
            row.push_back(std::move(cell));
        }
        table.rows.push_back(std::move(row));
    }
    // These labels follow the row numbers of statisticValue, where 3 is the coefficient of
    // variation. A label added or moved here needs the same change there.
    constexpr std::array<const char*, 8> kRowLabels = {"n",   "mean", "sd",          "CoV",
                                                       "min", "max",  "x_k EN 1990", "x_k EN 14358"};
    for (std::size_t r = 0; r < kRowLabels.size(); ++r) {
        std::vector<std::string> row = {kRowLabels[r]};
        for (const ShownQuantity& quantity : quantities)
            row.push_back(shown(statisticValue(group.statistics[quantity.quantity], r), format));
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::vector<std::string> seriesNoteLines(std::span<const Specimen> specimens, std::span<const SpecimenResult> results,
                                         const SeriesStatistics& statistics, const SeriesGroup& group) {
    std::vector<std::string> lines;
    // The members are the active specimens, failed ones included, so the notes of a file that
    // failed are listed as well.
    for (const std::size_t i : group.members) {
        for (const ResultNote& note : results[i].notes)
            lines.push_back(specimenName(specimens[i], statistics.bothDirections()) + ": " + note.text);
    }
    for (const ResultNote& note : group.unitNotes)
        lines.push_back(note.text);
    bool marked = false;
    for (const std::size_t i : group.members) {
        for (const ShownQuantity& quantity : shownQuantities(statistics)) {
            const std::size_t column = statistics.quantities[quantity.quantity];
            // The same test as seriesShownTable marks by: a value must be there and a note must
            // concern it.
            marked = marked ||
                     (cellValue(statistics.cells[i][column]) && notedValue(results[i], statistics.columns[column]));
        }
    }
    // Whether this line is needed is known only after the loop, so it is put in front of the lines
    // already gathered.
    if (marked)
        lines.insert(lines.begin(), std::string("Values marked") + kNotedValueMark +
                                        " have a note and are left out of the statistics.");
    return lines;
}

ShownTable shownStatisticsTable(const SeriesStatistics& statistics, const SeriesGroup& group,
                                const NumberFormat& format) {
    ShownTable table;
    table.headings = {"Quantity", "n", "mean", "sd", "CoV", "min", "max", "x_k EN 1990", "x_k EN 14358"};
    for (const ShownQuantity& quantity : shownQuantities(statistics)) {
        // Units and statistics are indexed by the quantity's place, not by its column. The cells
        // pushed below must keep the order of the nine headings.
        const QuantityStatistics& s = group.statistics[quantity.quantity];
        table.rows.push_back({withUnit(quantity.label, group.units[quantity.quantity]), std::to_string(s.n),
                              shown(s.mean, format), shown(s.sd, format), shown(s.cov, format), shown(s.min, format),
                              shown(s.max, format), shown(s.xkEn1990, format), shown(s.xkEn14358, format)});
    }
    return table;
}

SeriesChartContent seriesChartContent(std::span<const Specimen> specimens, std::span<const SpecimenResult> results,
                                      const SeriesStatistics& statistics, const SeriesGroup& group) {
    SeriesChartContent content;
    content.title = std::string("Envelopes, ") + groupName(group.kind) +
                    (group.kind == SeriesGroup::Kind::Symmetric ? "" : " direction");
    // An axis names its unit only where every specimen drawn has that unit, as the statistics do.
    std::optional<RecordUnits> units;
    // The first analysed specimen sets both units, and a later one that differs clears the one
    // concerned for good: after "mm" and "in" the displacement is empty, and another "mm" differs
    // from that and leaves it empty. Load and displacement are judged apart.
    for (const std::size_t i : group.members) {
        if (results[i].failed())
            continue;
        const RecordUnits& own = results[i].row.units;
        if (!units) {
            units = own;
            continue;
        }
        if (units->displacement != own.displacement)
            units->displacement.clear();
        if (units->load != own.load)
            units->load.clear();
    }
    content.xTitle = withUnit("Displacement", units ? units->displacement : "");
    content.yTitle = withUnit("Load", units ? units->load : "");
    for (std::size_t m = 0; m < group.members.size(); ++m) {
        // In the symmetric group the averaged curves run parallel to the members, so they are
        // taken by m, whereas specimens and results are taken by i. Such a curve stands for both
        // directions, so its name carries none.
        const std::size_t i = group.members[m];
        if (group.kind == SeriesGroup::Kind::Symmetric)
            content.curves.push_back({fileNameOf(specimens[i].path), group.averagedCurves[m]});
        else if (!results[i].failed())
            content.curves.push_back({specimenName(specimens[i], statistics.bothDirections()), results[i].curve});
    }
    // The curves are gathered before they are counted, so the note gives the number that would
    // have been drawn. Exactly kMostCurvesDrawn are still drawn; one more and all are dropped.
    if (content.curves.size() > kMostCurvesDrawn) {
        content.note = withThousandsSeparators(static_cast<std::int64_t>(content.curves.size())) +
                       " curves: the mean and its band alone are drawn";
        content.curves.clear();
    }
    content.mean = group.envelope.points;
    return content;
}

namespace {

// The layout as asked, where the file was not read: what was left to the file says "auto".
void writeAskedLayout(std::ostream& text, const RecordFileLayout& layout) {
    text << "columns ";
    if (layout.columns)
        text << layout.columns->displacement << ',' << layout.columns->load;
    else
        text << "auto";
    text << "; header lines ";
    // Zero header lines is an answer like any other and is written as 0; only an unset option
    // reads "auto".
    if (layout.headerLines)
        text << *layout.headerLines;
    else
        text << "auto";
    text << "; separator " << separatorName(layout.separator) << "; decimal " << decimalName(layout.decimal);
    if (!layout.sheet.empty())
        text << "; sheet " << layout.sheet;
    if (layout.units)
        text << "; units " << layout.units->displacement << ',' << layout.units->load;
}

// The layout as the reading resolved it. A sheet's cells are read as they are: it has no separator or
// decimal mark to name.
void writeReadLayout(std::ostream& text, const RecordSummary& read) {
    const DecidedLayout& layout = read.layout;
    text << "columns " << layout.layout.columns.displacement << ',' << layout.layout.columns.load << "; header lines "
         << read.headerLines;
    if (layout.sheet.empty())
        text << "; separator " << separatorName(layout.separator) << "; decimal " << decimalName(layout.decimal);
    else
        text << "; sheet " << layout.sheet;
    if (!layout.units.empty())
        text << "; units " << layout.units.displacement << ',' << layout.units.load;
}

} // namespace

std::string specimenOptionsText(const Specimen& specimen, const SpecimenResult& result) {
    if (!specimen.record)
        return "standard import";
    const RecordImport& record = *specimen.record;
    std::ostringstream text;
    text << "test record; ";
    if (result.record)
        writeReadLayout(text, *result.record);
    else
        writeAskedLayout(text, record.layout);
    // These come from the options whether or not the file was read; only the layout before them
    // has two sources.
    text << "; envelope " << envelopeName(record.envelope) << "; direction " << directionName(record.direction)
         << "; reversal tolerance " << record.phases.reversalTolerance << " %; phase growth "
         << record.phases.phaseGrowth << " %";
    return text.str();
}

std::string seriesTitle(std::span<const Specimen> specimens) {
    std::vector<std::string> files;
    bool records = false;
    bool positive = false;
    bool negative = false;
    // Switched-off specimens count here too. Two files analysed in both directions are four
    // specimens but two paths, which gives "Test series of 2 specimens, both directions".
    for (const Specimen& specimen : specimens) {
        if (std::find(files.begin(), files.end(), specimen.path) == files.end())
            files.push_back(specimen.path);
        // specimenDirection takes a standard import as positive, so one such import beside a
        // negative record makes the series one of both directions.
        records = records || specimen.record.has_value();
        (specimenDirection(specimen) == LoadingDirection::Negative ? negative : positive) = true;
    }
    std::string title =
        "Test series of " + std::to_string(files.size()) + (files.size() == 1 ? " specimen" : " specimens");
    if (positive && negative)
        title += ", both directions";
    else if (records) // a series of standard imports alone has no direction to name
        title += std::string(", ") + directionName(negative ? LoadingDirection::Negative : LoadingDirection::Positive) +
                 " direction";
    return title;
}

std::string shownTableTsv(const ShownTable& table) {
    std::string text;
    // Marks are part of the cells and so are copied along, while the table's notes are not. The
    // last line ends in a line break like the others.
    const auto line = [&](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0)
                text += '\t';
            text += cells[i];
        }
        text += '\n';
    };
    line(table.headings);
    for (const auto& row : table.rows)
        line(row);
    return text;
}

} // namespace quarvex
