#pragma once

#include "data/file_contents.h"
#include "data/point.h"
#include "platform/number_text.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarvex {

// What reading a load–displacement file gave: the points of the data lines in file order, the number of
// lines (header included), and the index of the line at which reading stopped, if it did.
struct LoadDisplacementData {
    std::vector<Point> points;
    std::size_t lineCount = 0;
    std::optional<std::size_t> stoppedAtLine;
};

// Line 0 is a header and always skipped; every further line gives (field 0, field 1) as (displacement,
// load). Reading stops at the first line that does not.
LoadDisplacementData parseLoadDisplacementText(std::string_view text, const NumberFormat& format);

// The same for a file's bytes: a UTF-8 or UTF-16 byte-order mark selects that encoding, no mark the
// narrow locale encoding.
LoadDisplacementData parseLoadDisplacementBytes(std::string_view bytes, const NumberFormat& format);

// Throws FileError when the file cannot be opened or read.
LoadDisplacementData readLoadDisplacementFile(const std::string& path, const NumberFormat& format);

} // namespace quarvex
