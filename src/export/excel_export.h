#pragma once

#include "analysis/series_roles.h"
#include "excel/automation_registry.h"
#include "excel/variant.h"
#include "export/excel_export_options.h"
#include "platform/errors.h"
#include "platform/message_box_sink.h"
#include "platform/number_text.h"

#include <cstdint>
#include <string>

namespace quarvex {

// Cells are written with 16-bit row numbers and row 1 holds the headers, so a table has room for this
// many points: per series in single output, in all in combined output.
inline constexpr std::size_t kWorkbookPointLimit = 32766;

// The series do not fit the workbook's table; nothing was exported.
class WorkbookPointLimitError : public Exception {
public:
    using Exception::Exception;
};

// Where the export finds the spreadsheet program, where its message boxes go, and how numbers are
// written into cells.
struct ExcelExportEnvironment {
    const AutomationRegistry& registry;
    MessageBoxSink& messages;
    NumberFormat numberFormat;
};

// Throws WorkbookPointLimitError naming the series, or the total in combined output, that has more
// points than the table takes; in combined output also when an empty last series would put its title
// in a row beyond the table.
void checkWorkbookPointLimit(const SeriesSet& series, bool combinedOutput);

// Starts a new spreadsheet application into options.ExcelApp, shows it, writes the nine series into
// "Sheet1" of a new workbook and builds the formatted scatter chart over them. When the application
// cannot be started the box of CreateExcelApplication is all that happens. Nothing of the spreadsheet
// program's failures is caught: the export ends at the failing call and the application keeps what was
// done; either way the application is told at the end that its client has finished, which shows the
// workbook to the user. Throws WorkbookPointLimitError before anything is started when the series do
// not fit, and the conversion or floating-point error of an axis position that is no number or does not
// fit a 32-bit integer.
void ExportToExcel(const SeriesSet& series, ExcelExportOptions& options, const ExcelExportEnvironment& environment);

// Colours, markers and line weight of one spreadsheet series, from the options and the packed colour
// (red in the lowest byte) of the chart series it shows.
void FormatExcelSeries(const Variant& series, std::uint32_t colour, const ExcelExportOptions& options);

// The export with default options into our own spreadsheet server, written to `path` as an .xlsx file
// instead of being shown. Throws FileError when the file cannot be written, and as ExportToExcel.
void ExportToExcelFile(const SeriesSet& series, const NumberFormat& format, const std::string& path,
                       MessageBoxSink& messages);

} // namespace quarvex
