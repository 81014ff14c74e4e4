/*
 * Makes application objects of the spreadsheet server, directly or through a factory in the
 * registry, and reads the newest workbook back out of one, which saving then passes on to the
 * writer.
 */
#include "excel/spreadsheet_server.h"

#include "excel/server_objects.h"
#include "excel/xlsx_writer.h"

namespace quarvex {

std::shared_ptr<AutomationObject> createSpreadsheetApplication(SpreadsheetServerSettings settings) {
    return std::make_shared<excel::ApplicationObject>(std::move(settings));
}

void registerSpreadsheetServer(AutomationRegistry& registry, SpreadsheetServerSettings settings) {
    // The factory keeps the settings and hands each new application a copy, so it can run more
    // than once.
    registry.registerServer(std::string(kSpreadsheetProgramId),
                            [settings = std::move(settings)] { return createSpreadsheetApplication(settings); });
}

const excel::Workbook& latestWorkbook(const Variant& application) {
    // A value that is no object and an object of another class both leave server null, so one
    // check covers them.
    const auto* object = application.as<std::shared_ptr<AutomationObject>>();
    const auto* server = object != nullptr ? dynamic_cast<const excel::ApplicationObject*>(object->get()) : nullptr;
    if (server == nullptr)
        throw Exception("The reference holds no application of the spreadsheet server");
    if (server->state().workbooks.empty())
        throw Exception("The spreadsheet application has no workbook");
    // The reference does not keep the workbook alive.
    return *server->state().workbooks.back();
}

void saveLatestWorkbook(const Variant& application, const std::string& path) {
    excel::writeWorkbookFile(latestWorkbook(application), path);
}

} // namespace quarvex
