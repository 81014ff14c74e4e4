#pragma once

#include <string>
#include <string_view>

namespace quarvex {

// A field as a CSV line holds it: as it is, or in double quotes (a quote doubled) when it holds the
// separator, a quote or a line break.
std::string csvField(std::string_view text, char separator = ',');

} // namespace quarvex
