#include "data/data_lines.h"

#include "platform/memory_advice.h"

#include <algorithm>
#include <exception>
#include <latch>
#include <thread>
#include <type_traits>

namespace quarvex {

bool isBlankLine(std::string_view line, char separator) {
    FieldSplitter fields(line, separator);
    std::string_view field;
    while (fields.next(field)) {
        if (!field.empty())
            return false;
    }
    return true;
}

namespace {

// The usual layout as constants, so that the loop over a line's fields unrolls for it.
struct FirstTwoColumns {
    static constexpr int displacement = 1;
    static constexpr int load = 2;
};

template <typename Columns>
bool readPoint(FieldSplitter& fields, const Columns& columns, const NumberFormat& format, Point& point) {
    // Each chosen field is converted as soon as it is split: a quoted field's text lives only until the
    // next split, and a line that fails early costs no more splitting.
    const int lastColumn = std::max(columns.displacement, columns.load);
    std::string_view text;
    for (int column = 1; column <= lastColumn; ++column) {
        if (!fields.next(text))
            return false;
        if (column != columns.displacement && column != columns.load)
            continue;
        const std::optional<double> value = tryStrToFloat(text, format);
        if (!value)
            return false;
        if (column == columns.displacement)
            point.x = *value;
        if (column == columns.load)
            point.y = *value;
    }
    return true;
}

// Blanks as the field splitter skips them: characters 1 to 32 other than the line breaks and a tab that
// separates fields.
bool isFieldBlank(char c, char fieldSeparator) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 32 && c != '\r' && c != '\n' && (c != '\t' || fieldSeparator != '\t');
}

// What ends an unquoted field: the field separator, a blank, a line break, a NUL.
bool endsField(char c, char fieldSeparator) {
    return static_cast<unsigned char>(c) <= 32 || c == fieldSeparator;
}

// The usual data line read without splitting it: two plain decimals (see readPlainDecimal) as its first
// two fields, between blanks and at most one field separator (exactly one where blanks do not separate).
// Returns where the line's break starts; nullptr when the line is anything else, to be split field by
// field, which then gives the verdict. The line must end with a break, which stops every scan here, and
// the decimal separator must be one that cannot end a field.
const char* readPlainLine(const char* p, const char* end, char decimal, char fieldSeparator, Point& point) {
    while (isFieldBlank(*p, fieldSeparator))
        ++p;
    p = readPlainDecimalBeforeBreak(p, decimal, point.x);
    if (p == nullptr || !endsField(*p, fieldSeparator))
        return nullptr;
    while (isFieldBlank(*p, fieldSeparator))
        ++p;
    if (*p == fieldSeparator && fieldSeparator != ' ') {
        ++p;
        while (isFieldBlank(*p, fieldSeparator))
            ++p;
    } else if (fieldSeparator != ',' && fieldSeparator != ' ') {
        return nullptr;
    }
    p = readPlainDecimalBeforeBreak(p, decimal, point.y);
    if (p == nullptr || !endsField(*p, fieldSeparator))
        return nullptr;
    return lineEnd(p, end);
}

// The lines of the text as readChunk counts them: each break (CR LF, CR or LF) ends one, and text after
// the last break is one more.
std::size_t countLines(const char* p, const char* const end) {
    if (p == end)
        return 0;
    const char* const last = end - 1;
    std::size_t breaks = 0;
    // Blocks small enough for byte-wide sums, so that the compiler turns the loop into vector code.
    constexpr int kBlock = 255;
    while (last - p >= kBlock) {
        unsigned char inBlock = 0;
        for (int i = 0; i < kBlock; ++i)
            inBlock += static_cast<unsigned char>((p[i] == '\n') | ((p[i] == '\r') & (p[i + 1] != '\n')));
        breaks += inBlock;
        p += kBlock;
    }
    for (; p != last; ++p)
        breaks += static_cast<std::size_t>((*p == '\n') | ((*p == '\r') & (p[1] != '\n')));
    // The last byte ends a line either way: as its break, or as the end of a line without one.
    return breaks + 1;
}

// Room for `count` points, made before the first is written so that the pages can be large ones.
void reservePoints(std::vector<Point>& points, std::size_t count) {
    points.reserve(hugePageCapacity(count, sizeof(Point)));
    adviseHugePages(points.data(), points.capacity() * sizeof(Point));
}

// Appends the points of the lines from p to end to the chunk's points, up to the first unreadable line.
template <typename Columns>
void readChunk(const char* p, const char* const end, const Columns& columns, const NumberFormat& format,
               char fieldSeparator, DataLines& chunk) {
    const std::string& separator = format.decimalSeparator;
    const bool plainLines =
        std::is_same_v<Columns, FirstTwoColumns> && separator.size() == 1 && !endsField(separator[0], fieldSeparator);
    // Past the last line break, a plain line would have no break to stop its scans.
    const char* lastBreakEnd = end;
    while (lastBreakEnd != p && lastBreakEnd[-1] != '\n' && lastBreakEnd[-1] != '\r')
        --lastBreakEnd;
    while (p != end) {
        Point point;
        const char* lineStop =
            plainLines && p < lastBreakEnd ? readPlainLine(p, end, separator[0], fieldSeparator, point) : nullptr;
        if (lineStop == nullptr) {
            FieldSplitter fields(p, end, fieldSeparator);
            if (!readPoint(fields, columns, format, point))
                break;
            lineStop = lineEnd(fields.position(), end);
        }
        chunk.points.push_back(point);
        p = pastLineBreak(lineStop, end);
        ++chunk.lineCount;
    }
    if (p == end)
        return;
    chunk.stoppedAt = chunk.lineCount;
    const char* stopEnd = lineEnd(p, end);
    chunk.stopLine = std::string_view(p, static_cast<std::size_t>(stopEnd - p));
    p = pastLineBreak(stopEnd, end);
    ++chunk.lineCount;
    // Messages count every line of the file, so the rest is still counted.
    while (p != end) {
        const char* next = lineEnd(p, end);
        if (!chunk.textAfterStop &&
            !isBlankLine(std::string_view(p, static_cast<std::size_t>(next - p)), fieldSeparator))
            chunk.textAfterStop = true;
        p = pastLineBreak(next, end);
        ++chunk.lineCount;
    }
}

void readChunk(const char* begin, const char* end, RecordColumns columns, const NumberFormat& format,
               char fieldSeparator, DataLines& chunk) {
    if (columns == RecordColumns{FirstTwoColumns::displacement, FirstTwoColumns::load})
        readChunk(begin, end, FirstTwoColumns{}, format, fieldSeparator, chunk);
    else
        readChunk<RecordColumns>(begin, end, columns, format, fieldSeparator, chunk);
}

bool hasText(const DataLines& chunk, char fieldSeparator) {
    return !chunk.points.empty() ||
           (chunk.stoppedAt && (!isBlankLine(chunk.stopLine, fieldSeparator) || chunk.textAfterStop));
}

// Below this size a second thread costs more than it saves.
constexpr std::size_t kParallelThreshold = 1 << 20;

} // namespace

