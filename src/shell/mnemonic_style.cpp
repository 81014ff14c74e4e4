/*
 * Hides the underlines of shortcut letters until Alt is pressed. An event filter on the
 * application tracks the key in altHeld_, styleHint() answers from that flag, and a change
 * repaints the widgets so that they ask again.
 */
#include "shell/mnemonic_style.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace quarvex {

MnemonicStyle::MnemonicStyle(const std::vector<QWidget*>& widgets, QObject* parent) : widgets_(widgets) {
    // The base class takes a style, not a parent, so the parent is set here; setStyle() does not
    // pass ownership to the widgets.
    setParent(parent);
    for (QWidget* widget : widgets_)
        widget->setStyle(this);
    qApp->installEventFilter(this);
}

int MnemonicStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returnData) const {
    if (hint == SH_UnderlineShortcut && !altHeld_)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

bool MnemonicStyle::eventFilter(QObject* watched, QEvent* event) {
    // Alt let go in another program sends no release here, so losing activation clears the flag as
    // well.
    const auto type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt)
        showUnderlines(type == QEvent::KeyPress);
    else if (type == QEvent::ApplicationDeactivate)
        showUnderlines(false);
    return QProxyStyle::eventFilter(watched, event);
}

void MnemonicStyle::showUnderlines(bool shown) {
    // A held key repeats its press events; only a real change repaints.
    if (altHeld_ == shown)
        return;
    altHeld_ = shown;
    for (QWidget* widget : widgets_)
        widget->update();
}

} // namespace quarvex
