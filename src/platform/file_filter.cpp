/*
 * Cuts the filter at every '|' into a flat list of parts, then takes them two by two, description
 * first, to build the name filters.
 */
#include "platform/file_filter.h"

namespace quarvex {

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

} // namespace

std::vector<std::string> nameFiltersFromPipeFilter(std::string_view filter) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t bar = filter.find('|', from);
        parts.emplace_back(filter.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
        if (bar == std::string_view::npos)
            break;
        from = bar + 1;
    }
    std::vector<std::string> nameFilters;
    // A last part without a partner is dropped, so an empty filter, which splits into one empty
    // part, gives no name filters.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        const std::string_view description = trimmed(parts[i]);
        std::string patterns(trimmed(parts[i + 1]));
        for (char& c : patterns)
            c = c == ';' ? ' ' : c;
        // "Text|*.txt;*.log" becomes "Text (*.txt *.log)", while for "CSV files (*.csv)|*.CSV" the
        // description stands and its pattern part goes unused.
        if (description.ends_with(")") && description.find('(') != std::string_view::npos)
            nameFilters.emplace_back(description);
        else
            nameFilters.push_back(std::string(description) + " (" + patterns + ")");
    }
    return nameFilters;
}

} // namespace quarvex
