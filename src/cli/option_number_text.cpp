#include "cli/option_number_text.h"

namespace quarvex {

namespace {

std::string replaced(const std::string& text, std::string_view from, std::string_view to) {
    std::string result;
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        result.append(text, start, at - start);
        result += to;
        start = at + from.size();
    }
    result.append(text, start);
    return result;
}

} // namespace

std::string withDecimalPoint(const std::string& text, const NumberFormat& format) {
    if (format.decimalSeparator.empty() || format.decimalSeparator == ".")
        return text;
    return replaced(text, format.decimalSeparator, ".");
}

std::string asLocaleNumber(const std::string& text, const NumberFormat& format) {
    if (format.decimalSeparator == "." || tryStrToFloat(text, format))
        return text;
    std::string local = replaced(text, ".", format.decimalSeparator);
    return tryStrToFloat(local, format) ? local : text;
}

} // namespace quarvex
