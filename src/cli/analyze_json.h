#pragma once

#include "workbench/file_analysis.h"
#include "workbench/recording_view.h"
#include "workbench/workbench.h"

#include <string>
#include <vector>

namespace quarvex {

// The JSON object of one file: the window's state, its edits and series, the report, the record read
// and the five published yield definitions.
std::string jsonLine(const FileRun& run, const Workbench& bench, const std::vector<ViewEvent>& events,
                     const std::vector<std::string>& report);

} // namespace quarvex
