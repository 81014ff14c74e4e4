#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quarvex {

// The yield point and ductility one method gave, and which of them were computed for the current curve.
struct MethodResult {
    double yieldLoad = 0.0;
    double yieldDisp = 0.0;
    double ductility = 0.0;
    bool yieldComputed = false;
    bool ductilityComputed = false;
};

// The characteristic points of the curve and the factors they were computed with, as the analysis
// leaves them; the report, the workbook and the command line read this record only.
struct ResultsRecord {
    double MaxLoad = 0.0;
    double MaxLoadDisp = 0.0;
    std::int32_t MaxLoadIndex = -1; // -1: no curve imported
    double MaxDisp = 0.0;
    double MaxDispIndex = -1.0;
    double ParkLoadFactor = 0.75;
    MethodResult geometric;
    MethodResult park;
    MethodResult energy;
    MethodResult mean;
    double LoadReductionFactor = 0.15;
    double UltimateDisp = 0.0;
    bool UltimateFound = false;
    double SecantLoadFactor = 0.1;
    double SecantStiffness = 0.0;
    bool StiffnessValid = true;
    // Which values belong to the current curve: an import clears these, the import and Calculate set
    // them as they compute. The values themselves stay as they were, as the window's fields do.
    bool peakComputed = false;
    bool ultimateComputed = false;
    bool stiffnessComputed = false;
};

// The method results with the prefix of their field names (GeoYieldLoad, ParkDuctility, MeanYieldDisp...).
struct MethodResultField {
    std::string_view prefix;
    MethodResult ResultsRecord::*result;
};

inline constexpr std::array<MethodResultField, 4> kMethodResultFields = {{
    {"Geo", &ResultsRecord::geometric},
    {"Park", &ResultsRecord::park},
    {"Energy", &ResultsRecord::energy},
    {"Mean", &ResultsRecord::mean},
}};

} // namespace quarvex
