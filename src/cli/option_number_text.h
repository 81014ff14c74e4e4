#pragma once

#include "platform/number_text.h"

#include <string>

namespace quarvex {

// A number on the command line may have a point for its decimal mark whatever the locale, as scripts and
// other machines write it, or the locale's own mark, as the user types it in the window. These turn either
// into the form each reader takes.

// The text with a point in place of the locale's mark ("2,5" → "2.5" where the mark is a comma).
std::string withDecimalPoint(const std::string& text, const NumberFormat& format);

// The text as the window's edit reads it: where it does not read in the locale but does with the locale's
// mark in place of a point ("0.7" → "0,7"), that text; else as written, so that a refusal quotes it.
std::string asLocaleNumber(const std::string& text, const NumberFormat& format);

} // namespace quarvex
