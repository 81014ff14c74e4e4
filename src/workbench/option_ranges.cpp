/*
 * Replaces option values that lie outside their ranges and says so in a note. Both withinRanges
 * overloads take the options by value and return the corrected copy, so the caller's own object
 * changes only if the result is assigned to it. Notes are appended in the order of the checks and
 * earlier entries stay, so one list can serve both calls.
 */
#include "workbench/option_ranges.h"

#include "export/myexceloperation.h"
#include "platform/grouped_number.h"
#include "platform/number_text.h"

#include <cmath>

namespace quarvex {

namespace {

std::string rangeText(const WholeRange& range) {
    return withThousandsSeparators(range.least) + " to " + withThousandsSeparators(range.most);
}

std::string note(const char* name, const std::string& value, const std::string& range, const std::string& used) {
    return "The remembered " + std::string(name) + " " + value + " is out of range (" + range + "): " + used +
           " is used instead";
}

// The value is widened to 64 bits for the test. The note is written before the assignment because
// it quotes the rejected value: a font size of 500 is reported as 500 with the range 1 to 409.
template <typename Whole>
void checkWhole(Whole& value, Whole fallback, const WholeRange& range, const char* name,
                std::vector<std::string>& notes) {
    if (range.holds(static_cast<std::int64_t>(value)))
        return;
    notes.push_back(note(name, std::to_string(value), rangeText(range), std::to_string(fallback)));
    value = fallback;
}

void checkPercentage(double& value, double fallback, const char* name, std::vector<std::string>& notes) {
    if (isPercentage(value))
        return;
    notes.push_back(
        note(name, FormatGeneral(value, NumberFormat{"."}), "0 or more", FormatGeneral(fallback, NumberFormat{"."})));
    value = fallback;
}

} // namespace

bool isPercentage(double value) {
    // NaN already fails the comparison; isfinite is there to turn infinity away. There is no upper
    // limit, so 150 passes.
    return std::isfinite(value) && value >= 0.0;
}

RecordImport withinRanges(RecordImport import, std::vector<std::string>& notes) {
    RecordFileLayout& layout = import.layout;
    // Only the upper bound is tested, as a size_t cannot be below 0. The limit is cast and not the
    // count, since a huge count could turn negative in a signed type and pass.
    if (layout.headerLines && *layout.headerLines > static_cast<std::size_t>(kHeaderLineRange.most)) {
        notes.push_back(
            note("number of header lines", std::to_string(*layout.headerLines), rangeText(kHeaderLineRange), "auto"));
        layout.headerLines.reset();
    }
    // One bad column discards the pair: 0,2 becomes auto for both, and the valid 2 is not kept.
    if (layout.columns &&
        (!kColumnRange.holds(layout.columns->displacement) || !kColumnRange.holds(layout.columns->load))) {
        notes.push_back(note("columns",
                             std::to_string(layout.columns->displacement) + "," + std::to_string(layout.columns->load),
                             rangeText(kColumnRange), "auto"));
        layout.columns.reset();
    }
    const PhaseSettings defaults;
    checkPercentage(import.phases.reversalTolerance, defaults.reversalTolerance, "reversal tolerance", notes);
    checkPercentage(import.phases.phaseGrowth, defaults.phaseGrowth, "phase growth", notes);
    return import;
}

ExcelExportOptions withinRanges(ExcelExportOptions options, std::vector<std::string>& notes) {
    ExcelExportOptions defaults;
    SetDefaultExportOptions(defaults);
    const struct {
        std::int32_t ExcelExportOptions::*field;
        WholeRange range;
        const char* name;
    } wholes[] = {
        {&ExcelExportOptions::ChartWidth, kChartSideRange, "chart width"},
        {&ExcelExportOptions::ChartHeight, kChartSideRange, "chart height"},
        {&ExcelExportOptions::TickLabelFontSize, kFontSizeRange, "tick label font size"},
        {&ExcelExportOptions::AxisTitleFontSize, kFontSizeRange, "axis title font size"},
        {&ExcelExportOptions::LegendFontSize, kFontSizeRange, "legend font size"},
        {&ExcelExportOptions::MarkerSize, kMarkerSizeRange, "marker size"},
        {&ExcelExportOptions::LineColorMode, kColorModeRange, "line colour mode"},
        {&ExcelExportOptions::MarkerColorMode, kColorModeRange, "marker colour mode"},
    };
    // The dot binds tighter than .*, so this reads the member that whole.field points to. Another
    // std::int32_t option needs only a row in wholes.
    for (const auto& whole : wholes)
        checkWhole(options.*whole.field, defaults.*whole.field, whole.range, whole.name, notes);
    const double weight = options.LineWeight;
    // NaN is neither below 0 nor above the limit, so it needs the isfinite test. Both ends are
    // allowed: 0 and 1584 stay.
    if (!std::isfinite(weight) || weight < 0.0 || weight > kHeaviestLine) {
        notes.push_back(note("line weight", FormatGeneral(weight, NumberFormat{"."}),
                             "0 to " + FormatGeneral(kHeaviestLine, NumberFormat{"."}),
                             FormatGeneral(static_cast<double>(defaults.LineWeight), NumberFormat{"."})));
        options.LineWeight = defaults.LineWeight;
    }
    return options;
}

} // namespace quarvex
