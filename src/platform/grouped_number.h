#pragma once

#include <cstdint>
#include <string>

namespace quarvex {

// The integer with a comma between groups of three digits, as "32,766", for messages that count things.
std::string withThousandsSeparators(std::int64_t value);

} // namespace quarvex
