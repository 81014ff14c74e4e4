#pragma once

#include <QSettings>

namespace quarvex {

// The choices the program keeps between runs, in the user's settings for the program.
inline QSettings programSettings() {
    return QSettings(QStringLiteral("Quarvex"), QStringLiteral("Quarvex"));
}

// Whether the chart shows its legend, in the window and in every picture.
inline const QString kLegendSetting = QStringLiteral("View/Legend");

} // namespace quarvex
