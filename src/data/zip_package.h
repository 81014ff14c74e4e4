#pragma once

#include "data/zip_directory.h"

#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The members of a zip held in memory, unpacked one at a time by name.
namespace quarvex {

class ZipPackage {
public:
    // `claims` are what weighZipDirectory found in the same bytes. Throws liborcus's zip_error when the
    // bytes hold no zip directory. The bytes must outlive the package.
    ZipPackage(std::string_view bytes, std::vector<ZipMemberClaim> claims);
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    // The unpacked bytes of the member of that name; nothing when there is no such member. Throws FileError
    // when they are not the bytes the zip's directory gives for it.
    std::optional<std::string> member(std::string_view name) const;

private:
    orcus::zip_archive_stream_blob stream_;
    orcus::zip_archive archive_;
    std::vector<ZipMemberClaim> claims_;
};

} // namespace quarvex
