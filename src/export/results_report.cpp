#include "export/results_report.h"

namespace quarvex {

std::vector<std::string> BuildResultsReport(const MainWindowState& s, const std::string& reportTime,
                                            const NumberFormat& format) {
    const auto g = [&](double value) { return FormatGeneral(value, format); };
    std::vector<std::string> lines = {
        "Report Time:," + reportTime,
        "Source Data:," + s.DataFilePath,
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
        "Method-1:,Geometric Graphic Method",
    };
    if (s.StiffnessValid) {
        lines.insert(lines.end(), {"YieldLoad:," + g(s.GeoYieldLoad), "YieldDisp:," + g(s.GeoYieldDisp),
                                   "Ductility:," + g(s.GeoDuctility)});
    } else {
        lines.insert(lines.end(), {"YieldLoad:,--", "YieldDisp:,--"});
    }
    lines.insert(lines.end(), {
                                  "",
                                  "Method-2:,Energy Equivalence Principle Method",
                                  "YieldLoad:," + g(s.EnergyYieldLoad),
                                  "YieldDisp:," + g(s.EnergyYieldDisp),
                                  "Ductility:," + g(s.EnergyDuctility),
                                  "",
                                  "Method-3:,R.Park Method",
                                  "Yielding Load Factor:," + g(s.ParkLoadFactor),
                                  "YieldLoad:," + g(s.ParkYieldLoad),
                                  "YieldDisp:," + g(s.ParkYieldDisp),
                                  "Ductility:," + g(s.ParkDuctility),
                                  "",
                                  "Mean Value:",
                                  "YieldLoad:," + g(s.MeanYieldLoad),
                                  "YieldDisp:," + g(s.MeanYieldDisp),
                                  "Ductility:," + g(s.MeanDuctility),
                              });
    return lines;
}

} // namespace quarvex
