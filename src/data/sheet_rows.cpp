/*
 * Flattens sheets into one string of bytes and rebuilds them from it, and writes cells and rows as
 * plain text. The bytes carry no field names, so packSheets and unpackSheets must write and read
 * the same items in the same order; a change to one needs the same change in the other. Bytes that
 * do not fit this order end in an Exception.
 */
#include "data/sheet_rows.h"

#include "platform/errors.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace quarvex {

namespace {

// Counts and lengths as eight bytes in the machine's order: both ends are this program on this machine.
void putCount(std::string& out, std::uint64_t value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void putText(std::string& out, const std::string& text) {
    putCount(out, text.size());
    out += text;
}

// Reads from the front of a view it does not own, so the bytes must outlive it. Its reads all go
// through take, which checks the length first.
class Unpacker {
public:
    explicit Unpacker(std::string_view bytes) : bytes_(bytes) {}

    std::uint64_t count() {
        std::uint64_t value = 0;
        // Copied rather than read through a cast pointer, as a count after a name or tag may lie
        // at an unaligned address.
        std::memcpy(&value, take(sizeof value).data(), sizeof value);
        return value;
    }
    std::string text() { return std::string(take(count())); }
    char kind() { return take(1).front(); }
    bool done() const { return bytes_.empty(); }

private:
    std::string_view take(std::uint64_t size) {
        if (size > bytes_.size())
            throw Exception("The workbook reader's sheets came back cut short");
        const std::string_view taken = bytes_.substr(0, size);
        bytes_.remove_prefix(size);
        return taken;
    }

    std::string_view bytes_;
};

} // namespace

// Each list is preceded by its count and each text by its length, so no separators or escapes are
// needed. One sheet "A" with a single cell 1.5 takes 42 bytes: 8 for the sheet count, 9 for the
// name, 8 for the rows, 8 for the cells, 9 for the tagged number.
std::string packSheets(const std::vector<SheetRows>& sheets) {
    std::string out;
    putCount(out, sheets.size());
    for (const SheetRows& sheet : sheets) {
        putText(out, sheet.name);
        putCount(out, sheet.rows.size());
        for (const SheetRow& row : sheet.rows) {
            putCount(out, row.size());
            for (const SheetCell& cell : row) {
                if (cell.number) {
                    out += 'n';
                    // The bit pattern brings the number back exactly, with no rounding through
                    // text.
                    putCount(out, std::bit_cast<std::uint64_t>(*cell.number));
                } else {
                    out += 't';
                    putText(out, cell.text);
                }
            }
        }
    }
    return out;
}

// Counts are not used to reserve memory: the lists grow as items are read, so a count too large
// for the bytes runs into take's check.
std::vector<SheetRows> unpackSheets(std::string_view bytes) {
    Unpacker in(bytes);
    const std::uint64_t sheetCount = in.count();
    std::vector<SheetRows> sheets;
    for (std::uint64_t s = 0; s < sheetCount; ++s) {
        SheetRows& sheet = sheets.emplace_back();
        sheet.name = in.text();
        const std::uint64_t rowCount = in.count();
        for (std::uint64_t r = 0; r < rowCount; ++r) {
            SheetRow& row = sheet.rows.emplace_back();
            const std::uint64_t cellCount = in.count();
            for (std::uint64_t c = 0; c < cellCount; ++c) {
                SheetCell& cell = row.emplace_back();
                const char kind = in.kind();
                if (kind == 'n')
                    cell.number = std::bit_cast<double>(in.count());
                else if (kind == 't')
                    cell.text = in.text();
                else
                    throw Exception("The workbook reader's sheets came back garbled");
            }
        }
    }
    if (!in.done())
        throw Exception("The workbook reader's sheets came back with bytes to spare");
    return sheets;
}

// The shortest text that reads back as the same number, with a point whatever the locale; 100000
// becomes "1e+05".
std::string cellText(const SheetCell& cell) {
    if (!cell.number)
        return cell.text;
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), *cell.number);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string();
}

// An empty cell keeps its place: 1.5, an empty cell and "kN" give "1.5,,kN". Commas within a cell
// are not quoted.
std::string rowText(const SheetRow& row) {
    std::string text;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0)
            text += ',';
        text += cellText(row[i]);
    }
    return text;
}

} // namespace quarvex
