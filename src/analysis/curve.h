#pragma once

#include "data/point.h"

#include <span>

namespace quarvex {

// The stored load–displacement curve as the analysis reads it: points in ascending displacement. The
// point itself is the readers' sample, so that a record read is analysed without converting its points.
using Curve = std::span<const Point>;

} // namespace quarvex
