#pragma once

#include "workbench/test_series.h"

#include <span>
#include <string>

namespace quarvex {

// The JSON object of a series (see docs/json.md): its specimens with their results, the statistics per
// quantity and the mean envelopes.
std::string seriesJson(std::span<const Specimen> specimens, std::span<const SpecimenResult> results,
                       const SeriesStatistics& statistics);

} // namespace quarvex
