/*
 * Parses a reference formula by eating it from the front. The readers take the view by reference
 * and move it past what they accepted, so they must run in the order of the text: sheet name,
 * first cell, then an optional second cell. After a failure the view may be partly consumed, so
 * the parser gives up at once and tries nothing else.
 */
#include "excel/range_reference_text.h"

#include <algorithm>

namespace quarvex::excel {

namespace {

struct CellPosition {
    std::int32_t row = 0;
    std::int32_t column = 0;
};

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::optional<std::string> readSheetName(std::string_view& text) {
    std::string name;
    if (!text.empty() && text.front() == '\'') {
        // A quoted name doubles the quotes it contains.
        std::size_t i = 1;
        for (;; ++i) {
            if (i >= text.size())
                return std::nullopt;
            // A doubled quote is one quote of the name and a single one ends it: 'It''s'!A1 gives
            // It's.
            if (text[i] == '\'') {
                if (i + 1 < text.size() && text[i + 1] == '\'') {
                    name += '\'';
                    ++i;
                    continue;
                }
                break;
            }
            name += text[i];
        }
        text.remove_prefix(i + 1);
    } else {
        const std::size_t bang = text.find('!');
        if (bang == std::string_view::npos)
            return std::nullopt;
        name = std::string(text.substr(0, bang));
        text.remove_prefix(bang);
    }
    // Both branches leave the view at the '!', so one check serves quoted and plain names.
    if (name.empty() || text.empty() || text.front() != '!')
        return std::nullopt;
    text.remove_prefix(1);
    return name;
}

std::optional<CellPosition> readCell(std::string_view& text) {
    if (!text.empty() && text.front() == '$')
        text.remove_prefix(1);
    CellPosition cell;
    std::size_t letters = 0;
    // Reading up to four letters lets the check below reject a fourth one while the column stays
    // small.
    while (letters < text.size() && isLetter(text[letters]) && letters < 4) {
        // Clearing this bit turns a lower-case ASCII letter into its capital.
        const char upper = static_cast<char>(text[letters] & ~0x20);
        // Base 26 with digits 1 to 26 and no zero: "AB" gives 1 * 26 + 2 = 28.
        cell.column = cell.column * 26 + (upper - 'A' + 1);
        ++letters;
    }
    if (letters == 0 || letters > 3 || cell.column > kMaxColumns)
        return std::nullopt;
    text.remove_prefix(letters);
    if (!text.empty() && text.front() == '$')
        text.remove_prefix(1);
    std::size_t digits = 0;
    // Eight digits fit in 32 bits; a ninth stays in the view and fails the parse later.
    while (digits < text.size() && isDigit(text[digits]) && digits < 8) {
        cell.row = cell.row * 10 + (text[digits] - '0');
        ++digits;
    }
    if (digits == 0 || cell.row < 1 || cell.row > kMaxRows)
        return std::nullopt;
    text.remove_prefix(digits);
    return cell;
}

} // namespace

std::optional<RangeReference> parseRangeReference(std::string_view formula) {
    if (formula.empty() || formula.front() != '=')
        return std::nullopt;
    formula.remove_prefix(1);
    auto sheet = readSheetName(formula);
    if (!sheet)
        return std::nullopt;
    const auto first = readCell(formula);
    if (!first)
        return std::nullopt;
    CellPosition last = *first;
    if (!formula.empty() && formula.front() == ':') {
        formula.remove_prefix(1);
        const auto second = readCell(formula);
        if (!second)
            return std::nullopt;
        last = *second;
    }
    // Text left over, as in "=Sheet1!A1,B2", makes the whole formula invalid.
    if (!formula.empty())
        return std::nullopt;
    // Rows and columns are ordered separately: B5:A2 becomes rows 2 to 5, columns 1 to 2.
    return RangeReference{std::move(*sheet), std::min(first->row, last.row), std::min(first->column, last.column),
                          std::max(first->row, last.row), std::max(first->column, last.column)};
}

} // namespace quarvex::excel
