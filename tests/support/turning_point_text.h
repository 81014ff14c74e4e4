#pragma once

#include "analysis/turning_points.h"

#include <sstream>
#include <string>
#include <vector>

namespace quarvex::testing_support {

// Turning points as the worked checks write them: "P2 V5" for a peak at point 2 and a valley at point 5.
inline std::vector<TurningPoint> turns(const std::string& text) {
    std::vector<TurningPoint> list;
    std::istringstream in(text);
    std::string word;
    while (in >> word)
        list.push_back({std::stoul(word.substr(1)), word[0] == 'P' ? TurnKind::Peak : TurnKind::Valley});
    return list;
}

} // namespace quarvex::testing_support
