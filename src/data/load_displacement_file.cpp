#include "data/load_displacement_file.h"

#include "data/field_splitter.h"
#include "platform/ansi_text.h"
#include "platform/errors.h"

#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace quarvex {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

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

FileContents::FileContents(const std::string& path) {
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        throw fileOpenError(path, errno);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        throw fileOpenError(path, errno);
    if (S_ISDIR(status.st_mode))
        throw fileOpenError(path, EISDIR);
    if (S_ISREG(status.st_mode) && status.st_size > 0) {
        void* mapped = ::mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE,
                              file.get(), 0);
        if (mapped != MAP_FAILED) {
            mapped_ = static_cast<const char*>(mapped);
            mappedSize_ = static_cast<std::size_t>(status.st_size);
            return;
        }
    }
    // Not mappable (a pipe, a special file): read it through.
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw fileOpenError(path, errno);
        }
        if (got == 0)
            break;
        owned_.append(buffer, static_cast<std::size_t>(got));
    }
}

FileContents::~FileContents() {
    if (mapped_ != nullptr)
        ::munmap(const_cast<char*>(mapped_), mappedSize_);
}

namespace {

// The text converted to UTF-8 where it is not UTF-8 already; nothing when the bytes can be read as they
// are (a UTF-8 mark is then still to skip).
std::optional<std::string> decodedText(std::string_view bytes) {
    if (startsWith(bytes, "\xFF\xFE"))
        return utf16ToUtf8(bytes.substr(2), false);
    if (startsWith(bytes, "\xFE\xFF"))
        return utf16ToUtf8(bytes.substr(2), true);
    if (startsWith(bytes, kUtf8Bom) || narrowEncodingIsUtf8())
        return std::nullopt;
    return ansiToUtf8(bytes);
}

struct ChunkResult {
    std::vector<Point> points;
    std::size_t lines = 0;                // lines that begin in the chunk
    std::optional<std::size_t> stoppedAt; // index within the chunk of the first unreadable line
};

ChunkResult parseChunk(const char* p, const char* const end, const NumberFormat& format) {
    ChunkResult chunk;
    chunk.points.reserve(static_cast<std::size_t>(end - p) / 16);
    while (p != end) {
        FieldSplitter fields(p, end);
        std::string_view displacementText;
        std::string_view loadText;
        std::optional<double> displacement;
        std::optional<double> load;
        if (fields.next(displacementText) && (displacement = tryStrToFloat(displacementText, format)) &&
            fields.next(loadText) && (load = tryStrToFloat(loadText, format))) {
            chunk.points.push_back({*displacement, *load});
            p = pastLineBreak(lineEnd(fields.position(), end), end);
            ++chunk.lines;
            continue;
        }
        chunk.stoppedAt = chunk.lines;
        // The message counts every line of the file, so the rest is still counted.
        while (p != end) {
            p = pastLineBreak(lineEnd(p, end), end);
            ++chunk.lines;
        }
    }
    return chunk;
}

// Below this size a second thread costs more than it saves.
constexpr std::size_t kParallelThreshold = 1 << 20;

} // namespace

LoadDisplacementData parseLoadDisplacementText(std::string_view text, const NumberFormat& format) {
    LoadDisplacementData data;
    const char* const end = text.data() + text.size();
    if (text.empty())
        return data;

    // The header is skipped whatever it holds.
    const char* body = pastLineBreak(lineEnd(text.data(), end), end);
    const auto bodySize = static_cast<std::size_t>(end - body);

    // Large files are read in two halves at once, split after a line break; the second half counts only
    // when the first read through.
    const char* middle = end;
    if (bodySize >= kParallelThreshold)
        middle = pastLineBreak(lineEnd(body + bodySize / 2, end), end);
    ChunkResult second;
    std::exception_ptr secondFailure;
    {
        std::jthread worker;
        if (middle != end) {
            worker = std::jthread([&] {
                try {
                    second = parseChunk(middle, end, format);
                } catch (...) {
                    secondFailure = std::current_exception();
                }
            });
        }
        ChunkResult first = parseChunk(body, middle, format);
        data.points = std::move(first.points);
        data.lineCount = 1 + first.lines;
        if (first.stoppedAt)
            data.stoppedAtLine = 1 + *first.stoppedAt;
    }
    if (secondFailure)
        std::rethrow_exception(secondFailure);
    data.lineCount += second.lines;
    if (!data.stoppedAtLine) {
        if (second.stoppedAt)
            data.stoppedAtLine = data.lineCount - second.lines + *second.stoppedAt;
        data.points.insert(data.points.end(), second.points.begin(), second.points.end());
    }
    return data;
}

LoadDisplacementData parseLoadDisplacementBytes(std::string_view bytes, const NumberFormat& format) {
    if (const auto decoded = decodedText(bytes))
        return parseLoadDisplacementText(*decoded, format);
    if (startsWith(bytes, kUtf8Bom))
        bytes.remove_prefix(kUtf8Bom.size());
    return parseLoadDisplacementText(bytes, format);
}

LoadDisplacementData readLoadDisplacementFile(const std::string& path, const NumberFormat& format) {
    const FileContents file(path);
    return parseLoadDisplacementBytes(file.bytes(), format);
}

} // namespace quarvex
