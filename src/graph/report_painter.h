#pragma once

#include "graph/picture_file.h"
#include "graph/qt_text.h"
#include "platform/errors.h"
#include "workbench/pdf_report_text.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <numeric>
#include <span>
#include <string>
#include <utility>

namespace quarvex {

// The pages of the program's A4 reports: text, tables and widgets placed top to bottom, each page with
// its footer. Needs the toolkit running.

// Lengths are in points: the writer works at 72 dots per inch.
inline constexpr int kResolution = 72;
inline constexpr double kMargin = 42.0;
// A widget's pixel drawn as three quarters of a point keeps its fonts at the size they have on screen.
inline constexpr double kWidgetScale = 0.75;
// Notes and rows set apart: grey, still readable on paper.
inline const QColor kGreyText(90, 90, 90);

// Without ligatures, so that a search of the document for "Stiffness" or "definitions" finds them.
inline QFont reportFont(double points, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

inline QFont digitsFont(double points) {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPointSizeF(points);
    return font;
}

inline QSize widgetPixels(QSizeF points, double scale = kWidgetScale) {
    return QSize(static_cast<int>(points.width() / scale), static_cast<int>(points.height() / scale));
}

// Places the report's parts one beneath the other, in points from the page's top left corner.
class ReportPainter {
public:
    ReportPainter(QPagedPaintDevice& pdf, std::string footer)
        : pdf_(pdf), footer_(std::move(footer)), width_(pdf.width() - 2 * kMargin), bottom_(pdf.height() - kMargin) {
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
    // A greyed row is one the table sets apart, as the window greys it.
    void row(std::span<const std::string> cells, std::span<const double> widths, double points, bool bold,
             std::size_t leftCells, double minimumHeight, bool greyed = false) {
        painter_.setFont(reportFont(points, bold));
        double height = minimumHeight;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const QRectF cell(0, 0, widths[i] - 4, 1000);
            height = std::max(height, painter_.boundingRect(cell, Qt::TextWordWrap, qs(cells[i])).height() + 2);
        }
        double x = kMargin;
        painter_.setPen(greyed ? kGreyText : QColor(Qt::black));
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const Qt::Alignment align = (i < leftCells ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
            painter_.drawText(QRectF(x + 2, y_, widths[i] - 4, height), align | Qt::TextWordWrap, qs(cells[i]));
            x += widths[i];
        }
        painter_.setPen(Qt::black);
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
        painter_.setPen(kGreyText);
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
        painter_.drawText(foot, Qt::AlignLeft | Qt::AlignVCenter, qs(footer_));
        painter_.drawText(foot, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Page %1").arg(page_));
        painter_.setPen(Qt::black);
    }

    QPagedPaintDevice& pdf_;
    std::string footer_;
    QPainter painter_;
    int page_ = 1;
    double width_;
    double bottom_;
    double y_ = kMargin;
};

// A4 without margins of the device's own: the painter keeps its own.
void useA4(QPagedPaintDevice& device);

// The writer at 72 dots per inch, titled and signed by the program.
void signPdf(QPdfWriter& pdf, const std::string& title);

} // namespace quarvex
