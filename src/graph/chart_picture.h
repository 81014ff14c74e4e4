#pragma once

#include <string>

namespace quarvex {

class CurveChart;

// Writes what the chart shows, at its present size, in the format its name's extension asks for (see
// pictureFormatFor): a bitmap for .bmp, .png, .jpg and .jpeg, vector drawing for .svg and .pdf. A name
// without an extension, or with any other one, is written as a BMP under exactly that name, byte for byte. Throws
// FileError naming the file and the system's reason when it cannot be created or written.
void writeChartPicture(CurveChart& chart, const std::string& path);

} // namespace quarvex
