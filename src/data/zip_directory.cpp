#include "data/zip_directory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <utility>

namespace quarvex {

namespace {

constexpr std::string_view kEndSignature("PK\x05\x06", 4);
constexpr std::string_view kEntrySignature("PK\x01\x02", 4);
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kEntrySize = 46;
constexpr std::size_t kLocalHeaderSize = 30;
// Deflate packs at most 1032 bytes into one; a little room for tiny members.
constexpr std::uint64_t kMostUnpackedPerPacked = 1032;
constexpr std::uint64_t kUnpackedRoom = 1024;

std::uint32_t readLittle(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint32_t value = 0;
    for (std::size_t i = width; i-- > 0;)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The end record the reader takes, found as it finds it: it looks back from the end of the file in stretches
// of the largest end record, reading each stretch backwards, and so misses a signature that crosses from
// one stretch into the next, and one followed by a 6 (its matching starts afresh after a mismatch, past the
// byte that broke it). It takes the last one it finds however far back it stands. A directory weighed
// otherwise may not be the one read.
std::size_t findEndRecordAsTheReaderDoes(std::string_view bytes) {
    constexpr std::size_t kStretch = kEndSize + 0xFFFF;
    for (std::size_t stretchEnd = bytes.size(); stretchEnd > 0;) {
        const std::size_t stretchStart = stretchEnd - std::min(stretchEnd, kStretch);
        std::size_t matched = 0;
        for (std::size_t i = stretchEnd; i-- > stretchStart;) {
            if (bytes[i] != kEndSignature[kEndSignature.size() - 1 - matched])
                matched = 0;
            else if (++matched == kEndSignature.size())
                return i;
        }
        stretchEnd = stretchStart;
    }
    return std::string_view::npos;
}

ZipClaims withFault(ZipClaims claims, std::string fault) {
    claims.fault = std::move(fault);
    return claims;
}

} // namespace

ZipClaims weighZipDirectory(std::string_view bytes) {
    ZipClaims claims;
    const std::size_t end = findEndRecordAsTheReaderDoes(bytes);
    if (end == std::string_view::npos || bytes.size() - end < kEndSize)
        return claims;

    const std::size_t entries = readLittle(bytes, end + 10, 2);
    std::size_t at = readLittle(bytes, end + 16, 4);
    const auto entryFollows = [&] {
        return at <= bytes.size() && bytes.size() - at >= kEntrySignature.size() &&
               bytes.substr(at, kEntrySignature.size()) == kEntrySignature;
    };
    // Two members of one name are read as the first by one program and as the last by another: which
    // curve the user sees would depend on where the file is opened.
    std::unordered_set<std::string> names;
    // The reader takes member after member for as long as one follows, whatever the count says, so every
    // member that follows is weighed, counted or not.
    for (std::size_t i = 0; i < entries || entryFollows(); ++i) {
        if (!entryFollows() || bytes.size() - at < kEntrySize)
            return withFault(claims, "its zip directory does not hold the members it counts");
        const std::uint32_t crc32 = readLittle(bytes, at + 16, 4);
        const std::uint32_t packed = readLittle(bytes, at + 20, 4);
        const std::uint32_t unpacked = readLittle(bytes, at + 24, 4);
        const std::size_t nameSize = readLittle(bytes, at + 28, 2);
        const std::size_t extraSize = readLittle(bytes, at + 30, 2);
        const std::size_t commentSize = readLittle(bytes, at + 32, 2);
        const std::uint64_t local = readLittle(bytes, at + 42, 4);
        const std::size_t entrySize = kEntrySize + nameSize + extraSize + commentSize;
        if (bytes.size() - at < entrySize)
            return withFault(claims, "its zip directory does not hold the members it counts");
        const std::string name(bytes.substr(at + kEntrySize, nameSize));
        // A zip64 member marks its sizes 0xFFFFFFFF, and the reader takes the mark for the size: no
        // workbook of the size that needs zip64 is read, so the mark is weighed as any other size.
        if (local + kLocalHeaderSize + packed > bytes.size())
            return withFault(claims, "its member \"" + name + "\" claims " + std::to_string(packed) +
                                         " packed bytes, more than the file holds");
        if (unpacked > packed * kMostUnpackedPerPacked + kUnpackedRoom)
            return withFault(claims, "its member \"" + name + "\" claims " + std::to_string(unpacked) +
                                         " bytes, more than its " + std::to_string(packed) + " packed bytes can hold");
        if (!names.insert(name).second)
            return withFault(claims, "its zip directory lists two members named \"" + name + "\"");
        claims.unpackedBytes += unpacked;
        claims.members.push_back({name, crc32, unpacked});
        at += entrySize;
    }
    return claims;
}

} // namespace quarvex
