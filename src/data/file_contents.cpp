#include "data/file_contents.h"

#include "platform/errors.h"
#include "platform/file_descriptor.h"
#include "platform/memory_advice.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace quarvex {

namespace {

struct RangeRead {
    std::size_t bytes = 0; // fewer than asked when the file ended early
    int error = 0;
};

// Reads bytes [from, to) of the file into the same offsets of the buffer.
RangeRead readRange(int fd, char* buffer, std::size_t from, std::size_t to) {
    RangeRead read;
    while (from + read.bytes < to) {
        const std::size_t at = from + read.bytes;
        const ssize_t got = ::pread(fd, buffer + at, to - at, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            read.error = errno;
            break;
        }
        if (got == 0)
            break;
        read.bytes += static_cast<std::size_t>(got);
    }
    return read;
}

// Above this size the second half is read on a thread of its own.
constexpr std::size_t kParallelReadThreshold = std::size_t{4} << 20;

} // namespace

FileContents::FileContents(const std::string& path, FileKinds kinds) {
    // Opened without waiting: opening a pipe waits for its writer, and the kind of file is told only once
    // it is open, by the descriptor itself, so that no other file can take its place between look and read.
    const bool regularOnly = kinds == FileKinds::RegularOnly;
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | (regularOnly ? O_NONBLOCK : 0)));
    if (file.get() < 0)
        throw fileOpenError(path, errno);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        throw fileOpenError(path, errno);
    if (S_ISDIR(status.st_mode))
        throw fileOpenError(path, EISDIR);
    if (regularOnly && !S_ISREG(status.st_mode))
        throw FileError("Cannot open file \"" + path + "\". It is " +
                        (S_ISFIFO(status.st_mode)   ? "a pipe"
                         : S_ISSOCK(status.st_mode) ? "a socket"
                                                    : "a device") +
                        ", not a regular file");
    // A device or a socket may never end (/dev/zero, /dev/urandom, a terminal): only a file or a pipe is
    // read to its end.
    if (!S_ISREG(status.st_mode) && !S_ISFIFO(status.st_mode))
        throw FileError("Cannot open file \"" + path + "\". It is " +
                        (S_ISSOCK(status.st_mode) ? "a socket" : "a device") + ", not a file or a pipe");
    if (S_ISREG(status.st_mode) && status.st_size > 0) {
        // Copied into fresh memory on huge pages rather than mapped: every 4 kB page of a mapped file
        // faults on its first reading, which costs more than the copy.
        const auto size = static_cast<std::size_t>(status.st_size);
        const std::size_t length =
            size >= kHugePageSize ? (size + kHugePageSize - 1) / kHugePageSize * kHugePageSize : size;
        void* pages = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages != MAP_FAILED) {
            pages_.data = static_cast<char*>(pages);
            pages_.length = length;
            adviseHugePages(pages_.data, length);
            const std::size_t half = size >= kParallelReadThreshold ? size / 2 : size;
            RangeRead second;
            RangeRead first;
            {
                std::jthread worker;
                if (half != size)
                    worker = std::jthread([&] { second = readRange(file.get(), pages_.data, half, size); });
                first = readRange(file.get(), pages_.data, 0, half);
            }
            if (first.error != 0 || second.error != 0)
                throw fileOpenError(path, first.error != 0 ? first.error : second.error);
            // A file that shrank while being read ends where its bytes ended.
            size_ = first.bytes < half ? first.bytes : half + second.bytes;
            return;
        }
    }
    // A pipe, or no memory to map: read it through.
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

FileContents::Pages::~Pages() {
    if (data != nullptr)
        ::munmap(data, length);
}

} // namespace quarvex
