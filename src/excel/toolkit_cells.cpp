/*
 * Writes cells, reads their positions and spells cell addresses; the sheet functions go through
 * late-bound calls, while CellAddress only builds text.
 */
#include "excel/myexceltoolkit.h"

#include "platform/ansi_text.h"

#include <algorithm>

namespace quarvex {

void SetCellValue(const Variant& sheet, std::int16_t row, std::int16_t column, const std::string& text) {
    const Variant cell = sheet.get("Cells", {row, column});
    cell.put("Value", ansiToUtf8(text));
}

std::int32_t GetCellLeft(const Variant& sheet, std::int32_t row, std::int32_t column) {
    // toInt32 rounds a fractional position, a half to the even number: 52.5 becomes 52.
    return sheet.get("Cells", {row, column}).get("Left").toInt32();
}

std::int32_t GetCellTop(const Variant& sheet, std::int32_t row, std::int32_t column) {
    return sheet.get("Cells", {row, column}).get("Top").toInt32();
}

std::string CellAddress(std::int32_t row, std::int32_t column, const std::string& mark) {
    // Bijective base 26: there is no zero digit, 26 is written "Z" and carries one less.
    std::string letters;
    // Column 52 gives 'Z' and (52 - 1) / 26 = 1, then 'A'; reversed that is "AZ", so mark "$" and
    // row 5 make "$AZ$5".
    for (std::int32_t n = column; n != 0; n = (n - 1) / 26) {
        const std::int32_t remainder = n % 26;
        letters += remainder != 0 ? static_cast<char>(64 + remainder) : 'Z';
    }
    std::reverse(letters.begin(), letters.end());
    return mark + letters + mark + std::to_string(row);
}

} // namespace quarvex
