#pragma once

#include <cstdint>
#include <optional>

namespace quarvex::excel {

// The colour of a theme colour index (1 to 16) in the default office theme, as 0xRRGGBB; nothing for
// an index outside the theme.
std::optional<std::uint32_t> themeColourHex(std::int32_t index);

// A packed red + 256 green + 65536 blue as 0xRRGGBB, and back.
constexpr std::uint32_t packedToHex(std::uint32_t packed) {
    return (packed & 0xFF) << 16 | (packed & 0xFF00) | (packed >> 16 & 0xFF);
}
constexpr std::uint32_t hexToPacked(std::uint32_t hex) {
    return packedToHex(hex);
}

} // namespace quarvex::excel
