/*
 * Picks the format from the path, then sends SVG and PDF to the vector writer and anything else,
 * as a grabbed image, to the bitmap writer.
 */
#include "graph/chart_picture.h"

#include "graph/curve_chart.h"
#include "graph/picture_file.h"
#include "workbench/file_names.h"

namespace quarvex {

void writeChartPicture(CurveChart& chart, const std::string& path) {
    const std::string format = pictureFormatFor(path).value_or("BMP");
    if (format == "SVG" || format == "PDF")
        writeVectorPicture(chart, path, format.c_str());
    else
        writePicture(chart.picture(), path, format.c_str());
}

} // namespace quarvex
