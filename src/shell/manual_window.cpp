/*
 * Shows the bundled manual page in a text browser that fills its own window. showSection() builds
 * the page's address, adds the anchor as the fragment and loads it. Taking the address from
 * manualPageUrl() also registers the resources, without which the page could not be found.
 */
#include "shell/manual_window.h"

#include "graph/qt_text.h"
#include "workbench/manual_topics.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// Resources linked from a static library are registered by hand; outside any namespace, as Qt asks.
static void registerManual() {
    Q_INIT_RESOURCE(manual);
}

namespace quarvex {

QString manualPageUrl() {
    static const bool registered = (registerManual(), true);
    (void)registered;
    return QStringLiteral("qrc:/manual/") + qs(std::string(kManualPage));
}

// Qt::Window makes this a separate window although it has a parent, which still owns it.
ManualWindow::ManualWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("UserManual"));
    setWindowTitle(QStringLiteral("User Manual"));
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("manualBrowser"));
    browser_->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(680, 720);
}

void ManualWindow::showSection(const QString& anchor) {
    QUrl url(manualPageUrl());
    // An anchor "x" gives an address ending in "#x"; without one the address has no fragment.
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    browser_->setSource(url);
}

} // namespace quarvex
