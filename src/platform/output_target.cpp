#include "platform/output_target.h"

#include "platform/errors.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace quarvex {

namespace {

// The system's own limit on links in a row.
constexpr int kMaxLinks = 40;

// A folder is only walked through; O_PATH needs no more than the right to pass, as the system's own walk.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

CheckToOpen& checkToOpen() {
    static CheckToOpen call;
    return call;
}

void betweenCheckAndOpen(const std::string& path) {
    if (checkToOpen())
        checkToOpen()(path);
}

bool sameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

OpenedFolder described(FileDescriptor fd, std::string path, const std::string& reported) {
    OpenedFolder folder{std::move(fd), std::move(path), {}};
    if (!folder.fd.valid() || ::fstat(folder.fd.get(), &folder.status) != 0)
        throw fileCreateError(reported, errno);
    return folder;
}

OpenedFolder startOf(bool absolute, const std::string& reported) {
    return described(FileDescriptor(::open(absolute ? "/" : ".", kFolderFlags)), absolute ? "/" : "", reported);
}

OpenedFolder parentOf(const OpenedFolder& folder, const std::string& reported) {
    return described(FileDescriptor(::openat(folder.fd.get(), "..", kFolderFlags)), folder.path + "../", reported);
}

// Opens the folder `name`, found in `parent` as `checked`, and makes sure that it is the folder checked.
OpenedFolder subfolderOf(const OpenedFolder& parent, const std::string& name, const struct stat& checked,
                         const std::string& reported) {
    const std::string path = parent.path + name;
    betweenCheckAndOpen(path);
    FileDescriptor fd(::openat(parent.fd.get(), name.c_str(), kFolderFlags));
    // A folder that became a link, or a file, since it was checked.
    if (!fd.valid() && S_ISDIR(checked.st_mode) && (errno == ENOTDIR || errno == ELOOP))
        throw fileChangedError(reported, path);
    OpenedFolder folder = described(std::move(fd), path + "/", reported);
    if (!sameFile(folder.status, checked))
        throw fileChangedError(reported, path);
    return folder;
}

// Puts the names of `path` on the stack `names`, the first on top. A path that ends in a separator names
// a folder, as "." at its end does.
void pushNames(std::vector<std::string>& names, const std::string& path) {
    std::vector<std::string> inOrder;
    for (std::size_t at = 0; at < path.size();) {
        const std::size_t slash = std::min(path.find('/', at), path.size());
        if (slash > at)
            inOrder.push_back(path.substr(at, slash - at));
        at = slash + 1;
    }
    if (path.back() == '/')
        inOrder.push_back(".");
    names.insert(names.end(), inOrder.rbegin(), inOrder.rend());
}

std::string linkText(const OpenedFolder& folder, const std::string& name, const std::string& reported) {
    char text[PATH_MAX];
    const ssize_t length = ::readlinkat(folder.fd.get(), name.c_str(), text, sizeof text);
    if (length < 0)
        throw fileCreateError(reported, errno);
    if (length == 0)
        throw fileCreateError(reported, ENOENT);
    if (static_cast<std::size_t>(length) == sizeof text)
        throw fileCreateError(reported, ENAMETOOLONG);
    return std::string(text, static_cast<std::size_t>(length));
}

// The links under /proc/self/fd lead to open files, which may have no name at all ("pipe:[…]").
bool isProcessFolder(const OpenedFolder& folder) {
    struct statfs fileSystem {};
    return ::fstatfs(folder.fd.get(), &fileSystem) == 0 && fileSystem.f_type == PROC_SUPER_MAGIC;
}

void checkShared(const OutputTarget& target, const std::string& reported) {
    if (mayWriteIntoShared(target.status, target.folder.status, ::geteuid()))
        return;
    if (target.status.st_nlink > 1 && S_ISREG(target.status.st_mode))
        throw fileWithOtherNamesRefusedError(reported, target.path());
    throw fileOfAnotherUserRefusedError(reported, target.path());
}

// Walks `path` to its last name; with `toFolder`, the last name is a folder too, and the walk opens it.
OutputTarget walk(const std::string& path, const std::string& reported, bool toFolder) {
    if (path.empty())
        throw fileCreateError(reported, ENOENT);
    std::vector<std::string> names;
    pushNames(names, path);
    OutputTarget target;
    target.folder = startOf(path.front() == '/', reported);
    int links = 0;
    while (!names.empty()) {
        const std::string name = std::move(names.back());
        names.pop_back();
        const bool last = names.empty() && !toFolder;
        if (name == "." || name == "..") {
            if (name == "..")
                target.folder = parentOf(target.folder, reported);
            if (last)
                throw fileCreateError(reported, EISDIR);
            continue;
        }
        struct stat status {};
        if (::fstatat(target.folder.fd.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT || !last)
                throw fileCreateError(reported, errno);
            target.name = name;
            return target;
        }
        if (S_ISLNK(status.st_mode)) {
            if (last && isProcessFolder(target.folder)) {
                if (::fstatat(target.folder.fd.get(), name.c_str(), &target.status, 0) != 0)
                    throw fileCreateError(reported, errno);
                target.name = name;
                target.exists = target.openFile = true;
                return target;
            }
            if (!mayFollowLink(status, target.folder.status, ::geteuid()))
                throw fileLinkRefusedError(reported, target.folder.path + name);
            if (++links > kMaxLinks)
                throw fileCreateError(reported, ELOOP);
            const std::string text = linkText(target.folder, name, reported);
            pushNames(names, text);
            if (text.front() == '/')
                target.folder = startOf(true, reported);
            continue;
        }
        if (last) {
            target.name = name;
            target.exists = true;
            target.status = status;
            checkShared(target, reported);
            return target;
        }
        target.folder = subfolderOf(target.folder, name, status, reported);
    }
    return target;
}

} // namespace

