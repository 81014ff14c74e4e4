#pragma once

#include "workbench/recording_view.h"
#include "workbench/workbench.h"

#include <string>
#include <vector>

namespace quarvex {

// One file's run through import and Calculate.
struct FileRun {
    std::string path;
    std::size_t lines = 0;
    bool calculated = false;
};

// The JSON object of one file: the window's state, its edits and series, the report, the record read
// and the five published yield definitions.
std::string jsonLine(const FileRun& run, const Workbench& bench, const std::vector<ViewEvent>& events,
                     const std::vector<std::string>& report);

} // namespace quarvex
