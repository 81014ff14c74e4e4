#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarvex {

// Turns a filter of "description|pattern" pairs joined by '|' ("CSV files (*.csv)|*.CSV") into name
// filters of the form "description (patterns)". A description that already names its patterns in
// parentheses is kept as it stands; matching is case-insensitive, as the description promises.
std::vector<std::string> nameFiltersFromPipeFilter(std::string_view filter);

} // namespace quarvex
