#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quarvex {

// The SHA-256 digest of a byte stream given in pieces of any size, so that a large file passes through
// a small buffer rather than being held whole.
class Sha256 {
public:
    Sha256();
    void update(std::string_view bytes);
    // The digest of everything given; the object is spent afterwards.
    std::array<std::uint8_t, 32> finish();

private:
    void compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> pending_{};
    std::size_t pendingSize_ = 0;
    std::uint64_t totalBytes_ = 0;
};

// The digest as 64 lowercase hexadecimal digits.
std::string hexDigest(const std::array<std::uint8_t, 32>& digest);

// A file as it was read: its size in bytes and the SHA-256 of those bytes.
struct FileDigest {
    std::uint64_t size = 0;
    std::string sha256; // lowercase hex
};

// The digest of bytes already read.
FileDigest digestBytes(std::string_view bytes);

} // namespace quarvex
