#pragma once

#include "data/field_splitter.h"
#include "data/point.h"
#include "platform/number_text.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

// The one reader of data lines, shared by the standard import and the test-record reader: each line gives
// a point from two of its fields, and reading stops at the first line that does not.
namespace quarvex {

// The field numbers, counted from 1, of the displacement and the load on a data line.
struct RecordColumns {
    int displacement = 1;
    int load = 2;
    friend bool operator==(const RecordColumns&, const RecordColumns&) = default;
};

// The first character of the line break (CR or LF) that ends the line at p, or end.
inline const char* lineEnd(const char* p, const char* end) {
    while (p != end && *p != '\n' && *p != '\r')
        ++p;
    return p;
}

// Moves past one line break (CR, LF or CR LF) at p.
inline const char* pastLineBreak(const char* p, const char* end) {
    if (p == end)
        return p;
    if (*p == '\r' && p + 1 != end && p[1] == '\n')
        return p + 2;
    return p + 1;
}

// True for a line without a field that holds anything: empty, blanks only, a spreadsheet's empty row of
// commas, or padding after a NUL.
bool isBlankLine(std::string_view line, char separator = ',');

// Reads the two chosen fields of the line the splitter is on into the point; false when the line has
// fewer fields or one of the two is not a number. Both columns must be at least 1.
bool readDataPoint(FieldSplitter& fields, RecordColumns columns, const NumberFormat& format, Point& point);

struct DataLines {
    std::vector<Point> points;            // one per line, in file order, up to the first unreadable line
    std::size_t lineCount = 0;            // every line of the text, those after a stop included
    std::optional<std::size_t> stoppedAt; // the index of the first unreadable line, from 0
    std::string_view stopLine;            // that line, without its line break
    bool textAfterStop = false;           // some line after it is not blank
};

// Reads every line of the text as a data line, its fields split at the separator as FieldSplitter does.
// Texts of a megabyte or more are read in two halves on two threads. Both columns must be at least 1.
DataLines readDataLines(std::string_view text, RecordColumns columns, const NumberFormat& format,
                        char fieldSeparator = ',');

} // namespace quarvex
