#include "data/file_contents.h"

#include "platform/errors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarvex {

namespace {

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

} // namespace quarvex
