#pragma once

#include <QLabel>

namespace quarvex {

// A label that opens a web address when clicked. With hover on, the mouse over it turns it blue, bold
// and underlined, and leaving turns it back to black and bold.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString& text, QString url, bool hover, QWidget* parent = nullptr);
    const QString& url() const { return url_; }
    void setHovered(bool hovered);

signals:
    void clicked(const QString& url);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString url_;
    bool hover_;
};

} // namespace quarvex
