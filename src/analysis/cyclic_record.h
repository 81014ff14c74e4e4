#pragma once

#include "analysis/curve.h"

#include <span>

// Whether a test record is cyclic, which decides how the import offers to analyse it.
namespace quarvex {

// True when the record runs both ways: its largest displacement is above 5 % of the largest absolute
// displacement and its smallest below −5 % of it. The points are in file order.
bool isCyclic(std::span<const Point> points);

} // namespace quarvex
