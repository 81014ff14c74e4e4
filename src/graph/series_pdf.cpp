/*
 * Lays out a series of specimens as a paged A4 report: tables of the files and how they were read,
 * then for each group a chart with its notes and, except for the symmetric group, its statistics
 * and per-specimen tables. ReportPainter keeps the current height on the page; the helpers here
 * compare it with the page's bottom and break the page before a part that would not fit. The whole
 * document is built in memory and reaches the path only once the painter has finished without
 * error.
 */
#include "graph/series_pdf.h"

#include "graph/report_painter.h"
#include "graph/series_chart.h"
#include "platform/file_writing.h"

#include <QBuffer>

namespace quarvex {

namespace {

constexpr double kFont = 6.5;
// The least height of a row; ReportPainter makes a row taller when a cell's text wraps.
constexpr double kRow = 10.5;
// Quantities per table across the page; the rest follow in further tables beneath.
constexpr std::size_t kQuantitiesAcross = 7;

// Starts a new page when fewer than `points` are left on this one.
void makeRoom(ReportPainter& page, double points) {
    if (page.y() + points > page.bottom())
        page.newPage();
}

// A table beneath its headings, which are repeated on each further page it runs onto; the first
// `leftCells` cells of each row are set to the left, numbers to the right.
void drawTable(ReportPainter& page, const ShownTable& table, std::span<const double> widths,
               std::size_t leftCells = 1) {
    // Three rows are 31.5 points, enough for the headings at 12.5 and a first row at 10.5, so that
    // single-line headings are not left alone at the foot of a page.
    makeRoom(page, 3 * kRow);
    page.row(table.headings, widths, kFont, true, leftCells, kRow + 2);
    for (const auto& row : table.rows) {
        if (page.y() + kRow > page.bottom()) {
            page.newPage();
            page.row(table.headings, widths, kFont, true, leftCells, kRow + 2);
        }
        page.row(row, widths, kFont, false, leftCells, kRow);
    }
    page.skip(6);
}

// Counting every column as a left cell sets the whole table to the left, which suits text better
// than numbers.
void drawLeftTable(ReportPainter& page, const ShownTable& table, std::span<const double> widths) {
    drawTable(page, table, widths, widths.size());
}

// The per-specimen table in slices of a few quantities each, the specimen's name first in every slice.
void drawSpecimenTables(ReportPainter& page, const ShownTable& table) {
    // The first column is the name and is not counted, so the table needs at least that heading,
    // and each row as many cells as there are headings. With 16 quantities the slices hold 7, 7
    // and 2; with none, nothing is drawn.
    const std::size_t quantities = table.headings.size() - 1;
    for (std::size_t from = 0; from < quantities; from += kQuantitiesAcross) {
        const std::size_t count = std::min(kQuantitiesAcross, quantities - from);
        ShownTable slice;
        const auto take = [&](const std::vector<std::string>& cells) {
            std::vector<std::string> part = {cells.front()};
            part.insert(part.end(), cells.begin() + 1 + static_cast<std::ptrdiff_t>(from),
                        cells.begin() + 1 + static_cast<std::ptrdiff_t>(from + count));
            return part;
        };
        slice.headings = take(table.headings);
        for (const auto& row : table.rows)
            slice.rows.push_back(take(row));
        const double first = 130;
        std::vector<double> widths = {first};
        // Divided by the full seven even when the slice is shorter, so that the columns of the
        // last slice line up with those above it. The resize leaves the name's width in place and
        // fills in only the new entries.
        widths.resize(count + 1, (page.width() - first) / static_cast<double>(kQuantitiesAcross));
        drawTable(page, slice, widths);
    }
}

} // namespace

// The results are matched to the specimens by index, so both spans must have the same order and
// results at least as many entries.
void writeSeriesPdf(std::span<const Specimen> specimens, std::span<const SpecimenResult> results,
                    const SeriesStatistics& statistics, const NumberFormat& format, const std::string& path) {
    const std::string heading = seriesTitle(specimens);
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the lives of the painter and then the writer, which both draw into
        // the buffer, before the buffer is closed and its bytes are used.
        QPdfWriter pdf(&buffer);
        signPdf(pdf, heading);
        useA4(pdf);
        ReportPainter page(pdf, heading);
        page.heading(heading, 13);
        page.rule();

        page.heading("Specimens", 9.5);
        // The digests in one table, how each file was read in another: side by side they would not fit.
        ShownTable digests;
        digests.headings = {"File", "Size (bytes)", "SHA-256"};
        ShownTable options;
        options.headings = {"File", "Read as"};
        for (std::size_t i = 0; i < specimens.size(); ++i) {
            const std::optional<FileDigest>& digest = results[i].digest;
            std::string name = specimenName(specimens[i], statistics.bothDirections());
            if (!specimens[i].active)
                name += " (off)";
            digests.rows.push_back({name, digest ? std::to_string(digest->size) : "-", digest ? digest->sha256 : "-"});
            options.rows.push_back({name, specimenOptionsText(specimens[i], results[i])});
        }
        // The last width takes what the others leave, so the table fills the page: on A4 about 511
        // points lie between the margins, which gives the digest about 301.
        const std::array<double, 3> digestWidths = {150, 60, page.width() - 210};
        drawTable(page, digests, digestWidths);
        const std::array<double, 2> optionWidths = {150, page.width() - 150};
        drawLeftTable(page, options, optionWidths);

        // The pointers refer into statistics, so nothing is copied; the symmetric group, when
        // there is one, comes last.
        std::vector<const SeriesGroup*> groups;
        for (const SeriesGroup& group : statistics.groups)
            groups.push_back(&group);
        if (statistics.symmetric)
            groups.push_back(&*statistics.symmetric);
        for (const SeriesGroup* group : groups) {
            const QSizeF chartSize(page.width(), 250);
            makeRoom(page, chartSize.height() + 20);
            SeriesChart chart;
            // The chart has to be shown to be laid out at its size, but this keeps its window from
            // appearing on the screen.
            chart.setAttribute(Qt::WA_DontShowOnScreen);
            // The size in pixels undoes the scale of the drawing: 250 points become 333 pixels,
            // which page.widget draws at 0.75 as about 250 points again.
            chart.resize(widgetPixels(chartSize));
            chart.show();
            chart.showSeries(seriesChartContent(specimens, results, statistics, *group));
            page.widget(chart, 0);
            // Drawing a widget does not move the page's position, so the chart's height is skipped
            // by hand, or the notes would be drawn over it.
            page.skip(chartSize.height() + 6);
            for (const std::string& note : group->notes)
                page.paragraph(note, kFont);
            if (group->kind == SeriesGroup::Kind::Symmetric)
                continue;

            // The direction is named only when the series has both, since otherwise the headings
            // have nothing to tell apart.
            const std::string direction =
                statistics.bothDirections() ? std::string(", ") + groupName(group->kind) + " direction" : "";
            makeRoom(page, 60);
            page.heading("Statistics" + direction, 9.5);
            const double quantity = 115;
            std::vector<double> widths = {quantity};
            // Nine columns in all: 115 points for the first and an eighth of the rest, about 49.5
            // on A4, for each other. A row looks up a width for every cell, so the statistics
            // table may not have more than nine.
            widths.resize(9, (page.width() - quantity) / 8);
            drawTable(page, shownStatisticsTable(statistics, *group, format), widths);

            makeRoom(page, 60);
            page.heading("Specimens" + direction, 9.5);
            drawSpecimenTables(page, seriesShownTable(specimens, results, statistics, *group, format));
            for (const std::string& note : seriesNoteLines(specimens, results, statistics, *group))
                page.paragraph(note, kFont);
        }
        // Ends the drawing explicitly, because a failure here throws and the file is then not
        // written; the painter's destructor would end it without a word.
        page.finish();
    }
    buffer.close();
    writeWholeFile(path, std::string_view(encoded.constData(), static_cast<std::size_t>(encoded.size())));
}

} // namespace quarvex
