#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A sheet of a workbook as the record reading takes it: rows of cells, each a number or a text. A cell
// keeps the number the workbook stored, never a text made of it, so no decimal mark is ever guessed.
namespace quarvex {

struct SheetCell {
    std::optional<double> number; // a number cell, or a formula's cached number
    std::string text;             // any other cell: its text, empty for an empty cell
};

using SheetRow = std::vector<SheetCell>;

struct SheetRows {
    std::string name;
    std::vector<SheetRow> rows; // from the sheet's first row to its last that holds a cell; A is column 1
};

// The sheets as bytes and back, for passing them between processes. unpackSheets throws Exception on bytes
// that packSheets did not make whole.
std::string packSheets(const std::vector<SheetRows>& sheets);
std::vector<SheetRows> unpackSheets(std::string_view bytes);

// The cell as shown: a number as the shortest text that reads back as the same number ("0.1", "2.5e-07").
std::string cellText(const SheetCell& cell);

// The row's cells as shown, separated by commas: how a message quotes a row.
std::string rowText(const SheetRow& row);

} // namespace quarvex