OutputTarget outputTarget(const std::string& path) {
    return walk(path, path, false);
}

OpenedFolder openedFolder(const std::string& path, const std::string& reported) {
    return std::move(walk(path, reported, true).folder);
}

FileDescriptor openTargetForWriting(const OutputTarget& target, const std::string& reported, int flags) {
    betweenCheckAndOpen(target.path());
    // Only the system can follow the link to a file the program has open; any other target was checked as
    // what it is, and a link put in its place is not followed.
    flags |= O_WRONLY | O_CLOEXEC | (target.openFile ? 0 : O_NOFOLLOW);
    const int dir = target.folder.fd.get();
    FileDescriptor fd(::openat(dir, target.name.c_str(), flags | O_NONBLOCK));
    if (!fd.valid() && errno == ENXIO && S_ISFIFO(target.status.st_mode))
        fd.reset(::openat(dir, target.name.c_str(), flags));
    if (!fd.valid() && errno == ELOOP && !target.openFile)
        throw fileChangedError(reported, target.path());
    if (!fd.valid())
        throw fileCreateError(reported, errno);
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0)
        throw fileCreateError(reported, errno);
    if (!sameFile(opened, target.status))
        throw fileChangedError(reported, target.path());
    const int status = ::fcntl(fd.get(), F_GETFL);
    if (status < 0 || ::fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK) != 0)
        throw fileCreateError(reported, errno);
    return fd;
}

bool mayFollowLink(const struct stat& link, const struct stat& folder, uid_t follower) {
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == follower || link.st_uid == folder.st_uid;
}

bool mayWriteIntoShared(const struct stat& file, const struct stat& folder, uid_t writer) {
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & (S_IWOTH | S_IWGRP)) != 0;
    if (!shared || !(S_ISREG(file.st_mode) || S_ISFIFO(file.st_mode)))
        return true;
    if (S_ISREG(file.st_mode) && file.st_nlink > 1)
        return false;
    return file.st_uid == writer || file.st_uid == folder.st_uid;
}

ScopedCheckToOpen::ScopedCheckToOpen(CheckToOpen call) : previous_(std::exchange(checkToOpen(), std::move(call))) {}

ScopedCheckToOpen::~ScopedCheckToOpen() {
    checkToOpen() = std::move(previous_);
}

} // namespace quarvex
