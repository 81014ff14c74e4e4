#pragma once

#include "cli/analyze_options.h"
#include "platform/number_text.h"
#include "workbench/series_workbench.h"

#include <functional>

#include <ostream>
#include <string>

namespace quarvex {

// Writes the series report as a PDF; throws Exception when the file cannot be written.
using SeriesPdfWriter = std::function<void(const SeriesWorkbench& series, const std::string& path)>;

// Analyses the series' specimens, takes their statistics and writes the outputs the options ask for.
// Returns the exit status: 0 when every specimen was analysed and every output written, 2 when an output
// would overwrite a file the series reads or another output (nothing is then written), 1 otherwise.
int runSeries(const SeriesOptions& options, const NumberFormat& format, std::ostream& out, std::ostream& err,
              const SeriesPdfWriter& writePdf = {});

} // namespace quarvex
