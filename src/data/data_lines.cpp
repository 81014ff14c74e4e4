#include "data/data_lines.h"

#include <algorithm>
#include <exception>
#include <thread>

namespace quarvex {

bool isBlankLine(std::string_view line) {
    FieldSplitter fields(line);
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

template <typename Columns>
DataLines readChunk(const char* p, const char* const end, const Columns& columns, const NumberFormat& format) {
    DataLines chunk;
    chunk.points.reserve(static_cast<std::size_t>(end - p) / 16);
    while (p != end) {
        FieldSplitter fields(p, end);
        Point point;
        if (readPoint(fields, columns, format, point)) {
            chunk.points.push_back(point);
            p = pastLineBreak(lineEnd(fields.position(), end), end);
            ++chunk.lineCount;
            continue;
        }
        chunk.stoppedAt = chunk.lineCount;
        const char* stopEnd = lineEnd(p, end);
        chunk.stopLine = std::string_view(p, static_cast<std::size_t>(stopEnd - p));
        p = pastLineBreak(stopEnd, end);
        ++chunk.lineCount;
        // Messages count every line of the file, so the rest is still counted.
        while (p != end) {
            const char* next = lineEnd(p, end);
            if (!chunk.textAfterStop && !isBlankLine(std::string_view(p, static_cast<std::size_t>(next - p))))
                chunk.textAfterStop = true;
            p = pastLineBreak(next, end);
            ++chunk.lineCount;
        }
    }
    return chunk;
}

DataLines readChunk(const char* begin, const char* end, RecordColumns columns, const NumberFormat& format) {
    if (columns == RecordColumns{FirstTwoColumns::displacement, FirstTwoColumns::load})
        return readChunk(begin, end, FirstTwoColumns{}, format);
    return readChunk<RecordColumns>(begin, end, columns, format);
}

bool hasText(const DataLines& chunk) {
    return !chunk.points.empty() || (chunk.stoppedAt && (!isBlankLine(chunk.stopLine) || chunk.textAfterStop));
}

// Below this size a second thread costs more than it saves.
constexpr std::size_t kParallelThreshold = 1 << 20;

} // namespace

bool readDataPoint(FieldSplitter& fields, RecordColumns columns, const NumberFormat& format, Point& point) {
    return readPoint(fields, columns, format, point);
}

DataLines readDataLines(std::string_view text, RecordColumns columns, const NumberFormat& format) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();

    // The halves are split after a line break; the second half's points count only when the first read
    // through.
    const char* middle = end;
    if (text.size() >= kParallelThreshold)
        middle = pastLineBreak(lineEnd(begin + text.size() / 2, end), end);
    DataLines second;
    DataLines lines;
    std::exception_ptr secondFailure;
    {
        std::jthread worker;
        if (middle != end) {
            worker = std::jthread([&] {
                try {
                    second = readChunk(middle, end, columns, format);
                } catch (...) {
                    secondFailure = std::current_exception();
                }
            });
        }
        lines = readChunk(begin, middle, columns, format);
    }
    if (secondFailure)
        std::rethrow_exception(secondFailure);
    const std::size_t firstLines = lines.lineCount;
    lines.lineCount += second.lineCount;
    if (lines.stoppedAt) {
        lines.textAfterStop = lines.textAfterStop || hasText(second);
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
