/*
 * Prepares a PDF writer for ReportPainter, whose constructor reads the page's width and height
 * once, so both functions must run before the painter is made.
 */
#include "graph/report_painter.h"

#include "platform/version.h"

#include <QPageSize>

namespace quarvex {

void useA4(QPagedPaintDevice& device) {
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageMargins(QMarginsF());
}

void signPdf(QPdfWriter& pdf, const std::string& title) {
    pdf.setResolution(kResolution);
    pdf.setTitle(qs(title));
    pdf.setCreator(QStringLiteral("Quarvex ") + QString::fromLatin1(version::kVersion));
}

} // namespace quarvex
