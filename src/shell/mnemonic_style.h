#pragma once

#include <QProxyStyle>

#include <vector>

class QWidget;

namespace quarvex {

// Underlines the menus' mnemonics only while Alt is held, so that the menus look as they always did.
class MnemonicStyle : public QProxyStyle {
    Q_OBJECT
public:
    // The style of the widgets given, which are repainted when Alt goes down or up; owned by the parent.
    MnemonicStyle(const std::vector<QWidget*>& widgets, QObject* parent);

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showUnderlines(bool shown);

    std::vector<QWidget*> widgets_;
    bool altHeld_ = false;
};

} // namespace quarvex
