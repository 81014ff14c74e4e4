/*
 * Converts and joins every line in memory first, so the file is touched only once the whole text
 * is ready.
 */
#include "export/report_file.h"

#include "platform/ansi_text.h"
#include "platform/file_writing.h"

namespace quarvex {

void writeReportFile(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += utf8ToAnsi(line);
        text += "\r\n";
    }
    writeWholeFile(path, text);
}

} // namespace quarvex
