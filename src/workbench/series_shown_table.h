#pragma once

#include "platform/number_text.h"
#include "workbench/test_series.h"

#include <span>
#include <string>
#include <vector>

namespace quarvex {

// The quantities the series window and report show, by their short labels ("Pmax", "Py EEEP (ASTM E2126)"):
// Pmax, Du, K, Py, Dy and μ of the three methods and their mean and of the five published definitions,
// and the dissipated energy when the specimens are records. Each is the place of its column among the
// series' quantities.
struct ShownQuantity {
    std::size_t quantity; // index into SeriesStatistics::quantities
    std::string label;
};
std::vector<ShownQuantity> shownQuantities(const SeriesStatistics& statistics);

// A table as the window and the report show it: headings with units, then rows of texts.
struct ShownTable {
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;
    // The notes on a marked value, one a line, by row and column; a table without any leaves this empty.
    std::vector<std::vector<std::string>> notes;
};

// What follows a specimen's value that a note left out of the statistics.
inline constexpr const char* kNotedValueMark = " *";

// One direction's specimens (all of them, switched-off ones marked) with the shown quantities, then a row
// per statistic; numbers with six significant digits in the number format given, a value with a note
// followed by kNotedValueMark.
ShownTable seriesShownTable(std::span<const Specimen> specimens, std::span<const SpecimenResult> results,
                            const SeriesStatistics& statistics, const SeriesGroup& group, const NumberFormat& format);

// What stands under a direction's table of specimens: what the mark means when a value carries it, then
// each active specimen's notes ("PO-02.csv: Note: ...") and the notes on disagreeing units.
std::vector<std::string> seriesNoteLines(std::span<const Specimen> specimens, std::span<const SpecimenResult> results,
                                         const SeriesStatistics& statistics, const SeriesGroup& group);

// The statistics of the shown quantities as rows: quantity (with unit), n, mean, sd, cov, min, max,
// x_k EN 1990, x_k EN 14358.
ShownTable shownStatisticsTable(const SeriesStatistics& statistics, const SeriesGroup& group,
                                const NumberFormat& format);

// A specimen's name in tables and legends: its file's name, with its direction when both occur.
std::string specimenName(const Specimen& specimen, bool bothDirections);

// What the series chart draws for one group: each specimen's curve by its name, and the mean envelope.
struct SeriesChartCurve {
    std::string name;
    std::span<const Point> points;
};
struct SeriesChartContent {
    std::string title;
    std::string note; // why the specimens' own curves are not drawn; empty when they are
    std::string xTitle;
    std::string yTitle;
    std::vector<SeriesChartCurve> curves;
    std::span<const MeanEnvelopePoint> mean;
};
// A chart of more curves than this is a blot in which no curve can be told apart, and the toolkit's chart
// lays out its curves in a time that grows with their square (1,000 take some 7 s, 2,000 some 30 s):
// beyond it the chart draws the mean and its band alone, and says so.
inline constexpr std::size_t kMostCurvesDrawn = 1'000;

// The curves of the group's active specimens that were analysed (for the symmetric group, each file's
// averaged curve), over the results and statistics it points into; none beyond kMostCurvesDrawn, with
// the note that says so.
SeriesChartContent seriesChartContent(std::span<const Specimen> specimens, std::span<const SpecimenResult> results,
                                      const SeriesStatistics& statistics, const SeriesGroup& group);

// How a specimen's file is read, in one line: "standard import", or the record's options, as the reading
// resolved them where the file was read, else as asked.
std::string specimenOptionsText(const Specimen& specimen, const SpecimenResult& result);

// The title of a series' report: its files counted once whatever the directions each is analysed in, and
// the directions where test records give them ("Test series of 4 specimens, both directions").
std::string seriesTitle(std::span<const Specimen> specimens);

// The tab-separated text of a table, headings first, for the clipboard.
std::string shownTableTsv(const ShownTable& table);

} // namespace quarvex
