#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quarvex {

// A whole file's bytes, mapped into memory where the file allows it.
class FileContents {
public:
    // Throws FileError when the file cannot be opened or read.
    explicit FileContents(const std::string& path);
    FileContents(const FileContents&) = delete;
    FileContents& operator=(const FileContents&) = delete;
    ~FileContents();
    std::string_view bytes() const {
        return mapped_ ? std::string_view(mapped_, mappedSize_) : std::string_view(owned_);
    }

private:
    const char* mapped_ = nullptr;
    std::size_t mappedSize_ = 0;
    std::string owned_;
};

} // namespace quarvex
