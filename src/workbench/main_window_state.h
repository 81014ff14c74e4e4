#pragma once

#include <cstdint>
#include <string>

namespace quarvex {

// The main window's own fields, in their declared order, with their values after construction.
struct MainWindowState {
    std::int32_t ShownMethod = 0; // 1 geometric, 2 R. Park, 3 energy, 4 all; 0 none chosen yet
    double MaxLoad = 0.0;
    double MaxLoadDisp = 0.0;
    std::int32_t MaxLoadIndex = -1; // -1: no curve imported
    double MaxDisp = 0.0;
    double MaxDispIndex = -1.0;
    double ParkLoadFactor = 0.75;
    double GeoYieldLoad = 0.0;
    double GeoYieldDisp = 0.0;
    double GeoDuctility = 0.0;
    double ParkYieldLoad = 0.0;
    double ParkYieldDisp = 0.0;
    double ParkDuctility = 0.0;
    double EnergyYieldLoad = 0.0;
    double EnergyYieldDisp = 0.0;
    double EnergyDuctility = 0.0;
    double MeanYieldLoad = 0.0;
    double MeanYieldDisp = 0.0;
    double MeanDuctility = 0.0;
    double LoadReductionFactor = 0.15;
    double UltimateDisp = 0.0;
    bool UltimateFound = false;
    double SecantLoadFactor = 0.1;
    double SecantStiffness = 0.0;
    bool StiffnessValid = true;
    std::string DataFileStem;
    std::string DataFilePath;
};

} // namespace quarvex
