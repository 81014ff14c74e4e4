/*
 * Reads a load–displacement file in three steps, each callable by itself: fetching the file's
 * bytes, decoding them to text, and parsing the data lines after the header.
 */
#include "data/load_displacement_file.h"

#include "data/data_lines.h"
#include "data/text_decoding.h"

namespace quarvex {

LoadDisplacementData parseLoadDisplacementText(std::string_view text, const NumberFormat& format) {
    LoadDisplacementData data;
    // Without this an empty text would count one line, its header.
    if (text.empty())
        return data;

    // The header is skipped whatever it holds.
    const char* const end = text.data() + text.size();
    const char* body = pastLineBreak(lineEnd(text.data(), end), end);
    DataLines lines =
        readDataLines(std::string_view(body, static_cast<std::size_t>(end - body)), RecordColumns{}, format);
    data.points = std::move(lines.points);
    data.lineCount = 1 + lines.lineCount;
    // The data lines are counted from the one after the header, so index 2 there becomes index 3
    // in the text.
    if (lines.stoppedAt)
        data.stoppedAtLine = 1 + *lines.stoppedAt;
    return data;
}

LoadDisplacementData parseLoadDisplacementBytes(std::string_view bytes, const NumberFormat& format) {
    const DecodedText decoded(bytes);
    return parseLoadDisplacementText(decoded.text(), format);
}

LoadDisplacementData readLoadDisplacementFile(const std::string& path, const NumberFormat& format) {
    const FileContents file(path);
    return parseLoadDisplacementBytes(file.bytes(), format);
}

} // namespace quarvex
