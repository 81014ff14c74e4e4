/*
 * Sets up an export record with its starting values, starts the spreadsheet program through the
 * automation registry and shows its window. A failure to create the program ends in a message box
 * and an empty Variant rather than an exception, so a result has to be tested before it goes to
 * ShowExcelApplication, which reads a property from it.
 */
#include "export/myexceloperation.h"

#include "excel/spreadsheet_server.h"

namespace quarvex {

void SetDefaultExportOptions(ExcelExportOptions& options) {
    options.ExcelApp.clear();
    options.ChartWidth = 300;
    options.ChartHeight = 450;
    options.ShowLegend = true;
    options.LegendInLayout = false;
    options.ShowGraphTitle = false;
    options.GraphTitle = "Graph Title";
    options.ShowAxisLine = true;
    // Both axis positions are texts, unlike the numeric sizes around them.
    options.XAxisPosition = "-10000";
    options.YAxisPosition = "-10000";
    options.ShowAxisTitle = true;
    options.XAxisTitle = "X Axis";
    options.YAxisTitle = "Y Axis";
    options.TickLabelFontSize = 10;
    options.AxisTitleFontSize = 10;
    options.LegendFontSize = 10;
    options.ShowPlotAreaLine = true;
    options.LineWeight = 0.5F;
    options.LineColorMode = kColorModeAuto;
    options.ShowMarker = true;
    options.MarkerSize = 4;
    options.MarkerStyle = 8;
    options.CombinedOutput = 0;
}

Variant CreateExcelApplication(Variant& application, const AutomationRegistry& registry, MessageBoxSink& messages) {
    try {
        application = registry.create(kSpreadsheetProgramId);
    } catch (...) {
        // Whatever went wrong, the user is told the same: the spreadsheet program seems missing.
        application.clear();
        messages.showMessageBox(kExcelMissingText, kExcelMissingCaption, kMessageBoxOk | kMessageBoxIconInformation);
    }
    // The copy is taken after the handler has run, so a failed start returns an empty Variant too.
    return application;
}

void ShowExcelApplication(const Variant& application) {
    application.get("Application").put("Visible", true);
}

} // namespace quarvex
