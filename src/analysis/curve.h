#pragma once

#include "data/series_point_list.h"

#include <span>

namespace quarvex {

// The stored load–displacement curve as the analysis reads it: points in ascending displacement.
using Curve = std::span<const Point>;

} // namespace quarvex
