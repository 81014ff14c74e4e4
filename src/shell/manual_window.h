#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace quarvex {

// The user manual in a window of its own, from the pages bundled with the program, so that it needs no
// network.
class ManualWindow : public QWidget {
    Q_OBJECT
public:
    explicit ManualWindow(QWidget* parent);

    // Shows the manual at a section's anchor; at its start for an empty one.
    void showSection(const QString& anchor);
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_ = nullptr;
};

// The bundled page's address, "qrc:/manual/index.html".
QString manualPageUrl();

} // namespace quarvex
