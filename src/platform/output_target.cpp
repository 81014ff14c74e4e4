#include "platform/output_target.h"

#include "platform/errors.h"

#include <cerrno>
#include <climits>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace quarvex {

namespace {

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The system's own limit on links in a row.
constexpr int kMaxLinks = 40;

} // namespace

std::string OutputTarget::folder() const {
    return folderOf(path);
}

bool mayFollowLink(const struct stat& link, const struct stat& folder, uid_t follower) {
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == follower || link.st_uid == folder.st_uid;
}

OutputTarget outputTarget(const std::string& path) {
    std::string current = path;
    for (int links = 0; links <= kMaxLinks; ++links) {
        OutputTarget target{current};
        // Nothing there is a new file; a folder on the way that is missing is for the creation to report.
        if (::lstat(current.c_str(), &target.status) != 0)
            return target;
        target.exists = true;
        if (!S_ISLNK(target.status.st_mode))
            return target;

        const std::string folder = folderOf(current);
        const char* const folderPath = folder.empty() ? "." : folder.c_str();
        // The links under /proc/self/fd lead to open files, which may have no name at all ("pipe:[…]").
        struct statfs fileSystem {};
        if (::statfs(folderPath, &fileSystem) == 0 && fileSystem.f_type == PROC_SUPER_MAGIC) {
            if (::stat(current.c_str(), &target.status) != 0)
                throw fileCreateError(path, errno);
            target.openFile = true;
            return target;
        }
        struct stat folderStatus {};
        if (::stat(folderPath, &folderStatus) != 0)
            throw fileCreateError(path, errno);
        if (!mayFollowLink(target.status, folderStatus, ::geteuid()))
            throw fileLinkRefusedError(path, current);
        char text[PATH_MAX];
        const ssize_t length = ::readlink(current.c_str(), text, sizeof text);
        if (length < 0)
            throw fileCreateError(path, errno);
        if (static_cast<std::size_t>(length) == sizeof text)
            throw fileCreateError(path, ENAMETOOLONG);
        const std::string next = length > 0 && text[0] == '/'
                                     ? std::string(text, static_cast<std::size_t>(length))
                                     : folder + std::string(text, static_cast<std::size_t>(length));
        current = next;
    }
    throw fileCreateError(path, ELOOP);
}

} // namespace quarvex
