#pragma once

#include "cli/analyze_options.h"
#include "platform/number_text.h"

#include <functional>
#include <ostream>
#include <string>

namespace quarvex {

class Workbench;

// Draws the workbench's chart into a picture file; throws Exception when the file cannot be written.
using PictureSaver = std::function<void(const Workbench&, const std::string& path)>;
// Writes the workbench's PDF report; throws Exception when the file cannot be written.
using PdfReportWriter = std::function<void(const Workbench&, const std::string& path)>;

// Runs Import, Calculate and the requested exports for each file, printing as the options say.
// Returns the exit status: 0 when every Calculate ran to its end, 1 otherwise, 2 when the outputs would
// overwrite an input or each other (see findOutputClash), which is told before any file is read.
int runAnalyze(const AnalyzeOptions& options, const NumberFormat& format, const PictureSaver& savePicture,
               std::ostream& out, std::ostream& err, const PdfReportWriter& writePdfReport = {});

} // namespace quarvex
