#pragma once

#include "analysis/results_record.h"
#include "export/excel_export_options.h"

#include <cstdint>
#include <string>

namespace quarvex {

// Which method's construction the chart shows; None until the user first chooses.
enum class ShownMethod : std::int32_t { None = 0, Geometric = 1, Park = 2, Energy = 3, All = 4 };

// The main window's own fields: the results record with their values after construction, the method
// shown, the remembered file and the workbook export's options.
struct MainWindowState : ResultsRecord {
    quarvex::ShownMethod ShownMethod = ShownMethod::None;
    std::string DataFileStem;
    std::string DataFilePath;
    ExcelExportOptions ExcelOptions;
};

} // namespace quarvex
