#pragma once

#include "workbench/series_file.h"
#include "workbench/series_shown_table.h"

#include <span>
#include <string>

namespace quarvex {

// Writes the series report as an A4 PDF, like the test report: the list of specimens (file, size,
// SHA-256, how it was read), the chart of their envelopes with the mean, the statistics of the main
// quantities and the per-specimen table, per direction. Needs the toolkit running. Throws FileError when
// the file cannot be written.
void writeSeriesPdf(std::span<const Specimen> specimens, std::span<const SpecimenResult> results,
                    const SeriesStatistics& statistics, const NumberFormat& format, const std::string& path);

} // namespace quarvex
