#pragma once

#include "analysis/curve.h"

#include <string>
#include <vector>

namespace quarvex::testing_support {

// The worked example of the three methods: peak 20 at index 4, Du = 16/3 with the default factors,
// K0 = 10. As points, and as the file that holds them under a header line.
inline const std::vector<Point> kWorkedExample = {{0, 0}, {1, 10}, {2, 16}, {3, 19}, {4, 20}, {5, 18}, {6, 15}};
inline const std::string kWorkedExampleFile = "Displacement,Load\n0,0\n1,10\n2,16\n3,19\n4,20\n5,18\n6,15\n";

} // namespace quarvex::testing_support
