#include "platform/file_writing.h"

#include "platform/errors.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace quarvex {

namespace {

FileOutput& fileOutput() {
    static FileOutput output = [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); };
    return output;
}

// A new file beside the target, named after it, that nobody else uses.
struct TemporaryFile {
    std::string path;
    int fd = -1;

    explicit TemporaryFile(const std::string& target) {
        const std::size_t slash = target.find_last_of('/');
        const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
        const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
        std::string pattern = folder + "." + name + ".XXXXXX";
        fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0)
            throw fileCreateError(target, errno);
        path = pattern;
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (fd >= 0)
            ::close(fd);
        if (!path.empty())
            ::unlink(path.c_str());
    }

    // Gives the temporary file the permissions a newly created file would have, closes it and puts it in
    // the target's place.
    void replace(const std::string& target) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
        const int closing = ::close(fd);
        fd = -1;
        if (closing != 0)
            throw fileWriteError(target, errno);
        if (::rename(path.c_str(), target.c_str()) != 0)
            throw fileCreateError(target, errno);
        path.clear();
    }
};

void writeAll(int fd, std::string_view bytes, const std::string& path) {
    while (!bytes.empty()) {
        const ssize_t written = fileOutput()(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw fileWriteError(path, written < 0 ? errno : ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Where the new content goes: a link is followed to its file, so that the link stays a link.
std::string resolvedTarget(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

// A device or a pipe (/dev/null, /dev/stdout) is written into as it is: it cannot be replaced, and must
// not be.
bool isSpecialFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

} // namespace

void writeWholeFile(const std::string& path, std::string_view bytes) {
    if (isSpecialFile(path)) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            throw fileCreateError(path, errno);
        struct Closer {
            int fd;
            ~Closer() { ::close(fd); }
        } closer{fd};
        writeAll(fd, bytes, path);
        return;
    }
    const std::string target = resolvedTarget(path);
    TemporaryFile file(target);
    writeAll(file.fd, bytes, path);
    file.replace(target);
}

void writeFileAtomically(const std::string& path, const std::function<void(const std::string& temporary)>& produce) {
    const std::string target = resolvedTarget(path);
    TemporaryFile file(target);
    produce(file.path);
    file.replace(target);
}

ScopedFileOutput::ScopedFileOutput(FileOutput output) : previous_(std::exchange(fileOutput(), std::move(output))) {}

ScopedFileOutput::~ScopedFileOutput() {
    fileOutput() = std::move(previous_);
}

} // namespace quarvex
