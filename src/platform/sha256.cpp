#include "platform/sha256.h"

#include "platform/errors.h"

#include <openssl/evp.h>

#include <array>
#include <utility>

namespace quarvex {

FileDigest digestBytes(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int digestSize = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &digestSize, EVP_sha256(), nullptr) != 1 ||
        digestSize != 32)
        throw Exception("The SHA-256 of the file cannot be computed");
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * digestSize);
    for (unsigned int i = 0; i < digestSize; ++i) {
        text += kDigits[digest[i] >> 4];
        text += kDigits[digest[i] & 0xf];
    }
    return {bytes.size(), std::move(text)};
}

} // namespace quarvex
