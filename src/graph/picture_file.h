#pragma once

#include <QImage>
#include <QPointF>
#include <string>

class QPainter;
class QWidget;

namespace quarvex {

// Writes the picture to the path exactly as given, byte for byte, in the named format ("BMP", "PNG", "JPEG"). Throws
// FileError naming the file and the system's reason when it cannot be created or written.
void writePicture(const QImage& picture, const std::string& path, const char* format);

// Draws the widget at the painter's place, scaled, as vector drawing where the painter draws so. A chart's
// scene is drawn itself: through the view, the legend would show its first marker's label alone.
void drawWidget(QPainter& painter, QWidget& widget, QPointF at = {}, double scale = 1.0);

// Writes what the widget shows, at its present size, as vector drawing in the named format ("SVG" or
// "PDF", a page of the widget's size in points). Throws as writePicture.
void writeVectorPicture(QWidget& widget, const std::string& path, const char* format);

} // namespace quarvex
