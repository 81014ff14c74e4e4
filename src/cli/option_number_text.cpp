/*
 * Swaps decimal marks by plain text replacement, and lets tryStrToFloat decide whether the
 * locale's form is used.
 */
#include "cli/option_number_text.h"

#include "platform/replace_all.h"

namespace quarvex {

std::string withDecimalPoint(const std::string& text, const NumberFormat& format) {
    // An empty mark gives replaceAll nothing to look for, so the text stays as it is.
    if (format.decimalSeparator.empty() || format.decimalSeparator == ".")
        return text;
    return replaceAll(text, format.decimalSeparator, ".");
}

std::string asLocaleNumber(const std::string& text, const NumberFormat& format) {
    if (format.decimalSeparator == "." || tryStrToFloat(text, format))
        return text;
    // Replaces every point, so text with several is left to the check below, which falls back to
    // the original.
    std::string local = replaceAll(text, ".", format.decimalSeparator);
    return tryStrToFloat(local, format) ? local : text;
}

} // namespace quarvex
