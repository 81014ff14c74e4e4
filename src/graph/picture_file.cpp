#include "graph/picture_file.h"

#include "platform/errors.h"
#include "platform/file_writing.h"

#include <QBuffer>
#include <QByteArray>

namespace quarvex {

void writePicture(const QImage& picture, const QString& path, const char* format) {
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, format))
        throw Exception("Cannot encode the picture as " + std::string(format));
    writeWholeFile(path.toStdString(), std::string_view(encoded.constData(), static_cast<std::size_t>(encoded.size())));
}

} // namespace quarvex
