#pragma once

#include "export/excel_export_options.h"
#include "workbench/workbench.h"

#include <cstdint>
#include <string>
#include <vector>

// The ranges the options lie in. The command line refuses a value outside them; settings a former run
// left (or a hand edited) fall back to their defaults with a note. One set, so that the two agree.
namespace quarvex {

struct WholeRange {
    std::int64_t least;
    std::int64_t most;
    constexpr bool holds(std::int64_t value) const { return value >= least && value <= most; }
};

inline constexpr WholeRange kHeaderLineRange{0, 999'999'999};
inline constexpr WholeRange kColumnRange{1, 999'999'999}; // fields numbered from 1
// A raster beyond this side would not fit in memory.
inline constexpr WholeRange kPictureSideRange{1, 16384};
// The workbook's chart, in points: beyond this it would be anchored past the sheet's last column.
inline constexpr WholeRange kChartSideRange{1, 16384};
inline constexpr WholeRange kFontSizeRange{1, 409};
inline constexpr WholeRange kMarkerSizeRange{2, 72};
inline constexpr WholeRange kColorModeRange{kColorModeAuto, kColorModeSameAsPlotPanel};
// A line's weight in points.
inline constexpr double kHeaviestLine = 1584.0;

// A percentage such as the loading phases take: a finite number of 0 or more.
bool isPercentage(double value);

// The import's values, each outside its range replaced by its default, with a note naming it.
RecordImport withinRanges(RecordImport import, std::vector<std::string>& notes);
// The same for the export options, the defaults of SetDefaultExportOptions.
ExcelExportOptions withinRanges(ExcelExportOptions options, std::vector<std::string>& notes);

} // namespace quarvex
