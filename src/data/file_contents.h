#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quarvex {

// What may be read. A file a series names was chosen by whoever sent the series: a pipe there would keep
// the program waiting for a writer that never comes.
enum class FileKinds {
    RegularOrPipe, // what the user names: a file, or a pipe read to its end
    RegularOnly,   // a file alone; a pipe, a device or a folder is refused at once, without waiting on it
};

// A whole file's bytes in memory of the program's own.
class FileContents {
public:
    // Throws FileError when the file cannot be opened or read, and when it is neither a regular file nor
    // a pipe (nor a regular file, for RegularOnly): a device such as /dev/zero would be read until the
    // memory runs out.
    explicit FileContents(const std::string& path, FileKinds kinds = FileKinds::RegularOrPipe);
    FileContents(const FileContents&) = delete;
    FileContents& operator=(const FileContents&) = delete;
    std::string_view bytes() const {
        return pages_.data != nullptr ? std::string_view(pages_.data, size_) : std::string_view(owned_);
    }

private:
    // Memory mapped for the bytes alone, unmapped with its owner.
    struct Pages {
        Pages() = default;
        Pages(const Pages&) = delete;
        Pages& operator=(const Pages&) = delete;
        ~Pages();
        char* data = nullptr;
        std::size_t length = 0;
    };

    Pages pages_; // the first size_ bytes read from the file
    std::size_t size_ = 0;
    std::string owned_; // the bytes of a file that is not a regular one
};

} // namespace quarvex
