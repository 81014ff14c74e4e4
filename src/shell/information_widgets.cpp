/*
 * Builds the small labels, pictures and links of a box that is laid out by hand, at fixed
 * positions instead of in a layout. Each place function creates a child of the given parent, which
 * then owns and deletes it, and returns it for further changes. Pictures pass through picture(),
 * which sees to it that the resources are registered before the first one is loaded.
 */
#include "shell/information_widgets.h"

#include "shell/desktop_open.h"
#include "shell/link_label.h"

#include <QLabel>
#include <QPixmap>

// Resources linked from a static library are registered by hand; outside any namespace, as Qt asks.
static void registerPictures() {
    Q_INIT_RESOURCE(quarvex);
}

namespace quarvex {

QLabel* placeLabel(const char* name, const QString& text, QWidget* parent, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(left, top);
    // No layout sizes the label, so it takes the size of its text here.
    label->adjustSize();
    return label;
}

QPixmap picture(const QString& resource) {
    // A static is initialised once, so the registration runs on the first call only; the comma
    // expression makes its value true.
    static const bool registered = (registerPictures(), true);
    (void)registered;
    return QPixmap(resource);
}

QLabel* placePicture(const char* name, const QString& resource, QWidget* parent, int left, int top) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setPixmap(picture(resource));
    label->move(left, top);
    label->adjustSize();
    return label;
}

LinkLabel* placeLink(const char* name, const QString& text, const QString& url, bool hover, Dialogs& dialogs,
                     QWidget* parent, int left, int top) {
    auto* link = new LinkLabel(text, url, hover, parent);
    link->setObjectName(QString::fromLatin1(name));
    link->move(left, top);
    link->adjustSize();
    // The parent is the connection's context, so the link stops calling when either is destroyed;
    // the dialogs are captured by reference and must live as long.
    QObject::connect(link, &LinkLabel::clicked, parent,
                     [&dialogs, parent](const QString& address) { openWebPage(dialogs, parent->window(), address); });
    return link;
}

} // namespace quarvex
