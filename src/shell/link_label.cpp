/*
 * Implements a text label that behaves like a link. A left click emits clicked() with the stored
 * address, and whoever is connected does the opening. The enter and leave events switch the look
 * through setHovered(), but only if hover was asked for.
 */
#include "shell/link_label.h"

#include <QMouseEvent>

namespace quarvex {

LinkLabel::LinkLabel(const QString& text, QString url, bool hover, QWidget* parent)
    : QLabel(text, parent), url_(std::move(url)), hover_(hover) {
    setCursor(Qt::PointingHandCursor);
    // Sets the resting look at once, so a label without hover is bold and black too.
    setHovered(false);
}

void LinkLabel::setHovered(bool hovered) {
    QFont look = font();
    look.setBold(true);
    look.setUnderline(hovered);
    setFont(look);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, hovered ? Qt::blue : Qt::black);
    setPalette(colours);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // The release must fall inside the label: dragging off it before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(url_);
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    if (hover_)
        setHovered(true);
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event) {
    if (hover_)
        setHovered(false);
    QLabel::leaveEvent(event);
}

} // namespace quarvex
