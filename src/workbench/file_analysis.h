#pragma once

#include "workbench/workbench.h"

#include <optional>
#include <string>

namespace quarvex {

// The factor texts, read exactly as if typed into the window's edits; none keeps the window's text.
struct AnalysisFactors {
    std::optional<std::string> reduction;
    std::optional<std::string> secant;
    std::optional<std::string> park;
    friend bool operator==(const AnalysisFactors&, const AnalysisFactors&) = default;
};

// What analysing one file gave.
struct FileRun {
    std::string path;
    std::size_t lines = 0; // the lines (or record points) read; 0 when the file could not be read
    bool calculated = false;
    // The columns its header names elsewhere than fields 1 and 2, when those were read (see
    // Workbench::namedColumns).
    std::optional<NamedColumns> namedColumns;
    // A failure that is none of the program's own (memory exhausted, say), which ended the file.
    std::optional<std::string> failure;
};

// One file as the command line analyses it: the factors typed into the workbench's edits, the file
// imported (as a test record when the record options are given, else as importWithNamedColumns imports
// it) and Calculate run. A failure that is none of the program's own is shown through the view and kept,
// so that a batch goes on past it.
FileRun analyseFile(Workbench& bench, WorkbenchView& view, const std::string& path,
                    const std::optional<RecordImport>& record, const AnalysisFactors& factors);

} // namespace quarvex
