#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace quarvex {

// A file as it was read: its size in bytes and the SHA-256 of those bytes.
struct FileDigest {
    std::uint64_t size = 0;
    std::string sha256; // lowercase hex
};

// The digest of bytes already read. It goes through libcrypto, which uses the processor's SHA
// instructions where there are any: a digest of its own took half the time of a whole analysis.
// Throws Exception when libcrypto cannot compute it (no SHA-256 in its configured providers).
FileDigest digestBytes(std::string_view bytes);

// The same, given up between two megabytes when `stop` is asked for: none then.
std::optional<FileDigest> digestBytes(std::string_view bytes, std::stop_token stop);

} // namespace quarvex
