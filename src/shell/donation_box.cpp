/*
 * Lays out a dialog of fixed size by pixel coordinates: two header pictures, a framed picture
 * under each, a donation link and a button that closes it. The children belong to the dialog,
 * which deletes them.
 */
#include "shell/donation_box.h"

#include "shell/information_widgets.h"
#include "shell/project_links.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace quarvex {

namespace {

// The frame is always 300 by 300 at height 70, so only the left edge varies between panels.
QLabel* picturePanel(const char* name, const QString& resource, QWidget* parent, int left) {
    auto* panel = new QLabel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(left, 70, 300, 300);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setPixmap(picture(resource));
    // The picture is stretched to fill the label, whatever its own size or proportions.
    panel->setScaledContents(true);
    panel->setToolTip(project::kWebsiteShown);
    return panel;
}

} // namespace

TDonationBox::TDonationBox(Dialogs& dialogs, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DonationBox"));
    setWindowTitle(QStringLiteral("Donation (捐助)"));
    // This call replaces all window flags, so Qt::Dialog must be repeated to keep it a dialog
    // window. The fixed-size hint acts on Windows only.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(651, 463);

    placePicture("Image1", QStringLiteral(":/quarvex/header-support.png"), this, 10, 8);
    placePicture("Image2", QStringLiteral(":/quarvex/header-thanks.png"), this, 341, 8);
    picturePanel("Panel1", QStringLiteral(":/quarvex/panel-a.png"), this, 10);
    // The right panel ends at 341 + 300 = 641, which leaves the same margin of 10 as at the left.
    picturePanel("Panel2", QStringLiteral(":/quarvex/panel-b.png"), this, 341);
    placeLabel("lbl10", QStringLiteral("Donation (捐助) :    "), this, 10, 392);
    placeLink("lbl11", project::kDonationShown, project::kDonation, true, dialogs, this, 150, 392);

    auto* btn1 = new QPushButton(QStringLiteral("Close"), this);
    btn1->setObjectName(QStringLiteral("btn1"));
    // Centred: (651 - 75) / 2 = 288.
    btn1->setGeometry(288, 425, 75, 28);
    connect(btn1, &QPushButton::clicked, this, &TDonationBox::btn1Click);
}

void TDonationBox::btn1Click() {
    accept();
}

} // namespace quarvex