bool readDataPoint(FieldSplitter& fields, RecordColumns columns, const NumberFormat& format, Point& point) {
    return readPoint(fields, columns, format, point);
}

DataLines readDataLines(std::string_view text, RecordColumns columns, const NumberFormat& format, char fieldSeparator) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();

    // The halves are split after a line break; the second half's points count only when the first read
    // through. The first half reads straight into the result, made large enough for both halves, so that
    // only the second half's points are copied.
    const char* middle = end;
    if (text.size() >= kParallelThreshold)
        middle = pastLineBreak(lineEnd(begin + text.size() / 2, end), end);
    DataLines second;
    DataLines lines;
    std::exception_ptr secondFailure;
    {
        std::latch secondCounted(middle != end ? 1 : 0);
        std::size_t secondLines = 0;
        std::jthread worker;
        if (middle != end) {
            worker = std::jthread([&] {
                secondLines = countLines(middle, end);
                secondCounted.count_down();
                try {
                    reservePoints(second.points, secondLines);
                    readChunk(middle, end, columns, format, fieldSeparator, second);
                } catch (...) {
                    secondFailure = std::current_exception();
                }
            });
        }
        const std::size_t firstCount = countLines(begin, middle);
        secondCounted.wait();
        reservePoints(lines.points, firstCount + secondLines);
        readChunk(begin, middle, columns, format, fieldSeparator, lines);
    }
    if (secondFailure)
        std::rethrow_exception(secondFailure);
    const std::size_t firstLines = lines.lineCount;
    lines.lineCount += second.lineCount;
    if (lines.stoppedAt) {
        lines.textAfterStop = lines.textAfterStop || hasText(second, fieldSeparator);
        return lines;
    }
    lines.points.insert(lines.points.end(), second.points.begin(), second.points.end());
    if (second.stoppedAt) {
        lines.stoppedAt = firstLines + *second.stoppedAt;
        lines.stopLine = second.stopLine;
        lines.textAfterStop = second.textAfterStop;
    }
    return lines;
}

} // namespace quarvex
