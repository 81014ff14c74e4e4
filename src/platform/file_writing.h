#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace quarvex {

// Writes the bytes as the file's whole new content. The bytes go to a new temporary file in the target's
// folder, which then replaces the target in one step: an existing file survives a failed write intact,
// and a reader never sees half a file. Throws FileError naming the file and the system's reason when it
// cannot be created or written.
void writeWholeFile(const std::string& path, std::string_view bytes);

// The same for content that a library writes to a file itself: `produce` writes the temporary file whose
// path it is given and throws when it fails.
void writeFileAtomically(const std::string& path, const std::function<void(const std::string& temporary)>& produce);

// How bytes reach an open file: the system's write by default. A test puts its own in place, one that
// fails as a full disk does, for as long as a ScopedFileOutput lives.
using FileOutput = std::function<ssize_t(int fd, const void* data, std::size_t size)>;

class ScopedFileOutput {
public:
    explicit ScopedFileOutput(FileOutput output);
    ScopedFileOutput(const ScopedFileOutput&) = delete;
    ScopedFileOutput& operator=(const ScopedFileOutput&) = delete;
    ~ScopedFileOutput();

private:
    FileOutput previous_;
};

} // namespace quarvex
