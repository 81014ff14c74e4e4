#pragma once

#include "graph/chart_content.h"
#include "workbench/pdf_report_text.h"

#include <string>

class QPagedPaintDevice;

namespace quarvex {

// Writes the report as an A4 PDF of vector text and charts. Page 1: the title block, the chart as
// the window draws it (over the record in grey, with its legend when asked), the main results and the published
// definitions; for a record, page 2: the cycles' summary, their three charts and their table, which runs
// on over further pages beneath its headings repeated. Needs the toolkit running. Throws FileError naming
// the file and the system's reason when it cannot be written.
void writePdfReport(const ReportText& text, const ChartContent& chart, bool legend, const std::string& path);

// Draws the same report onto the device's pages, set to A4 without margins; the device must work at 72 dots
// per inch, so that its lengths are points. Throws Exception when the device cannot be drawn on.
void drawPdfReport(QPagedPaintDevice& device, const ReportText& text, const ChartContent& chart, bool legend);

} // namespace quarvex
