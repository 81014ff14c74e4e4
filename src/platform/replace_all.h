#pragma once

#include <string>
#include <string_view>

namespace quarvex {

// The text with every occurrence of `from` replaced by `to`, left to right, none overlapping; an empty
// `from` replaces nothing.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

} // namespace quarvex
