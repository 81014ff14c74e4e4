/*
 * Stores and finds cells by one-based row and column, and finds sheets by name.
 */
#include "excel/workbook_model.h"

#include "excel/text_compare.h"

namespace quarvex::excel {

void Worksheet::setCell(std::int32_t row, std::int32_t column, CellValue value) {
    auto& cells = rows[row];
    const auto index = static_cast<std::size_t>(column - 1);
    // A row only grows: writing column 4 of a new row makes four cells, the first three empty.
    if (cells.size() <= index)
        cells.resize(index + 1);
    cells[index] = std::move(value);
}

const CellValue* Worksheet::cell(std::int32_t row, std::int32_t column) const {
    const auto found = rows.find(row);
    const auto index = static_cast<std::size_t>(column - 1);
    if (found == rows.end() || column < 1 || found->second.size() <= index)
        return nullptr;
    // The pointer lasts until setCell has to lengthen this row.
    return &found->second[index];
}

std::shared_ptr<Worksheet> Workbook::sheet(std::string_view name) const {
    // The first match in sheet order wins.
    for (const auto& candidate : sheets)
        if (equalIgnoringCase(candidate->name, name))
            return candidate;
    return nullptr;
}

} // namespace quarvex::excel
