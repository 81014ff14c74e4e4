#include "export/results_report.h"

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
    std::vector<std::string> lines = {
        "Report Time:," + reportTime,
        "Source Data:," + sourcePath,
        "",
        "PeakLoad:," + g(s.MaxLoad),
        "PeakDisp:, " + g(s.MaxLoadDisp),
        "MaxDisp:, " + g(s.MaxDisp),
        "",
        "Ultimate Displacement:",
        "Load Reduction factor:, " + g(s.LoadReductionFactor),
        s.UltimateFound ? "Ultimate Disp is found?, YES" : "Ultimate Disp is found?, NO",
        "Ultimate Disp:, " + g(s.UltimateDisp),
        "",
        "Initial Stiffness:",
        "Load Factor for Secant:, " + g(s.SecantLoadFactor),
        s.StiffnessValid ? "Initial Stifness:," + g(s.SecantStiffness) : "Initial Stifness:,--",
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
            lines.insert(lines.end(), {"YieldLoad:,--", "YieldDisp:,--"});
            continue;
        }
        lines.insert(lines.end(), {"YieldLoad:," + g(result.yieldLoad), "YieldDisp:," + g(result.yieldDisp),
                                   "Ductility:," + g(result.ductility)});
    }
    return lines;
}

} // namespace quarvex
