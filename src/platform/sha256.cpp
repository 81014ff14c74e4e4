/*
 * Feeds bytes to libcrypto in stretches and writes the 32 raw bytes of the result as 64 hex
 * digits. The plain overload runs the stoppable one, so both share one path.
 */
#include "platform/sha256.h"

#include "platform/errors.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace quarvex {

namespace {

// The bytes digested between two looks at the stop request: a millisecond or less.
constexpr std::size_t kStretch = std::size_t{1} << 20;

struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

Exception digestFailure() {
    return Exception("The SHA-256 of the file cannot be computed");
}

} // namespace

FileDigest digestBytes(std::string_view bytes) {
    // A default stop_token can never be asked to stop, so the optional is always filled here; a
    // failure leaves as an exception.
    return *digestBytes(bytes, std::stop_token{});
}

std::optional<FileDigest> digestBytes(std::string_view bytes, std::stop_token stop) {
    const std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        throw digestFailure();
    // Empty input skips the loop and still gets a digest, that of zero bytes. The last stretch may
    // be short: 2.5 MiB goes as 1, 1 and 0.5.
    for (std::size_t at = 0; at < bytes.size(); at += kStretch) {
        if (stop.stop_requested())
            return std::nullopt;
        if (EVP_DigestUpdate(context.get(), bytes.data() + at, std::min(kStretch, bytes.size() - at)) != 1)
            throw digestFailure();
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int digestSize = 0;
    if (EVP_DigestFinal_ex(context.get(), digest.data(), &digestSize) != 1 || digestSize != 32)
        throw digestFailure();
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * digestSize);
    for (unsigned int i = 0; i < digestSize; ++i) {
        // High half first: the byte 0xa7 gives "a", then "7".
        text += kDigits[digest[i] >> 4];
        text += kDigits[digest[i] & 0xf];
    }
    return FileDigest{bytes.size(), std::move(text)};
}

} // namespace quarvex
