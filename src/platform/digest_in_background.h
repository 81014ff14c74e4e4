#pragma once

#include "platform/sha256.h"

#include <exception>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

namespace quarvex {

// The digest of bytes, taken on a thread of its own while the caller goes on: an import hands over its
// points as soon as they are parsed, and the digest is waited for only by what shows it. The bytes stay
// with their keeper until the digest is taken; given up (destroyed or assigned over) before then, the
// digest stops within a megabyte.
class DigestInBackground {
public:
    // `bytes` must stay valid as long as `keeper` lives.
    DigestInBackground(std::shared_ptr<const void> keeper, std::string_view bytes);

    // Waits for the digest. Throws what digestBytes throws. Not on an object moved from.
    FileDigest take();

private:
    struct Taking {
        std::shared_ptr<const void> keeper; // released as soon as the digest is taken
        std::string_view bytes;
        std::optional<FileDigest> digest;
        std::exception_ptr failure;
    };
    // Shared with the thread, so that either may go first.
    std::shared_ptr<Taking> taking_;
    std::jthread thread_;
};

} // namespace quarvex
