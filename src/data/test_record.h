#pragma once

#include "data/data_lines.h"
#include "data/point.h"
#include "data/sheet_rows.h"
#include "platform/number_text.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Reading a test record: a load–displacement file whose columns and header the user chooses, kept in
// file order because its envelope depends on the order of the loading.
namespace quarvex {

struct RecordLayout {
    RecordColumns columns;
    std::optional<std::size_t> headerLines; // nothing: the leading lines that are not data lines
    char separator = ',';                   // as FieldSplitter takes it
};

struct TestRecord {
    std::vector<Point> points;                // in file order
    std::size_t headerLines = 0;              // as given, or as found
    std::size_t lineCount = 0;                // every line of the file
    std::optional<std::size_t> stoppedAtLine; // counted from 1, when other text follows the last data line
    std::string stopLineText;                 // that line, without its line break
};

// The header is skipped, then every line is a data line up to the first one whose two chosen fields are
// not both numbers. That line is reported as a stop only when some line after it is not blank, so
// trailing blank lines and a closing remark end the record quietly. Throws Exception when a column
// number is below 1.
TestRecord parseTestRecordText(std::string_view text, const RecordLayout& layout, const NumberFormat& format);

// The same for a file's bytes, decoded as the standard import decodes them.
TestRecord parseTestRecordBytes(std::string_view bytes, const RecordLayout& layout, const NumberFormat& format);

// Throws FileError when the file cannot be opened or read.
TestRecord readTestRecordFile(const std::string& path, const RecordLayout& layout, const NumberFormat& format);

// The number of leading lines whose two chosen fields are not both numbers; every line when none is.
// Throws Exception when a column number is below 1.
std::size_t detectHeaderLines(std::string_view text, RecordColumns columns, const NumberFormat& format,
                              char separator = ',');

// What a dialog shows before reading: the first lines split into fields (quotes removed), header lines
// as splitHeaderLine splits them, and the header found for the columns asked.
struct RecordPreview {
    std::vector<std::vector<std::string>> lines;
    std::size_t headerLines = 0;
};

inline constexpr std::size_t kPreviewLines = 30;

RecordPreview previewTestRecordText(std::string_view text, RecordColumns columns, const NumberFormat& format,
                                    char separator = ',');

// Throws FileError when the file cannot be opened or read.
RecordPreview previewTestRecordFile(const std::string& path, RecordColumns columns, const NumberFormat& format);

// A workbook's sheet read as a record: its rows are the lines, its cells the fields, and a field is a
// number only when the workbook stored a number there. Header, stop and preview follow the rules above.
std::size_t detectHeaderRows(const SheetRows& sheet, RecordColumns columns);
TestRecord parseSheetRecord(const SheetRows& sheet, RecordColumns columns, std::optional<std::size_t> headerLines);
RecordPreview previewSheetRows(const SheetRows& sheet, RecordColumns columns);

// Column names often hold blanks ("Lead Actuator Force"), which separate fields on a data line: a line
// with a comma outside quotes splits at its commas alone, else a line with a tab at its tabs alone, and
// only a line with neither splits as a data line does. Blanks around a name are dropped, quotes removed.
// A record separated by semicolons or tabs splits its header lines at that separator alone.
std::vector<std::string> splitHeaderLine(std::string_view line, char separator = ',');

// The columns a header line's names suggest: the first field naming the displacement (namesDisplacement)
// holds it, the first other field naming the load (namesLoad) the load. A column not named this way takes
// the first of fields 1 and 2 that the other does not hold.
RecordColumns columnsFromHeader(std::span<const std::string> fields);

// The columns from what was found of each: a missing one takes the first of fields 1 and 2 that the other
// does not hold; fields 1 and 2 when neither was found.
RecordColumns completedColumns(std::optional<int> displacement, std::optional<int> load);

} // namespace quarvex
