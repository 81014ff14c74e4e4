#pragma once

#include <optional>
#include <string>

namespace quarvex {

// The name without its folder and without its extension (from the last dot of the name on).
std::string fileStem(const std::string& path);

// The folder part of a path with its trailing separator; empty for a bare name.
std::string folderOf(const std::string& path);

// The picture format a path's extension asks for, any letter case: "PNG" for .png, "JPEG" for .jpg and
// .jpeg, "BMP" for .bmp, "SVG" for .svg, "PDF" for .pdf; nothing for any other name, which no picture is
// written to.
std::optional<std::string> pictureFormatFor(const std::string& path);

} // namespace quarvex
