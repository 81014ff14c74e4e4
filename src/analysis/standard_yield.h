#pragma once

#include "analysis/curve.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarvex {

// Five published definitions of the yield point, computed on the stored curve alone in plain double
// arithmetic. They share the ultimate displacement Du = where the curve first falls below 0.8 Pmax after
// the peak (else the last point's X) and the area A under the curve up to Du.
enum class StandardDefinition { EeepAstmE2126, BilinearEn12512, BilinearAsce41, ElastoPlasticEn1998, FarthestPoint };

inline constexpr std::size_t kStandardDefinitionCount = 5;

struct StandardDefinitionName {
    StandardDefinition definition;
    std::string_view key;         // stable identifier for files and the command line
    std::string_view displayName; // the name with its standard, in one text
    std::string_view method;      // the name alone, as a table lists it beside the standard
    std::string_view standard;    // the standard or practice that publishes it
};

inline constexpr std::array<StandardDefinitionName, kStandardDefinitionCount> kStandardDefinitionNames{{
    {StandardDefinition::EeepAstmE2126, "eeepAstmE2126", "EEEP (ASTM E2126)", "EEEP", "ASTM E2126"},
    {StandardDefinition::BilinearEn12512, "bilinearEn12512", "Bilinear (EN 12512)", "Bilinear", "EN 12512"},
    {StandardDefinition::BilinearAsce41, "bilinearAsce41", "Bilinear (ASCE 41)", "Bilinear", "ASCE 41"},
    {StandardDefinition::ElastoPlasticEn1998, "elastoPlasticEn1998", "Elasto-plastic N2 (EN 1998-1 Annex B)",
     "Elasto-plastic N2", "EN 1998-1 Annex B"},
    {StandardDefinition::FarthestPoint, "farthestPoint", "Farthest point", "Farthest point", "research practice"},
}};

// standardDefinitionName indexes the table by enumerator.
constexpr bool namesFollowEnumeratorOrder() {
    for (std::size_t i = 0; i < kStandardDefinitionCount; ++i) {
        if (kStandardDefinitionNames[i].definition != static_cast<StandardDefinition>(i))
            return false;
    }
    return true;
}
static_assert(namesFollowEnumeratorOrder());

constexpr const StandardDefinitionName& standardDefinitionName(StandardDefinition definition) {
    return kStandardDefinitionNames[static_cast<std::size_t>(definition)];
}

struct StandardYieldValues {
    double yieldLoad = 0.0; // Py
    double yieldDisp = 0.0; // Dy, always above 0
    double ductility = 0.0; // mu = Du / Dy
    double stiffness = 0.0; // K, the definition's elastic stiffness
};

// What a chart draws to show how a definition reached its yield point. Lists a definition does not use
// stay empty.
struct StandardConstruction {
    // From the origin (EN 12512: where its first line meets zero load) through the yield point to Du
    // (farthest point: to the peak).
    std::vector<Point> idealisedCurve;
    // Where the curve reaches the load levels the definition reads (0.1, 0.4 Pmax; 0.6 Vy).
    std::vector<Point> levelPoints;
    // EN 12512: the tangent from where it touches the curve to the yield point; farthest point: the chord
    // from the origin to the peak.
    std::vector<Point> guideLine;
};

// Either a result with its construction, or a note saying why there is none (and an empty construction).
struct StandardYield {
    std::optional<StandardYieldValues> result;
    std::string note;
    StandardConstruction construction;
};

struct StandardYieldResults {
    // Set when the curve allows no definition at all; every definition then carries the same note and the
    // values below stay 0.
    std::optional<std::string> note;
    double ultimateDisp = 0.0; // Du
    double ultimateLoad = 0.0; // Vd: 0.8 Pmax when found, else the last point's load
    bool ultimateFound = false;
    double energy = 0.0; // A, the area under the curve up to Du
    std::array<StandardYield, kStandardDefinitionCount> definitions;

    const StandardYield& operator[](StandardDefinition definition) const {
        return definitions[static_cast<std::size_t>(definition)];
    }
};

// The five definitions on the curve, points in stored order. Never raises.
StandardYieldResults computeStandardYields(Curve curve);

} // namespace quarvex
