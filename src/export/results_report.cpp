#include "export/results_report.h"

#include "platform/csv_text.h"

#include <array>

namespace quarvex {

namespace {

// The yield-point blocks in the report's order, each with its heading and, for R. Park, its factor line.
struct MethodBlock {
    const char* heading;
    MethodResult ResultsRecord::*result;
    double ResultsRecord::*factor;
};

constexpr std::array<MethodBlock, 4> kMethodBlocks = {{
    {"Method-1:,Geometric Graphic Method", &ResultsRecord::geometric, nullptr},
    {"Method-2:,Energy Equivalence Principle Method", &ResultsRecord::energy, nullptr},
    {"Method-3:,R.Park Method", &ResultsRecord::park, &ResultsRecord::ParkLoadFactor},
    {"Mean Value:", &ResultsRecord::mean, nullptr},
}};

} // namespace

std::vector<std::string> BuildResultsReport(const ResultsRecord& s, const std::string& sourcePath,
                                            const std::string& reportTime, const NumberFormat& format) {
    const auto g = [&](double value) { return FormatGeneral(value, format); };
    // A value not computed for the current curve is written empty: no earlier curve's figure, and no
    // zero before any import, passes for a result.
    const auto known = [&](bool computed, double value) { return computed ? g(value) : std::string(); };
    std::vector<std::string> lines = {
        "Report Time:," + reportTime,
        // A comma or line break of a file name would otherwise start cells and rows of its own.
        "Source Data:," + csvField(sourcePath),
        "",
        "PeakLoad:," + known(s.peakComputed, s.MaxLoad),
        "PeakDisp:, " + known(s.peakComputed, s.MaxLoadDisp),
        "MaxDisp:, " + known(s.peakComputed, s.MaxDisp),
        "",
        "Ultimate Displacement:",
        "Load Reduction factor:, " + g(s.LoadReductionFactor),
        std::string("Ultimate Disp is found?, ") + (!s.ultimateComputed ? ""
                                                    : s.UltimateFound   ? "YES"
                                                                        : "NO"),
        "Ultimate Disp:, " + known(s.ultimateComputed, s.UltimateDisp),
        "",
        "Initial Stiffness:",
        "Load Factor for Secant:, " + g(s.SecantLoadFactor),
        "Initial Stifness:," + (!s.stiffnessComputed ? std::string()
                                : s.StiffnessValid   ? g(s.SecantStiffness)
                                                     : "--"),
        "",
        "YieldlingPoint:",
    };
    for (const MethodBlock& block : kMethodBlocks) {
        const MethodResult& result = s.*block.result;
        if (block.result != kMethodBlocks.front().result)
            lines.emplace_back();
        lines.emplace_back(block.heading);
        if (block.factor != nullptr)
            lines.push_back("Yielding Load Factor:," + g(s.*block.factor));
        // Without an initial stiffness the geometric method did not run: its two values are unavailable
        // and it has no ductility line.
        if (block.result == &ResultsRecord::geometric && !s.StiffnessValid) {
            const std::string unavailable = s.stiffnessComputed ? "--" : "";
            lines.insert(lines.end(), {"YieldLoad:," + unavailable, "YieldDisp:," + unavailable});
            continue;
        }
        lines.insert(lines.end(), {"YieldLoad:," + known(result.yieldComputed, result.yieldLoad),
                                   "YieldDisp:," + known(result.yieldComputed, result.yieldDisp),
                                   "Ductility:," + known(result.ductilityComputed, result.ductility)});
    }
    return lines;
}

} // namespace quarvex
