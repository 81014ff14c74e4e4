#include "graph/picture_file.h"

#include "platform/errors.h"

#include <QFile>

namespace quarvex {

void writePicture(const QImage& picture, const QString& path, const char* format) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw FileError("Cannot create file \"" + path.toStdString() + "\". " + file.errorString().toStdString());
    if (!picture.save(&file, format))
        throw FileError("Cannot write file \"" + path.toStdString() + "\". " + file.errorString().toStdString());
}

const char* pictureFormatFor(const QString& path) {
    return path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) ? "PNG" : "BMP";
}

} // namespace quarvex
