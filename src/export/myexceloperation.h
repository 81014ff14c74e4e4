#pragma once

#include "excel/automation_registry.h"
#include "excel/variant.h"
#include "export/excel_export_options.h"
#include "platform/message_box_sink.h"

namespace quarvex {

// Empties the application reference and sets every option to its default; the marker colour mode is
// left as it is.
void SetDefaultExportOptions(ExcelExportOptions& options);

inline constexpr const char* kExcelMissingText = "创建Excel文件出错, 请确认本机是否安装了MS-EXCEL.";
inline constexpr const char* kExcelMissingCaption = "错误";

// Starts a new spreadsheet application into `application`, replacing what it held, and returns a copy.
// When the start fails in any way, shows the box that the spreadsheet program seems missing and leaves
// `application` empty.
Variant CreateExcelApplication(Variant& application, const AutomationRegistry& registry, MessageBoxSink& messages);

// Makes the application visible to the user.
void ShowExcelApplication(const Variant& application);

} // namespace quarvex
