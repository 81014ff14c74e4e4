#pragma once

#include "platform/file_descriptor.h"

#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace quarvex {

// A folder held open, so that what is made in it, renamed or opened there is made in this folder, whatever
// becomes of the path that led to it.
struct OpenedFolder {
    FileDescriptor fd{-1};
    // The path it was reached by, with its trailing separator; empty for the current folder.
    std::string path;
    struct stat status {};
};

// The file an output goes to: the path given, or the file its links lead to, as a name in its opened folder.
struct OutputTarget {
    OpenedFolder folder;
    std::string name;
    bool exists = false;
    struct stat status {}; // the file's, when it exists
    // The path names a file the program has open (/dev/stdout, /dev/fd/3), through a link that only the
    // system can follow.
    bool openFile = false;

    // The path the target was reached by.
    std::string path() const { return folder.path + name; }
};

// Walks the output `path` one name at a time, each folder opened relative to the one before it and each
// link read and followed by the rule of mayFollowLink, so that nothing on the way is resolved twice and a
// link stays a link. An existing target in a folder that others may write to must pass mayWriteIntoShared.
// Throws FileError for a missing folder, a link that may not be followed, a loop of links, a refused
// target, and anything on the way that is replaced between its check and its opening.
OutputTarget outputTarget(const std::string& path);

// The folder `path` leads to, walked as outputTarget walks. `reported` names the output in messages.
OpenedFolder openedFolder(const std::string& path, const std::string& reported);

// Opens the existing target to write into it: write-only, never through a link it did not check, without
// waiting on a device; a pipe without a reader is waited for, as a shell's redirection waits. Throws
// FileError when what is opened is not the file that was checked.
FileDescriptor openTargetForWriting(const OutputTarget& target, const std::string& reported, int flags);

// Whether `follower` may follow the link `link` found in the folder `folder`: the rule the system applies
// to the links it follows itself (protected symlinks), which a link read in user space escapes. In a folder
// that is sticky and writable by everyone (/tmp), only a link of the follower's own or of the folder's
// owner is followed, so that another user cannot point the follower's output at one of the follower's files.
bool mayFollowLink(const struct stat& link, const struct stat& folder, uid_t follower);

// Whether `writer` may write to the existing `file` found in `folder`. In a sticky folder that others may
// write to, a pipe or a regular file planted by another user (neither the writer nor the folder's owner)
// is left alone, as the system's strictest protection of fifos and regular files leaves it; so is a file
// with more than one name, which another user may have linked there to read what is written into it.
bool mayWriteIntoShared(const struct stat& file, const struct stat& folder, uid_t writer);

// Called with a path after it was checked and before it is opened; a test puts its own in place, one that
// replaces what was checked, for as long as a ScopedCheckToOpen lives.
using CheckToOpen = std::function<void(const std::string& path)>;

class ScopedCheckToOpen {
public:
    explicit ScopedCheckToOpen(CheckToOpen call);
    ScopedCheckToOpen(const ScopedCheckToOpen&) = delete;
    ScopedCheckToOpen& operator=(const ScopedCheckToOpen&) = delete;
    ~ScopedCheckToOpen();

private:
    CheckToOpen previous_;
};

} // namespace quarvex
