#pragma once

#include "analysis/fault_cause.h"

#include <string>

namespace quarvex {

// The note that follows a floating-point fault's message when a typical cause explains it: one line that
// starts "Note: ", names the cause and the method, and points to the published definitions, which do not
// stop where the three methods do.
std::string floatingFaultNote(FaultCause cause, YieldMethod method);

} // namespace quarvex
