#pragma once

#include <QFont>

namespace quarvex {

// The program's font, the same on every machine so that windows and pictures look alike everywhere.
inline QFont programFont() {
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(11);
    return font;
}

} // namespace quarvex
