#pragma once

#include "platform/number_text.h"
#include "workbench/main_window_state.h"

#include <string>
#include <vector>

namespace quarvex {

// The lines of the results report for the given state; every number in the general form.
std::vector<std::string> BuildResultsReport(const MainWindowState& state, const std::string& reportTime,
                                            const NumberFormat& format);

} // namespace quarvex
