#include "export/report_file.h"
#include "export/results_report.h"
#include "fuzz_support.h"
#include "platform/errors.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

using quarvex::fuzzing::require;

namespace {

// Any double, NaN and infinities included.
double anyDouble(FuzzedDataProvider& input) {
    return input.ConsumeBool() ? input.ConsumeFloatingPoint<double>()
                               : std::bit_cast<double>(input.ConsumeIntegral<std::uint64_t>());
}

quarvex::MethodResult anyMethod(FuzzedDataProvider& input) {
    quarvex::MethodResult method;
    method.yieldLoad = anyDouble(input);
    method.yieldDisp = anyDouble(input);
    method.ductility = anyDouble(input);
    method.yieldComputed = input.ConsumeBool();
    method.ductilityComputed = input.ConsumeBool();
    return method;
}

quarvex::ResultsRecord anyResults(FuzzedDataProvider& input) {
    quarvex::ResultsRecord r;
    r.MaxLoad = anyDouble(input);
    r.MaxLoadDisp = anyDouble(input);
    r.MaxLoadIndex = input.ConsumeIntegral<std::int32_t>();
    r.MaxDisp = anyDouble(input);
    r.MaxDispIndex = anyDouble(input);
    r.ParkLoadFactor = anyDouble(input);
    r.geometric = anyMethod(input);
    r.park = anyMethod(input);
    r.energy = anyMethod(input);
    r.mean = anyMethod(input);
    r.LoadReductionFactor = anyDouble(input);
    r.UltimateDisp = anyDouble(input);
    r.UltimateFound = input.ConsumeBool();
    r.SecantLoadFactor = anyDouble(input);
    r.SecantStiffness = anyDouble(input);
    r.StiffnessValid = input.ConsumeBool();
    r.peakComputed = input.ConsumeBool();
    r.ultimateComputed = input.ConsumeBool();
    r.stiffnessComputed = input.ConsumeBool();
    return r;
}

// A value as the report writes it reads back within its fifteen digits.
void checkGeneralForm(double value, const quarvex::NumberFormat& format) {
    const std::string text = quarvex::FormatGeneral(value, format);
    if (!std::isfinite(value)) {
        require(text == "NAN" || text == "INF" || text == "-INF", "a value that is no number is named");
        return;
    }
    const std::optional<double> back = quarvex::tryStrToFloat(text, format);
    // Fifteen digits of the largest doubles round up past the largest double.
    require(back.has_value() || std::fabs(value) > 1.797693134862315e308, "a value's general form reads as a number");
    // Subnormal values hold fewer digits than the text: there, the text is within one of their steps.
    if (back)
        require(std::fabs(*back - value) <= 1e-14 * std::fabs(value) + 5e-324,
                "a value's general form keeps 15 digits");
}

} // namespace

// A results record, a source path, a time text and a separator from the bytes: the report is built and
// written to a file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    static const quarvex::NumberFormat kFormats[] = {{"."}, {","}, {"\xD9\xAB"}};
    const quarvex::NumberFormat& format = kFormats[input.ConsumeIntegralInRange(0, 2)];
    const quarvex::ResultsRecord results = anyResults(input);
    const std::string sourcePath = input.ConsumeRandomLengthString(256);
    const std::string reportTime = input.ConsumeRandomLengthString(64);

    const std::vector<std::string> lines = quarvex::BuildResultsReport(results, sourcePath, reportTime, format);
    require(lines.size() == (results.StiffnessValid ? 37u : 36u), "the report has its fixed lines");
    for (const double value :
         {results.MaxLoad, results.UltimateDisp, results.geometric.yieldLoad, results.mean.ductility})
        checkGeneralForm(value, format);

    try {
        quarvex::writeReportFile(quarvex::fuzzing::processFolder().file("report.csv"), lines);
    } catch (const quarvex::Exception&) {
        // A text that the narrow encoding cannot hold is reported; anything else would be a fault.
    }
    return 0;
}
