#pragma once

#include "excel/workbook_model.h"

#include <optional>
#include <string_view>

namespace quarvex::excel {

// Reads a reference formula such as "=Sheet1!$A$2:$A$5", "=Sheet1!B1" or "='My data'!A1:B2": the sheet
// name, then one cell or two cells joined by ':', each with or without '$' marks. The corners come back
// ordered, top left first. Nothing when the text is not such a reference or a cell lies outside the
// sheet.
std::optional<RangeReference> parseRangeReference(std::string_view formula);

} // namespace quarvex::excel
