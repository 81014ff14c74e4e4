// What the screenshot tours share: a first run that leaves the user's settings alone, time for the windows
// to draw, the screen saved to a file, and boxes that print their text instead of waiting for a click.
#pragma once

#include "graph/program_font.h"
#include "shell/qt_dialogs.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <iostream>

namespace tour {

// A first run, whatever the user's own runs left; the settings it writes are thrown away with it.
class FirstRun {
public:
    FirstRun() {
        QApplication::setFont(quarvex::programFont());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder_.path());
    }

private:
    QTemporaryDir settingsFolder_;
};

inline void settle() {
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(25);
    }
}

// The screen, or the part of it given, once the windows have drawn.
inline void saveScreen(const QString& path, const QRect& area = QRect()) {
    settle();
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPixmap shot =
        area.isNull() ? screen->grabWindow(0) : screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    shot.save(path);
    std::cout << "wrote " << path.toStdString() << '\n';
}

class PrintingDialogs : public quarvex::QtDialogs {
public:
    void message(QWidget*, quarvex::MessageType, const QString& text) override {
        std::cout << "message: " << text.toStdString() << '\n';
    }
    void exceptionReport(QWidget*, const QString& text) override {
        std::cout << "error: " << text.toStdString() << '\n';
    }
};

} // namespace tour
