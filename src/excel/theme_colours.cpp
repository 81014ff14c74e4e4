#include "excel/theme_colours.h"

#include <array>

namespace quarvex::excel {

std::optional<std::uint32_t> themeColourHex(std::int32_t index) {
    // Dark 1, light 1, dark 2, light 2, six accents, hyperlink, followed hyperlink; text 1, background 1,
    // text 2 and background 2 repeat the first four.
    static constexpr std::array<std::uint32_t, 16> kTheme = {
        0x000000, 0xFFFFFF, 0x44546A, 0xE7E6E6, 0x4472C4, 0xED7D31, 0xA5A5A5, 0xFFC000,
        0x5B9BD5, 0x70AD47, 0x0563C1, 0x954F72, 0x000000, 0xFFFFFF, 0x44546A, 0xE7E6E6,
    };
    if (index < 1 || index > static_cast<std::int32_t>(kTheme.size()))
        return std::nullopt;
    return kTheme[static_cast<std::size_t>(index - 1)];
}

} // namespace quarvex::excel
