#include "graph/picture_file.h"

#include "platform/errors.h"
#include "platform/file_writing.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QWidget>

#include <string_view>

namespace quarvex {

namespace {

void writeEncoded(const QByteArray& encoded, const std::string& path) {
    writeWholeFile(path, std::string_view(encoded.constData(), static_cast<std::size_t>(encoded.size())));
}

void render(QWidget& widget, QPaintDevice& device, const std::string& format) {
    QPainter painter;
    if (!painter.begin(&device))
        throw Exception("Cannot draw the picture as " + format);
    drawWidget(painter, widget);
    painter.end();
}

} // namespace

void drawWidget(QPainter& painter, QWidget& widget, QPointF at, double scale) {
    // Layout requests still posted would leave the axis labels sized for the previous range.
    QCoreApplication::sendPostedEvents();
    painter.save();
    painter.translate(at);
    painter.scale(scale, scale);
    if (auto* view = qobject_cast<QGraphicsView*>(&widget))
        view->scene()->render(&painter, QRectF(QPointF(), QSizeF(widget.size())), view->sceneRect());
    else
        widget.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.restore();
}

void writePicture(const QImage& picture, const std::string& path, const char* format) {
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, format))
        throw Exception("Cannot encode the picture as " + std::string(format));
    writeEncoded(encoded, path);
}

void writeVectorPicture(QWidget& widget, const std::string& path, const char* format) {
    // Drawn into memory first, so that a file that cannot be written is reported as for the bitmaps.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    const QSize size = widget.size();
    if (std::string_view(format) == "SVG") {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setResolution(96);
        render(widget, svg, format);
    } else if (std::string_view(format) == "PDF") {
        // At 72 dots per inch a pixel is a point, so the page is the widget's size.
        QPdfWriter pdf(&buffer);
        pdf.setResolution(72);
        pdf.setPageSize(QPageSize(QSizeF(size), QPageSize::Point));
        pdf.setPageMargins(QMarginsF());
        render(widget, pdf, format);
    } else {
        throw Exception("Cannot draw the picture as " + std::string(format));
    }
    buffer.close();
    writeEncoded(encoded, path);
}

} // namespace quarvex
