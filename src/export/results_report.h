#pragma once

#include "analysis/results_record.h"
#include "platform/number_text.h"

#include <string>
#include <vector>

namespace quarvex {

// The lines of the results report for the curve read from sourcePath; every number in the general form.
std::vector<std::string> BuildResultsReport(const ResultsRecord& results, const std::string& sourcePath,
                                            const std::string& reportTime, const NumberFormat& format);

} // namespace quarvex
