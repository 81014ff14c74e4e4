#include "platform/file_writing.h"

#include "platform/errors.h"
#include "platform/file_descriptor.h"
#include "platform/interrupt_cleanup.h"
#include "platform/output_target.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace quarvex {

namespace {

template <typename Call> Call& currentCall();

template <> FileOutput& currentCall<FileOutput>() {
    static FileOutput output = [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); };
    return output;
}

template <> FileSync& currentCall<FileSync>() {
    static FileSync sync = [](int fd) { return ::fsync(fd); };
    return sync;
}

void writeAll(int fd, std::string_view bytes, const std::string& path) {
    while (!bytes.empty()) {
        const ssize_t written = currentCall<FileOutput>()(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw fileWriteError(path, written < 0 ? errno : ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void sync(int fd, const std::string& path) {
    if (currentCall<FileSync>()(fd) != 0)
        throw fileWriteError(path, errno);
}

// Makes the folder's entries durable, the new name of a renamed file among them.
void syncFolder(const OpenedFolder& folder, const std::string& path) {
    const FileDescriptor fd(::openat(folder.fd.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid())
        throw fileWriteError(path, errno);
    // A file system that cannot sync a folder says so with EINVAL; it keeps its entries its own way.
    if (currentCall<FileSync>()(fd.get()) != 0 && errno != EINVAL)
        throw fileWriteError(path, errno);
}

// The permissions a newly created file gets.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Gives the new content the old file's owner and permissions. A user may give a file only their own
// owner and a group they belong to; when the group cannot be kept, its members get no more than everyone
// else had, as they did before. Set-id bits are not carried over: the system drops them too when a file's
// content is changed.
void keepOwnerAndMode(int fd, const struct stat& old, const std::string& path) {
    mode_t mode = old.st_mode & 0777;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0)
        mode = (mode & ~S_IRWXG) | ((mode & S_IRWXO) << 3);
    if (::fchmod(fd, mode) != 0)
        throw fileWriteError(path, errno);
}

// The hidden name of a temporary file for `name`: a dot, the name, a dot and six random letters, the
// name cut short (at a character's start) where the whole would not fit in a folder entry.
std::string temporaryName(const std::string& name, const std::string& reported) {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static constexpr std::size_t kAdded = 8;
    std::size_t kept = std::min(name.size(), std::size_t{NAME_MAX} - kAdded);
    while (kept > 0 && kept < name.size() && (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80)
        --kept;
    std::array<unsigned char, 6> random{};
    if (::getrandom(random.data(), random.size(), 0) != static_cast<ssize_t>(random.size()))
        throw fileCreateError(reported, errno);
    std::string text(1, '.');
    text.append(name, 0, kept).push_back('.');
    for (const unsigned char byte : random)
        text += kLetters[byte % (sizeof kLetters - 1)];
    return text;
}

// A new hidden file in `folder`, named after the target, that nobody else uses; an interrupting signal
// removes it.
class TemporaryFile {
public:
    TemporaryFile(const OpenedFolder& folder, const std::string& name, const std::string& reported) : folder_(folder) {
        // A signal between creating the file and registering it would leave it behind.
        const InterruptsHeld held;
        for (int tries = 0; !fd_.valid(); ++tries) {
            name_ = temporaryName(name, reported);
            fd_.reset(::openat(folder_.fd.get(), name_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                               S_IRUSR | S_IWUSR));
            if (!fd_.valid() && (errno != EEXIST || tries == 100))
                throw fileCreateError(reported, errno);
        }
        path_ = folder_.path + name_;
        cleanup_.emplace(path_);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        fd_.reset(-1);
        if (!name_.empty())
            ::unlinkat(folder_.fd.get(), name_.c_str(), 0);
    }

    const std::string& path() const { return path_; }
    int fd() const { return fd_.get(); }

    // Opens the file anew after a producer wrote it by its path (and perhaps made it anew), by its name
    // in its folder: what is found there must be a plain file of the program's own.
    void reopen(const std::string& reported) {
        fd_.reset(::openat(folder_.fd.get(), name_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!fd_.valid())
            throw fileWriteError(reported, errno);
        struct stat status {};
        if (::fstat(fd_.get(), &status) != 0)
            throw fileWriteError(reported, errno);
        if (!S_ISREG(status.st_mode) || status.st_nlink != 1 || status.st_uid != ::geteuid())
            throw fileChangedError(reported, path_);
    }

    // Gives the file the permissions of the file it replaces (those of a new file when there is none),
    // makes its content durable and puts it in the target's place.
    void replace(const OutputTarget& target, const std::string& reported) {
        if (target.exists)
            keepOwnerAndMode(fd_.get(), target.status, reported);
        else if (::fchmod(fd_.get(), newFileMode()) != 0)
            throw fileWriteError(reported, errno);
        sync(fd_.get(), reported);
        if (!fd_.close())
            throw fileWriteError(reported, errno);
        if (::renameat(folder_.fd.get(), name_.c_str(), target.folder.fd.get(), target.name.c_str()) != 0)
            throw fileCreateError(reported, errno);
        name_.clear();
        syncFolder(target.folder, reported);
    }

private:
    const OpenedFolder& folder_;
    FileDescriptor fd_{-1};
    std::string name_;
    std::string path_;
    std::optional<RemovedOnInterrupt> cleanup_;
};

// A device or a pipe (/dev/null) cannot be replaced, and must not be; nor a file the program has open
// (/dev/stdout), which would lose what the program writes to it otherwise.
bool isWrittenThrough(const OutputTarget& target) {
    return target.openFile || (target.exists && !S_ISREG(target.status.st_mode) && !S_ISDIR(target.status.st_mode));
}

// A file with more than one name is written into rather than replaced: a new file would take the place of
// one of its names only, and the others would keep the old content. The full content is ready before the
// file is touched (in memory or in a temporary file), and the room it needs is reserved first, so that a
// failure leaves the old content as whole as the system allows.
bool isMultiplyNamed(const OutputTarget& target) {
    return target.exists && S_ISREG(target.status.st_mode) && target.status.st_nlink > 1;
}

// Replacing a file through its folder would pass over the file's own permissions.
void checkWritable(const OutputTarget& target, const std::string& path) {
    if (S_ISDIR(target.status.st_mode))
        throw fileCreateError(path, EISDIR);
    if (::faccessat(target.folder.fd.get(), target.name.c_str(), W_OK, AT_EACCESS) != 0 &&
        (errno == EACCES || errno == EPERM))
        throw fileReadOnlyError(path, target.path());
}

// Writes the content into the target itself, which keeps its identity, owner and permissions. `write`
// writes `size` bytes to the open file it is given.
void writeInPlace(const OutputTarget& target, const std::string& path, std::size_t size,
                  const std::function<void(int fd)>& write) {
    const bool regular = S_ISREG(target.status.st_mode);
    // The path of a file the program has open adds to the file, as the program's other output to it does
    // (standard output sent to a file).
    FileDescriptor fd = openTargetForWriting(target, path, target.openFile && regular ? O_APPEND : 0);
    if (!regular || target.openFile) {
        write(fd.get());
        return;
    }
    const auto length = static_cast<off_t>(size);
    if (length > target.status.st_size) {
        const int reserved = ::posix_fallocate(fd.get(), 0, length);
        // A file system that cannot reserve room (EOPNOTSUPP, EINVAL) leaves a full disk for the write to find.
        if (reserved == ENOSPC || reserved == EDQUOT || reserved == EFBIG)
            throw fileWriteError(path, reserved);
    }
    write(fd.get());
    if (::ftruncate(fd.get(), length) != 0)
        throw fileWriteError(path, errno);
    sync(fd.get(), path);
    if (!fd.close())
        throw fileWriteError(path, errno);
}

// Copies the content of the open file `from` to `to`.
void copyContent(int from, int to, const std::string& path) {
    std::array<char, 65536> buffer;
    for (;;) {
        const ssize_t read = ::read(from, buffer.data(), buffer.size());
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            throw fileWriteError(path, errno);
        if (read == 0)
            return;
        writeAll(to, std::string_view(buffer.data(), static_cast<std::size_t>(read)), path);
    }
}

// Where the content for a file that is written through waits: the system's folder for temporary files,
// as that file's own folder (/dev, /proc/self/fd) is no place for it.
OpenedFolder temporaryFolder(const std::string& reported) {
    const char* folder = std::getenv("TMPDIR");
    const std::string path = folder == nullptr || folder[0] != '/' ? "/tmp/" : folder;
    return openedFolder(path.back() == '/' ? path : path + "/", reported);
}

} // namespace

void writeWholeFile(const std::string& path, std::string_view bytes) {
    const OutputTarget target = outputTarget(path);
    if (isWrittenThrough(target) || isMultiplyNamed(target)) {
        if (!isWrittenThrough(target))
            checkWritable(target, path);
        writeInPlace(target, path, bytes.size(), [&](int fd) { writeAll(fd, bytes, path); });
        return;
    }
    if (target.exists)
        checkWritable(target, path);
    TemporaryFile file(target.folder, target.name, path);
    writeAll(file.fd(), bytes, path);
    file.replace(target, path);
}

void writeFileAtomically(const std::string& path, const std::function<void(const std::string& temporary)>& produce) {
    const OutputTarget target = outputTarget(path);
    if (target.exists && !isWrittenThrough(target))
        checkWritable(target, path);
    const std::optional<OpenedFolder> spare =
        isWrittenThrough(target) ? std::optional<OpenedFolder>(temporaryFolder(path)) : std::nullopt;
    TemporaryFile file(spare ? *spare : target.folder, target.name, path);
    produce(file.path());
    file.reopen(path);
    if (isWrittenThrough(target) || isMultiplyNamed(target)) {
        struct stat produced {};
        if (::fstat(file.fd(), &produced) != 0)
            throw fileWriteError(path, errno);
        writeInPlace(target, path, static_cast<std::size_t>(produced.st_size),
                     [&](int fd) { copyContent(file.fd(), fd, path); });
        return;
    }
    file.replace(target, path);
}

template <typename Call>
ScopedFileCall<Call>::ScopedFileCall(Call call) : previous_(std::exchange(currentCall<Call>(), std::move(call))) {}

template <typename Call> ScopedFileCall<Call>::~ScopedFileCall() {
    currentCall<Call>() = std::move(previous_);
}

template class ScopedFileCall<FileOutput>;
template class ScopedFileCall<FileSync>;

} // namespace quarvex
