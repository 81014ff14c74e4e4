#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace quarvex {

// Writes the bytes as the file's whole new content. The bytes go to a new temporary file in the target's
// folder, made durable, which then replaces the target in one step: an existing file survives a failed
// write intact, and a reader never sees half a file. The replacement keeps the old file's permissions (and
// its owner, where the user may set it). What cannot be replaced is written into instead: a device or a
// pipe (/dev/null, /dev/stdout), and a file with more than one name, which stays one file for all of them.
// A link is followed to its file, so that the link stays a link, except a link that another user planted
// in a folder everyone may write to, wherever on the path it is met. In a sticky folder that others may
// write to, a pipe or file another user planted, and a file with more than one name, are left alone. The
// path is walked one name at a time from opened folders, and what is opened must be what was checked.
// Throws FileError naming the file and the reason when it cannot be created or written, when it is an
// existing file the user may not write, for such a link or planted file, and when something on the way
// was replaced meanwhile.
void writeWholeFile(const std::string& path, std::string_view bytes);

// The same for content that a library writes to a file itself: `produce` writes the temporary file whose
// path it is given and throws when it fails.
void writeFileAtomically(const std::string& path, const std::function<void(const std::string& temporary)>& produce);

// How bytes reach an open file (the system's write) and how an open file or folder is made durable (the
// system's fsync), by default. A test puts its own in place, one that fails as a full disk does, for as
// long as a ScopedFileCall lives.
using FileOutput = std::function<ssize_t(int fd, const void* data, std::size_t size)>;
using FileSync = std::function<int(int fd)>;

template <typename Call> class ScopedFileCall {
public:
    explicit ScopedFileCall(Call call);
    ScopedFileCall(const ScopedFileCall&) = delete;
    ScopedFileCall& operator=(const ScopedFileCall&) = delete;
    ~ScopedFileCall();

private:
    Call previous_;
};

extern template class ScopedFileCall<FileOutput>;
extern template class ScopedFileCall<FileSync>;
using ScopedFileOutput = ScopedFileCall<FileOutput>;
using ScopedFileSync = ScopedFileCall<FileSync>;

} // namespace quarvex
