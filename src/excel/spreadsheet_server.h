#pragma once

#include "excel/automation_registry.h"
#include "excel/workbook_model.h"
#include "platform/number_text.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace quarvex {

inline constexpr std::string_view kSpreadsheetProgramId = "Excel.Application";

struct SpreadsheetServerSettings {
    // How a text written into a cell reads as a number: the regional format.
    NumberFormat numberFormat;
    // Where a visible application writes the workbooks it shows, each in a new folder of its own; empty
    // for the system's temporary folder.
    std::string temporaryFolder;
    // Opens a written workbook for the user with the desktop's program for it; without it a visible
    // application shows nothing.
    std::function<void(const std::string& path)> openWithDesktop;
};

// A new application object of our spreadsheet server: workbooks, worksheets and a scatter chart in the
// object model the export uses. When its client finishes and it is visible, it writes each workbook it
// has not shown yet to a new file and opens it with the desktop; a failure to write raises FileError.
std::shared_ptr<AutomationObject> createSpreadsheetApplication(SpreadsheetServerSettings settings);

// Registers the server as "Excel.Application".
void registerSpreadsheetServer(AutomationRegistry& registry, SpreadsheetServerSettings settings);

// The latest workbook of an application made by this server, as built so far. Throws Exception when the
// reference holds no such application or the application has no workbook.
const excel::Workbook& latestWorkbook(const Variant& application);

// Writes the application's latest workbook to the path as an .xlsx file. Throws FileError naming the
// path when it cannot be written, and Exception as latestWorkbook does.
void saveLatestWorkbook(const Variant& application, const std::string& path);

} // namespace quarvex
