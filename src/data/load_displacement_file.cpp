#include "data/load_displacement_file.h"

#include "data/field_splitter.h"
#include "platform/ansi_text.h"
#include "platform/errors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarvex {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

const char* lineEnd(const char* p, const char* end) {
    while (p != end && *p != '\n' && *p != '\r')
        ++p;
    return p;
}

// Moves past one line break (CR, LF or CR LF) at p.
const char* pastLineBreak(const char* p, const char* end) {
    if (p == end)
        return p;
    if (*p == '\r' && p + 1 != end && p[1] == '\n')
        return p + 2;
    return p + 1;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::string readWholeFile(const std::string& path) {
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        throw fileOpenError(path, errno);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        throw fileOpenError(path, errno);
    if (S_ISDIR(status.st_mode))
        throw fileOpenError(path, EISDIR);
    std::string bytes;
    bytes.resize(status.st_size > 0 ? static_cast<std::size_t>(status.st_size) : 0);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(bytes.size() + 65536); // a file that grew, or one without a size (a pipe)
        const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw fileOpenError(path, errno);
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

std::string decodeTextFile(std::string bytes) {
    if (startsWith(bytes, "\xEF\xBB\xBF"))
        return bytes.substr(3);
    if (startsWith(bytes, "\xFF\xFE"))
        return utf16ToUtf8(std::string_view(bytes).substr(2), false);
    if (startsWith(bytes, "\xFE\xFF"))
        return utf16ToUtf8(std::string_view(bytes).substr(2), true);
    if (narrowEncodingIsUtf8())
        return bytes;
    return ansiToUtf8(bytes);
}

LoadDisplacementData parseLoadDisplacementText(std::string_view text, const NumberFormat& format) {
    LoadDisplacementData data;
    const char* p = text.data();
    const char* const end = text.data() + text.size();
    if (p == end)
        return data;

    // The header is skipped whatever it holds.
    p = pastLineBreak(lineEnd(p, end), end);
    std::size_t line = 1;
    data.points.reserve(text.size() / 16);

    while (p != end) {
        FieldSplitter fields(p, end);
        std::string_view displacementText;
        std::string_view loadText;
        std::optional<double> displacement;
        std::optional<double> load;
        if (fields.next(displacementText) && (displacement = tryStrToFloat(displacementText, format)) &&
            fields.next(loadText) && (load = tryStrToFloat(loadText, format))) {
            data.points.push_back({*displacement, *load});
            p = pastLineBreak(lineEnd(fields.position(), end), end);
            ++line;
            continue;
        }
        data.stoppedAtLine = line;
        // The message counts every line of the file, so the rest is still counted.
        while (p != end) {
            p = pastLineBreak(lineEnd(p, end), end);
            ++line;
        }
        data.lineCount = line;
        return data;
    }
    data.lineCount = line;
    return data;
}

LoadDisplacementData readLoadDisplacementFile(const std::string& path, const NumberFormat& format) {
    const std::string text = decodeTextFile(readWholeFile(path));
    return parseLoadDisplacementText(text, format);
}

} // namespace quarvex
