#include "export/report_file.h"

#include "platform/ansi_text.h"
#include "platform/errors.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace quarvex {

void writeReportFile(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += utf8ToAnsi(line);
        text += "\r\n";
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file)
        throw fileCreateError(path, errno);
    if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size() || std::fflush(file.get()) != 0)
        throw fileWriteError(path, errno);
}

} // namespace quarvex
