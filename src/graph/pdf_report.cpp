#include "graph/pdf_report.h"

#include "graph/curve_chart.h"
#include "graph/cycle_plot_chart.h"
#include "graph/picture_file.h"
#include "graph/qt_text.h"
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

// Lengths are in points: the writer works at 72 dots per inch.
constexpr int kResolution = 72;
constexpr double kMargin = 42.0;
// A widget's pixel drawn as three quarters of a point keeps its fonts at the size they have on screen.
constexpr double kWidgetScale = 0.75;

// Without ligatures, so that a search of the document for "Stiffness" or "definitions" finds them.
QFont reportFont(double points, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QFont digitsFont(double points) {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPointSizeF(points);
    return font;
}

QSize widgetPixels(QSizeF points, double scale = kWidgetScale) {
    return QSize(static_cast<int>(points.width() / scale), static_cast<int>(points.height() / scale));
}

class ReportPainter {
public:
    ReportPainter(QPagedPaintDevice& pdf, const ReportText& text)
        : pdf_(pdf), text_(text), width_(pdf.width() - 2 * kMargin), bottom_(pdf.height() - kMargin) {
        if (!painter_.begin(&pdf))
            throw Exception("Cannot draw the report as PDF");
        startPage();
    }
    ~ReportPainter() {
        if (painter_.isActive())
            painter_.end();
    }
    ReportPainter(const ReportPainter&) = delete;
    ReportPainter& operator=(const ReportPainter&) = delete;

    void finish() {
        if (!painter_.end())
            throw Exception("Cannot draw the report as PDF");
    }

    void newPage() {
        if (!pdf_.newPage())
            throw Exception("Cannot draw the report as PDF");
        ++page_;
        startPage();
    }

    double textWidth(const std::string& text, double points, bool bold) const {
        return QFontMetricsF(reportFont(points, bold), &pdf_).horizontalAdvance(qs(text));
    }

    double y() const { return y_; }
    double width() const { return width_; }
    double bottom() const { return bottom_; }

    void heading(const std::string& text, double points) {
        painter_.setFont(reportFont(points, true));
        const double height = QFontMetricsF(painter_.font(), &pdf_).height();
        painter_.drawText(QRectF(kMargin, y_, width_, height), Qt::AlignLeft | Qt::AlignVCenter, qs(text));
        y_ += height + 3;
    }

    void rule() {
        painter_.setPen(QPen(QColor(160, 160, 160), 0.5));
        painter_.drawLine(QPointF(kMargin, y_), QPointF(kMargin + width_, y_));
        painter_.setPen(Qt::black);
        y_ += 4;
    }

    void skip(double points) { y_ += points; }

    // Label and value in two columns; the digest in a font whose digits line up.
    void lines(std::span<const ReportLine> lines, double labelWidth) {
        constexpr double kLine = 10.5;
        for (const ReportLine& line : lines) {
            painter_.setFont(reportFont(7.5, true));
            painter_.drawText(QRectF(kMargin, y_, labelWidth, kLine), Qt::AlignLeft | Qt::AlignVCenter, qs(line.label));
            painter_.setFont(line.label == "SHA-256" ? digitsFont(7.5) : reportFont(7.5));
            const QRectF value(kMargin + labelWidth, y_, width_ - labelWidth, kLine);
            painter_.drawText(value, Qt::AlignLeft | Qt::AlignVCenter, elided(qs(line.value), value.width()));
            y_ += kLine;
        }
    }

    // A paragraph that wraps within the page's width.
    void paragraph(const std::string& text, double points) {
        painter_.setFont(reportFont(points));
        const QRectF room(kMargin, y_, width_, bottom_ - y_);
        const QRectF used = painter_.boundingRect(room, Qt::TextWordWrap, qs(text));
        painter_.drawText(room, Qt::TextWordWrap, qs(text));
        y_ += used.height() + 2;
    }

    // One row of a table: cells right-aligned but the first `leftCells`; the row grows to hold wrapped text.
    void row(std::span<const std::string> cells, std::span<const double> widths, double points, bool bold,
             std::size_t leftCells, double minimumHeight) {
        painter_.setFont(reportFont(points, bold));
        double height = minimumHeight;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const QRectF cell(0, 0, widths[i] - 4, 1000);
            height = std::max(height, painter_.boundingRect(cell, Qt::TextWordWrap, qs(cells[i])).height() + 2);
        }
        double x = kMargin;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const Qt::Alignment align = (i < leftCells ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
            painter_.drawText(QRectF(x + 2, y_, widths[i] - 4, height), align | Qt::TextWordWrap, qs(cells[i]));
            x += widths[i];
        }
        y_ += height;
    }

    // A cell of the given text spanning from column `from` to the row's end, wrapped, for a note.
    void noteRow(const std::string& name, const std::string& standard, const std::string& note,
                 std::span<const double> widths, double points) {
        painter_.setFont(reportFont(points));
        const double noteX = kMargin + widths[0] + widths[1];
        const double noteWidth = std::accumulate(widths.begin() + 2, widths.end(), 0.0) - 4;
        const QRectF room(noteX + 2, y_, noteWidth, 1000);
        const double height = std::max(11.0, painter_.boundingRect(room, Qt::TextWordWrap, qs(note)).height() + 2);
        painter_.drawText(QRectF(kMargin + 2, y_, widths[0] - 4, height), Qt::AlignLeft | Qt::AlignVCenter, qs(name));
        painter_.drawText(QRectF(kMargin + widths[0] + 2, y_, widths[1] - 4, height), Qt::AlignLeft | Qt::AlignVCenter,
                          qs(standard));
        painter_.setPen(QColor(90, 90, 90));
        painter_.drawText(QRectF(noteX + 2, y_, noteWidth, height), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                          qs(note));
        painter_.setPen(Qt::black);
        y_ += height;
    }

    void widget(QWidget& widget, double x, double scale = kWidgetScale) {
        drawWidget(painter_, widget, QPointF(kMargin + x, y_), scale);
    }

private:
    QString elided(const QString& text, double width) const {
        return QFontMetricsF(painter_.font(), &pdf_).elidedText(text, Qt::ElideMiddle, width);
    }

    void startPage() {
        y_ = kMargin;
        painter_.setFont(reportFont(7));
        painter_.setPen(QColor(110, 110, 110));
        const QRectF foot(kMargin, bottom_ + 8, width_, 12);
        painter_.drawText(foot, Qt::AlignLeft | Qt::AlignVCenter, qs(text_.heading));
        painter_.drawText(foot, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Page %1").arg(page_));
        painter_.setPen(Qt::black);
    }

    QPagedPaintDevice& pdf_;
    const ReportText& text_;
    QPainter painter_;
    int page_ = 1;
    double width_;
    double bottom_;
    double y_ = kMargin;
};

void drawFirstPage(ReportPainter& page, const ReportText& text, const ChartContent& content, bool legend) {
    page.heading(text.heading, 13);
    page.rule();
    page.lines(text.titleBlock, 105);
    page.skip(4);

    const QSizeF chartSize(page.width(), 270);
    CurveChart chart;
    chart.setAttribute(Qt::WA_DontShowOnScreen);
    chart.resize(widgetPixels(chartSize));
    chart.showLegend(legend);
    chart.show();
    chart.showContent(content);
    page.widget(chart, 0);
    page.skip(chartSize.height() + 6);

    page.heading("Results", 9.5);
    page.lines(text.results, 270);
    page.skip(4);
    const double method = page.width() - 3 * 95;
    const std::array<double, 4> methodWidths{method, 95, 95, 95};
    page.row(text.methodHeadings, methodWidths, 7.5, true, 1, 12);
    for (const MethodLine& line : text.methods)
        page.row(line, methodWidths, 7.5, false, 1, 11);
    page.skip(8);

    page.heading("Published yield definitions", 9.5);
    const double value = 68;
    const std::array<double, kYieldTableColumns> widths{page.width() - 90 - 4 * value, 90, value, value, value, value};
    page.row(text.definitionHeadings, widths, 7.5, true, 2, 12);
    for (const YieldTableRow& row : text.definitions) {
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
        for (std::size_t from = 0; from < heading.size();) {
            const std::size_t to = std::min(heading.find(' ', from), heading.size());
            widths[c] = std::max(widths[c], page.textWidth(heading.substr(from, to - from), kCycleFont, true));
            from = to + 1;
        }
        for (const CycleCells& row : cycles.rows)
            widths[c] = std::max(widths[c], page.textWidth(row[c], kCycleFont, false));
        widths[c] += 6;
    }
    const double used = std::accumulate(widths.begin(), widths.end(), 0.0);
    const double share = (page.width() - used) / static_cast<double>(kCycleColumns);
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
    page.skip(2);
    constexpr double kGap = 8;
    const QSizeF plotSize((page.width() - 2 * kGap) / 3, kCycleChartHeight);
    for (std::size_t i = 0; i < cycles.plots.size(); ++i) {
        CyclePlotChart plot;
        plot.setAttribute(Qt::WA_DontShowOnScreen);
        plot.resize(widgetPixels(plotSize, kCycleChartScale));
        plot.show();
        plot.showPlot(cycles.plots[i]);
        page.widget(plot, static_cast<double>(i) * (plotSize.width() + kGap), kCycleChartScale);
    }
    page.skip(plotSize.height() + 8);

    const std::array<double, kCycleColumns> widths = cycleColumnWidths(page, cycles);
    const auto fits = [](double room) {
        return room <= kCycleHeadingRow ? 0 : static_cast<std::size_t>((room - kCycleHeadingRow) / kCycleRow);
    };
    const std::vector<PageRows> pages =
        pageRows(cycles.rows.size(), fits(page.bottom() - page.y()), fits(page.bottom() - kMargin));
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0)
            page.newPage();
        if (pages[p].count == 0 && !cycles.rows.empty())
            continue;
        drawCycleHeadings(page, cycles, widths);
        for (std::size_t r = pages[p].first; r < pages[p].first + pages[p].count; ++r)
            page.row(cycles.rows[r], widths, kCycleFont, false, 2, kCycleRow);
    }
}

} // namespace

void drawPdfReport(QPagedPaintDevice& device, const ReportText& text, const ChartContent& chart, bool legend) {
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageMargins(QMarginsF());
    ReportPainter page(device, text);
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
        QPdfWriter pdf(&buffer);
        pdf.setResolution(kResolution);
        pdf.setTitle(qs(text.heading));
        pdf.setCreator(QStringLiteral("Quarvex ") + QString::fromLatin1(version::kVersion));
        drawPdfReport(pdf, text, chart, legend);
    }
    buffer.close();
    writeWholeFile(path, std::string_view(encoded.constData(), static_cast<std::size_t>(encoded.size())));
}

} // namespace quarvex
