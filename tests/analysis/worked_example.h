#pragma once

#include "data/series_point_list.h"

#include <vector>

namespace quarvex::testing_curves {

// The curve of the worked example: peak 20 at index 4, Du = 16/3 with the default factors, K0 = 10.
inline const std::vector<Point> kWorkedExample = {{0, 0}, {1, 10}, {2, 16}, {3, 19}, {4, 20}, {5, 18}, {6, 15}};

} // namespace quarvex::testing_curves
