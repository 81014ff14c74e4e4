#include "data/zip_package.h"

#include "platform/errors.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace quarvex {

namespace {

// A fuzzer's mutations would almost never get past the checksum to the parts read after it.
bool matchesChecksum([[maybe_unused]] const unsigned char* bytes, [[maybe_unused]] std::size_t size,
                     [[maybe_unused]] std::uint32_t crc32) {
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    return true;
#else
    return crc32_z(0, bytes, size) == crc32;
#endif
}

} // namespace

ZipPackage::ZipPackage(std::string_view bytes, std::vector<ZipMemberClaim> claims)
    : stream_(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), archive_(&stream_),
      claims_(std::move(claims)) {
    archive_.load();
}

std::optional<std::string> ZipPackage::member(std::string_view name) const {
    // The reader takes the first member of a name, as the directory lists them; so does the check.
    const auto claim =
        std::find_if(claims_.begin(), claims_.end(), [&](const ZipMemberClaim& member) { return member.name == name; });
    if (claim == claims_.end())
        return std::nullopt;
    std::vector<unsigned char> unpacked;
    if (!archive_.read_file_entry(name, unpacked))
        return std::nullopt;
    // The reader takes a deflated stream that breaks off, or that a flipped bit turned into other text, for
    // the member: only the size and checksum the directory gives tell a damaged member from a sound one, and
    // a number read from a damaged one would be taken without a word.
    const std::size_t size = claim->unpackedBytes;
    if (unpacked.size() < size || !matchesChecksum(unpacked.data(), size, claim->crc32))
        throw FileError("its member \"" + claim->name + "\" does not match its checksum");
    return std::string(unpacked.begin(), unpacked.begin() + static_cast<std::ptrdiff_t>(size));
}

} // namespace quarvex
