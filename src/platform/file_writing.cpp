#include "platform/file_writing.h"

#include "platform/errors.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace quarvex {

void writeWholeFile(const std::string& path, std::string_view bytes) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file)
        throw fileCreateError(path, errno);
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() || std::fflush(file.get()) != 0)
        throw fileWriteError(path, errno);
}

} // namespace quarvex
