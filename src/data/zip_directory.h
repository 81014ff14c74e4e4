#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A workbook is a zip file, and its reader sets aside as much memory as the zip's directory says each
// member holds before it reads a byte of it. A damaged directory can claim gigabytes for a member of a
// file of a few hundred bytes, so the claims are weighed against the file first.
namespace quarvex {

// What the directory says of one member: what its unpacked bytes must come to.
struct ZipMemberClaim {
    std::string name;
    std::uint32_t crc32 = 0;
    std::uint32_t unpackedBytes = 0;
};

struct ZipClaims {
    // Why a member listed in the zip's central directory cannot be what it claims: packed bytes beyond the
    // end of the file, more unpacked bytes than a deflated stream of its packed size can give, or a second
    // member of a name already listed. Nothing when every member fits, and when there is no directory to weigh (the
    // reader then tells what is wrong).
    std::optional<std::string> fault;
    // The unpacked bytes the members claim, all together: each may fit while together they fill the
    // memory. Up to the fault, when there is one.
    std::uint64_t unpackedBytes = 0;
    // Every member weighed, in the directory's order.
    std::vector<ZipMemberClaim> members;
};

ZipClaims weighZipDirectory(std::string_view bytes);

} // namespace quarvex
