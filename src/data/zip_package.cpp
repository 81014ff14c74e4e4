#include "data/zip_package.h"

#include <cstdint>
#include <vector>

namespace quarvex {

ZipPackage::ZipPackage(std::string_view bytes)
    : stream_(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), archive_(&stream_) {
    archive_.load();
}

std::optional<std::string> ZipPackage::member(std::string_view name) const {
    for (std::size_t i = 0, count = archive_.get_file_entry_count(); i < count; ++i) {
        if (archive_.get_file_entry_name(i) != name)
            continue;
        std::vector<unsigned char> unpacked;
        if (!archive_.read_file_entry(name, unpacked))
            return std::nullopt;
        return std::string(unpacked.begin(), unpacked.end());
    }
    return std::nullopt;
}

} // namespace quarvex
