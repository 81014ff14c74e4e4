#pragma once

#include "graph/chart_content.h"
#include "workbench/pdf_report_text.h"

#include <string>

namespace quarvex {

// Writes the report as an A4 PDF of vector text and charts. Page 1: the title block, the chart as
// the window draws it (with its legend, over the record in grey), the main results and the published
// definitions; for a record, page 2: the cycles' summary, their three charts and their table, which runs
// on over further pages beneath its headings repeated. Needs the toolkit running. Throws FileError naming
// the file and the system's reason when it cannot be written.
void writePdfReport(const ReportText& text, const ChartContent& chart, const std::string& path);

} // namespace quarvex
