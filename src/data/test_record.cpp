/*
 * Turns text lines or a sheet's cells into load–displacement points, or into a short preview. For
 * a file, control runs from opening to decoding to parsing, each step passing on a view into a
 * buffer it still holds, while the results own their data. An undeclared header is found by trying
 * line after line for a point in the two chosen columns, and sheets take the same steps with cells
 * in place of fields. The column guessing works apart from this, on names already split into
 * fields.
 */
#include "data/test_record.h"

#include "data/header_words.h"

#include "data/file_contents.h"
#include "data/text_decoding.h"
#include "platform/errors.h"

#include <algorithm>

namespace quarvex {

namespace {

void checkColumns(RecordColumns columns) {
    if (columns.displacement < 1 || columns.load < 1)
        throw Exception("Column numbers start at 1.");
}

const char* nextLine(const char* p, const char* end) {
    return pastLineBreak(lineEnd(p, end), end);
}

// Codes 1 to 32 count, so tabs and line breaks do too; a null character and the bytes of non-ASCII
// UTF-8 characters do not.
bool isBlank(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 32;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The separator that splits a header line: its first comma or tab outside quotes decides.
std::optional<char> headerSeparator(std::string_view line) {
    // A doubled quote flips this twice and so leaves the state as it was.
    bool quoted = false;
    bool tab = false;
    for (const char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == ',')
            return ',';
        else if (!quoted && c == '\t')
            tab = true;
    }
    // A tab is only remembered during the scan because a later comma outranks it: a line holding a
    // tab and then an unquoted comma splits at the comma.
    if (tab)
        return '\t';
    return std::nullopt;
}

} // namespace

std::vector<std::string> splitHeaderLine(std::string_view line, char ownSeparator) {
    // Only a semicolon or tab is taken at its word; with a comma the line itself decides, since a
    // tab may be what parts its names.
    const bool alone = ownSeparator == ';' || ownSeparator == '\t';
    const std::optional<char> separator = alone ? std::optional<char>(ownSeparator) : headerSeparator(line);
    if (!separator)
        return splitFields(line, ownSeparator);
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        std::string_view rest = trimmed(line.substr(start));
        std::string field;
        std::size_t next = std::string_view::npos;
        if (!rest.empty() && rest.front() == '"') {
            // A quoted name runs to its closing quote, a doubled quote standing for one.
            std::size_t i = 1;
            // Without a closing quote the loop ends at rest.size(), the search below finds no
            // separator, and the name takes all that remains of the line.
            for (; i < rest.size(); ++i) {
                if (rest[i] != '"') {
                    field += rest[i];
                } else if (i + 1 < rest.size() && rest[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    break;
                }
            }
            // The search starts at the closing quote, so separators inside the name are passed
            // over and text between quote and separator is dropped. Trimming may have moved the
            // start of rest, so the data pointers turn the position back into one within line. For
            // "Load, kN",Disp the quote closes at 9, the comma is at 10 and the next field starts
            // at 11.
            const std::size_t after = rest.find(*separator, i);
            if (after != std::string_view::npos)
                next = static_cast<std::size_t>(rest.data() - line.data()) + after + 1;
        } else {
            const std::size_t after = rest.find(*separator);
            field = trimmed(rest.substr(0, after));
            if (after != std::string_view::npos)
                next = static_cast<std::size_t>(rest.data() - line.data()) + after + 1;
        }
        fields.push_back(std::move(field));
        if (next == std::string_view::npos)
            return fields;
        start = next;
    }
}

std::size_t detectHeaderLines(std::string_view text, RecordColumns columns, const NumberFormat& format,
                              char separator) {
    checkColumns(columns);
    const char* const end = text.data() + text.size();
    std::size_t header = 0;
    for (const char* p = text.data(); p != end; p = nextLine(p, end), ++header) {
        FieldSplitter fields(p, end, separator);
        Point point;
        // The break skips the increment, so header stays the number of lines before this one: 2
        // when the third line is the first with a point. The point itself is dropped.
        if (readDataPoint(fields, columns, format, point))
            break;
    }
    return header;
}

TestRecord parseTestRecordText(std::string_view text, const RecordLayout& layout, const NumberFormat& format) {
    // Checked here as well because a given header count bypasses detectHeaderLines and its own
    // check.
    checkColumns(layout.columns);
    TestRecord record;
    record.headerLines =
        layout.headerLines ? *layout.headerLines : detectHeaderLines(text, layout.columns, format, layout.separator);

    const char* const end = text.data() + text.size();
    const char* body = text.data();
    // Counted apart from record.headerLines, which may ask for more lines than there are: 10 asked
    // of a text of 4 lines leaves skipped at 4, and the line numbers below stay true to the file.
    std::size_t skipped = 0;
    for (; skipped < record.headerLines && body != end; ++skipped)
        body = nextLine(body, end);

    DataLines lines = readDataLines(std::string_view(body, static_cast<std::size_t>(end - body)), layout.columns,
                                    format, layout.separator);
    record.points = std::move(lines.points);
    record.lineCount = skipped + lines.lineCount;
    if (lines.stoppedAt && lines.textAfterStop) {
        record.stoppedAtLine = skipped + *lines.stoppedAt + 1;
        record.stopLineText = lines.stopLine;
    }
    return record;
}

TestRecord parseTestRecordBytes(std::string_view bytes, const RecordLayout& layout, const NumberFormat& format) {
    const DecodedText decoded(bytes);
    return parseTestRecordText(decoded.text(), layout, format);
}

TestRecord readTestRecordFile(const std::string& path, const RecordLayout& layout, const NumberFormat& format) {
    const FileContents file(path);
    return parseTestRecordBytes(file.bytes(), layout, format);
}

RecordPreview previewTestRecordText(std::string_view text, RecordColumns columns, const NumberFormat& format,
                                    char separator) {
    RecordPreview preview;
    preview.headerLines = detectHeaderLines(text, columns, format, separator);
    const char* const end = text.data() + text.size();
    for (const char* p = text.data(); p != end && preview.lines.size() < kPreviewLines; p = nextLine(p, end)) {
        const std::string_view line(p, static_cast<std::size_t>(lineEnd(p, end) - p));
        // The number of lines already stored is the index of the current one, so comparing it with
        // headerLines picks the split. The header search may run past the preview; with 40 header
        // lines all 30 shown are split as names.
        preview.lines.push_back(preview.lines.size() < preview.headerLines ? splitHeaderLine(line, separator)
                                                                           : splitFields(line, separator));
    }
    return preview;
}

RecordPreview previewTestRecordFile(const std::string& path, RecordColumns columns, const NumberFormat& format) {
    const FileContents file(path);
    const DecodedText decoded(file.bytes());
    return previewTestRecordText(decoded.text(), columns, format);
}

namespace {

// Leaves point untouched unless both cells hold numbers. A row may end before a chosen column, and
// that reads as no number.
bool readCellPoint(const SheetRow& row, RecordColumns columns, Point& point) {
    const auto number = [&](int column) -> std::optional<double> {
        const auto index = static_cast<std::size_t>(column - 1);
        return index < row.size() ? row[index].number : std::nullopt;
    };
    const auto x = number(columns.displacement);
    const auto y = number(columns.load);
    if (!x || !y)
        return false;
    point = {*x, *y};
    return true;
}

// A row without cells is blank, while a cell holding the number 0 is not, because the test asks
// whether a number is present.
bool isBlankRow(const SheetRow& row) {
    return std::all_of(row.begin(), row.end(),
                       [](const SheetCell& cell) { return !cell.number && trimmed(cell.text).empty(); });
}

} // namespace

std::size_t detectHeaderRows(const SheetRows& sheet, RecordColumns columns) {
    checkColumns(columns);
    Point point;
    const auto first = std::find_if(sheet.rows.begin(), sheet.rows.end(),
                                    [&](const SheetRow& row) { return readCellPoint(row, columns, point); });
    // When no row holds a point, first is the end and the result is the count of all rows.
    return static_cast<std::size_t>(first - sheet.rows.begin());
}

TestRecord parseSheetRecord(const SheetRows& sheet, RecordColumns columns, std::optional<std::size_t> headerLines) {
    checkColumns(columns);
    TestRecord record;
    record.headerLines = headerLines ? *headerLines : detectHeaderRows(sheet, columns);
    record.lineCount = sheet.rows.size();
    // A given header longer than the sheet means no pass at all, and so a record without points.
    for (std::size_t i = record.headerLines; i < sheet.rows.size(); ++i) {
        Point point;
        if (readCellPoint(sheet.rows[i], columns, point)) {
            record.points.push_back(point);
            continue;
        }
        // Only rows after the failing one are searched, so a lone closing remark is not reported.
        // With i at 5 and text in a later row, the stop is row 6.
        if (std::any_of(sheet.rows.begin() + static_cast<std::ptrdiff_t>(i) + 1, sheet.rows.end(),
                        [](const SheetRow& row) { return !isBlankRow(row); })) {
            record.stoppedAtLine = i + 1;
            record.stopLineText = rowText(sheet.rows[i]);
        }
        // Reading ends here whether or not a stop was reported; number rows further down are not
        // taken.
        break;
    }
    return record;
}

RecordPreview previewSheetRows(const SheetRows& sheet, RecordColumns columns) {
    RecordPreview preview;
    // This call also checks the column numbers, which nothing else here does.
    preview.headerLines = detectHeaderRows(sheet, columns);
    const std::size_t shown = std::min(sheet.rows.size(), kPreviewLines);
    for (std::size_t i = 0; i < shown; ++i) {
        std::vector<std::string>& fields = preview.lines.emplace_back();
        for (const SheetCell& cell : sheet.rows[i])
            fields.push_back(cellText(cell));
    }
    return preview;
}

RecordColumns columnsFromHeader(std::span<const std::string> fields) {
    std::optional<int> displacement;
    std::optional<int> load;
    for (std::size_t i = 0; i < fields.size() && !displacement; ++i) {
        if (namesDisplacement(fields[i]))
            displacement = static_cast<int>(i) + 1;
    }
    for (std::size_t i = 0; i < fields.size() && !load; ++i) {
        const int column = static_cast<int>(i) + 1;
        // An empty displacement equals no column, so every field is then open to the load. A name
        // that fits both goes to the displacement, which was searched first.
        if (column != displacement && namesLoad(fields[i]))
            load = column;
    }
    return completedColumns(displacement, load);
}

RecordColumns completedColumns(std::optional<int> displacement, std::optional<int> load) {
    // An empty value does not equal 1 and gives 1. A load in field 1 puts the displacement in 2; a
    // load in field 3 puts it in 1.
    const auto firstOtherThan = [](std::optional<int> taken) { return taken == 1 ? 2 : 1; };
    if (!displacement && !load)
        return RecordColumns{};
    if (!displacement)
        return RecordColumns{firstOtherThan(load), *load};
    if (!load)
        return RecordColumns{*displacement, firstOtherThan(displacement)};
    return RecordColumns{*displacement, *load};
}

} // namespace quarvex
