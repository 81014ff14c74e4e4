#include "data/sheet_rows.h"

#include <array>
#include <charconv>

namespace quarvex {

std::string cellText(const SheetCell& cell) {
    if (!cell.number)
        return cell.text;
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), *cell.number);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string();
}

std::string rowText(const SheetRow& row) {
    std::string text;
    for (std::size_t i = 0; i < row.size(); ++i)
        text += (i == 0 ? "" : ",") + cellText(row[i]);
    return text;
}

} // namespace quarvex
