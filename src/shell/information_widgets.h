#pragma once

#include <QString>

class QLabel;
class QPixmap;
class QWidget;

namespace quarvex {

class Dialogs;
class LinkLabel;

// Pieces the information boxes share.
QPixmap picture(const QString& resource);
QLabel* placeLabel(const char* name, const QString& text, QWidget* parent, int left, int top);
QLabel* placePicture(const char* name, const QString& resource, QWidget* parent, int left, int top);
// A link label at (left, top) whose click opens its address through the dialogs.
LinkLabel* placeLink(const char* name, const QString& text, const QString& url, bool hover, Dialogs& dialogs,
                     QWidget* parent, int left, int top);

} // namespace quarvex
