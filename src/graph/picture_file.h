#pragma once

#include <QImage>
#include <QString>

namespace quarvex {

// Writes the picture to the path exactly as given, in the named format ("BMP", "PNG", "JPEG"). Throws
// FileError naming the file and the system's reason when it cannot be created or written.
void writePicture(const QImage& picture, const QString& path, const char* format);

} // namespace quarvex
