#pragma once

#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace quarvex {

// The file an output goes to: the path given, or the file its links lead to.
struct OutputTarget {
    std::string path;
    bool exists = false;
    struct stat status {}; // the file's, when it exists
    // The path names a file the program has open (/dev/stdout, /dev/fd/3), through a link that only the
    // system can follow.
    bool openFile = false;

    // The folder the target lies in, with its trailing separator; empty for the current folder.
    std::string folder() const;
};

// Follows the links of the output `path` one at a time, each by the rule of mayFollowLink, so that a link
// stays a link. Throws FileError for a link that may not be followed, or a loop of links.
OutputTarget outputTarget(const std::string& path);

// Whether `follower` may follow the link `link` found in the folder `folder`: the rule the system applies
// to the links it follows itself (protected symlinks), which a link read in user space escapes. In a folder
// that is sticky and writable by everyone (/tmp), only a link of the follower's own or of the folder's
// owner is followed, so that another user cannot point the follower's output at one of the follower's files.
bool mayFollowLink(const struct stat& link, const struct stat& folder, uid_t follower);

} // namespace quarvex
