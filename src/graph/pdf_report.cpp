/*
 * Lays out the report on A4 pages and writes it as a PDF file. The first page holds the title
 * block, the curve's chart, the results and the yield definitions; cycles, if there are any,
 * follow on pages of their own. All of it goes through one ReportPainter that works down the page,
 * so the order of the calls is the layout. The file is rendered in memory first and written at the
 * end.
 */
#include "graph/pdf_report.h"

#include "graph/curve_chart.h"
#include "graph/cycle_plot_chart.h"
#include "graph/picture_file.h"
#include "graph/qt_text.h"
#include "graph/report_painter.h"
#include "platform/errors.h"
#include "platform/file_writing.h"
#include "platform/version.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <numeric>
#include <span>

namespace quarvex {

namespace {

void drawFirstPage(ReportPainter& page, const ReportText& text, const ChartContent& content, bool legend) {
    page.heading(text.heading, 13);
    page.rule();
    page.lines(text.titleBlock, 105);
    page.skip(4);

    const QSizeF chartSize(page.width(), 270);
    CurveChart chart;
    // Set before show(), this lets the chart go through Qt's showing and layout without a window
    // appearing.
    chart.setAttribute(Qt::WA_DontShowOnScreen);
    // The size is set before the content, because the chart reduces long series to its own pixels.
    chart.resize(widgetPixels(chartSize));
    chart.showLegend(legend);
    chart.show();
    chart.showContent(content);
    page.widget(chart, 0);
    page.skip(chartSize.height() + 6);

    page.heading("Results", 9.5);
    page.lines(text.results, 270);
    page.skip(4);
    // The first column takes what the three fixed ones leave, so the row fills the page's width.
    const double method = page.width() - 3 * 95;
    const std::array<double, 4> methodWidths{method, 95, 95, 95};
    page.row(text.methodHeadings, methodWidths, 7.5, true, 1, 12);
    for (const MethodLine& line : text.methods)
        page.row(line, methodWidths, 7.5, false, 1, 11);
    if (!text.notes.empty())
        page.skip(3);
    for (const std::string& note : text.notes)
        page.paragraph(note, 7);
    page.skip(8);

    page.heading("Published yield definitions", 9.5);
    const double value = 68;
    const std::array<double, kYieldTableColumns> widths{page.width() - 90 - 4 * value, 90, value, value, value, value};
    page.row(text.definitionHeadings, widths, 7.5, true, 2, 12);
    for (const YieldTableRow& row : text.definitions) {
        // A row with a note shows the note where its four values would stand.
        if (row.note.empty()) {
            const std::array<std::string, kYieldTableColumns> cells{row.name,      row.standard,  row.values[0],
                                                                    row.values[1], row.values[2], row.values[3]};
            page.row(cells, widths, 7.5, false, 2, 11);
        } else {
            page.noteRow(row.name, row.standard, row.note, widths, 7.5);
        }
    }
    page.skip(3);
    if (!text.sharedUltimate.empty())
        page.paragraph(text.sharedUltimate, 7.5);
}

constexpr double kCycleRow = 10.0;
constexpr double kCycleFont = 6.5;
constexpr double kCycleHeadingRow = 20.0;
constexpr double kCycleChartHeight = 190.0;
// The three cycle charts share the page's width: drawn smaller than on screen, their titles still fit.
constexpr double kCycleChartScale = 0.6;

// Each column as wide as its widest cell or heading word, the room left shared out evenly.
std::array<double, kCycleColumns> cycleColumnWidths(const ReportPainter& page, const CycleReport& cycles) {
    std::array<double, kCycleColumns> widths{};
    for (std::size_t c = 0; c < kCycleColumns; ++c) {
        const std::string& heading = cycles.headings[c];
        // Only the longest word counts, as a heading may break at its spaces. "Mean stress" is cut
        // at 0 to 4 and 5 to 11; after the last word `from` lies past the end and stops the loop.
        for (std::size_t from = 0; from < heading.size();) {
            const std::size_t to = std::min(heading.find(' ', from), heading.size());
            widths[c] = std::max(widths[c], page.textWidth(heading.substr(from, to - from), kCycleFont, true));
            from = to + 1;
        }
        for (const CycleReportRow& row : cycles.rows)
            widths[c] = std::max(widths[c], page.textWidth(row.cells[c], kCycleFont, false));
        widths[c] += 6;
    }
    const double used = std::accumulate(widths.begin(), widths.end(), 0.0);
    const double share = (page.width() - used) / static_cast<double>(kCycleColumns);
    // Either way the widths add up to the page's width. With ten columns on a width of 500, a need
    // of 400 gives each column 10 more, while a need of 625 scales them all by 0.8.
    for (double& width : widths)
        width = share >= 0 ? width + share : width * page.width() / used;
    return widths;
}

void drawCycleHeadings(ReportPainter& page, const CycleReport& cycles, std::span<const double> widths) {
    page.row(cycles.headings, widths, kCycleFont, true, 2, kCycleHeadingRow);
}

void drawCyclePages(ReportPainter& page, const CycleReport& cycles) {
    page.newPage();
    page.heading("Cycles", 13);
    page.rule();
    page.paragraph(cycles.summary, 8);
    for (const std::string& note : cycles.notes)
        page.paragraph(note, 7);
    page.skip(2);
    constexpr double kGap = 8;
    // Three plots and the two gaps between them fill the width, so the row has room for three
    // plots.
    const QSizeF plotSize((page.width() - 2 * kGap) / 3, kCycleChartHeight);
    for (std::size_t i = 0; i < cycles.plots.size(); ++i) {
        CyclePlotChart plot;
        plot.setAttribute(Qt::WA_DontShowOnScreen);
        plot.resize(widgetPixels(plotSize, kCycleChartScale));
        plot.show();
        plot.showPlot(cycles.plots[i]);
        page.widget(plot, static_cast<double>(i) * (plotSize.width() + kGap), kCycleChartScale);
    }
    // The plots stand side by side at one height, so the page moves on once, after the last of
    // them.
    page.skip(plotSize.height() + 8);

    const std::array<double, kCycleColumns> widths = cycleColumnWidths(page, cycles);
    // A room of 75 less the heading row of 20 holds 5 rows of 10. Too little room gives 0 before
    // the cast, which a negative number must not reach.
    const auto fits = [](double room) {
        return room <= kCycleHeadingRow ? 0 : static_cast<std::size_t>((room - kCycleHeadingRow) / kCycleRow);
    };
    // The first page offers only what the charts left, the later ones the full height below the
    // margin.
    const std::vector<PageRows> pages =
        pageRows(cycles.rows.size(), fits(page.bottom() - page.y()), fits(page.bottom() - kMargin));
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0)
            page.newPage();
        // When no row fits below the charts, the headings are left out there too and the table
        // begins on the next page. A table without rows still gets its headings.
        if (pages[p].count == 0 && !cycles.rows.empty())
            continue;
        drawCycleHeadings(page, cycles, widths);
        for (std::size_t r = pages[p].first; r < pages[p].first + pages[p].count; ++r)
            page.row(cycles.rows[r].cells, widths, kCycleFont, false, 2, kCycleRow, !cycles.rows[r].resolved);
    }
}

} // namespace

void drawPdfReport(QPagedPaintDevice& device, const ReportText& text, const ChartContent& chart, bool legend) {
    // The page size has to be set before painting begins, as it would come too late for a page
    // already started.
    useA4(device);
    ReportPainter page(device, text.heading);
    drawFirstPage(page, text, chart, legend);
    if (text.cycles)
        drawCyclePages(page, *text.cycles);
    page.finish();
}

void writePdfReport(const ReportText& text, const ChartContent& chart, bool legend, const std::string& path) {
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the writer before the buffer is closed, so the bytes are complete
        // when they are used.
        QPdfWriter pdf(&buffer);
        signPdf(pdf, text.heading);
        drawPdfReport(pdf, text, chart, legend);
    }
    buffer.close();
    // The path is first touched here: if drawing throws, a report already there stays as it was.
    writeWholeFile(path, std::string_view(encoded.constData(), static_cast<std::size_t>(encoded.size())));
}

} // namespace quarvex
