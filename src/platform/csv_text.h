#pragma once

#include <string>
#include <string_view>

namespace quarvex {

// A field as a CSV line holds it: as it is, or in double quotes (a quote doubled) when it holds the
// separator, a quote or a line break. Every field the program writes passes here, and a text that a
// spreadsheet would take for a formula (one starting with =, +, -, @, a tab or a carriage return that is
// no number) gets a leading apostrophe first: a unit "=1+1", read from a header's "(=1+1)", is shown as
// typed rather than computed.
std::string csvField(std::string_view text, char separator = ',');

} // namespace quarvex
