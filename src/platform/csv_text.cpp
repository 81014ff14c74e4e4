#include "platform/csv_text.h"

#include <charconv>
#include <string>

namespace quarvex {

namespace {

// A number as the program writes one, with either decimal mark: a spreadsheet reads it as that number.
bool isNumber(std::string_view text) {
    std::string point(text);
    for (char& c : point) {
        if (c == ',')
            c = '.';
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(point.data(), point.data() + point.size(), value);
    return error == std::errc() && end == point.data() + point.size();
}

// A spreadsheet takes a cell that starts with one of these as a formula (tab and CR as the start of one,
// after the blank a spreadsheet strips).
bool startsLikeAFormula(std::string_view text) {
    return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos &&
           !isNumber(text);
}

// The text as a cell shows it, never as a formula: a leading apostrophe before what would start one.
std::string guarded(std::string_view text) {
    std::string cell;
    cell.reserve(text.size() + 1);
    if (startsLikeAFormula(text))
        cell += '\'';
    cell.append(text);
    return cell;
}

} // namespace

std::string csvField(std::string_view text, char separator) {
    const std::string cell = guarded(text);
    if (cell.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos)
        return cell;
    std::string quoted = "\"";
    for (const char c : cell) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace quarvex
