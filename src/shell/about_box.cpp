/*
 * Builds a dialog of fixed size in its constructor, with each widget at pixel coordinates and no
 * layout. Pictures and texts are children of a sunken panel, while the OK button belongs to the
 * dialog itself and closes it. Links receive the Dialogs object passed in.
 */
#include "shell/about_box.h"

#include "shell/information_widgets.h"
#include "shell/link_label.h"
#include "shell/project_links.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace quarvex {

TAboutBox::TAboutBox(Dialogs& dialogs, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    // The positions below are absolute, so the size is fixed too. The panel keeps a margin of 8 at
    // the left and right: 8 + 751 + 8 = 767.
    setFixedSize(767, 558);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(8, 8, 751, 500);

    placePicture("ProgramIcon", QStringLiteral(":/quarvex/banner.png"), panel, 16, 16);
    placePicture("Logo", QStringLiteral(":/quarvex/logo.png"), panel, 574, 16);
    placePicture("Methods", QStringLiteral(":/quarvex/methods.png"), panel, 16, 200);

    QLabel* product = placeLabel("ProductName", QStringLiteral("Quarvex"), panel, 370, 24);
    QFont large = product->font();
    large.setBold(true);
    large.setPixelSize(22);
    product->setFont(large);
    // Outside a layout a label does not grow with its font, so it is fitted again once the larger
    // one is set.
    product->adjustSize();
    placeLabel("ProductNameChinese", QStringLiteral("荷载-位移曲线特征点分析"), panel, 370, 60);
    placeLabel("Version", QStringLiteral("Version: ") + project::kVersion, panel, 370, 90);

    // Captions start at 280 and their values at 280 + 130 = 410, which forms two columns.
    const int left = 280;
    placeLabel("Developers", QStringLiteral("Developers:                "), panel, left, 200);
    placeLabel("Maker", project::kMaker, panel, left + 130, 200);
    placeLabel("Employer", QStringLiteral("Open tools for structural testing"), panel, left + 130, 222);
    placeLabel("Email", QStringLiteral("E-mail:  contact@quarvex.example.org"), panel, left, 256);
    placeLabel("Messenger", QStringLiteral("Chat:  #quarvex on the project forum"), panel, left, 278);
    placeLabel("Channel", QStringLiteral("News:  quarvex.example.org/news"), panel, left, 300);
    placeLabel("Website", QStringLiteral("Website : "), panel, left, 334);
    placeLink("lbl6", project::kWebsiteShown, project::kWebsite, true, dialogs, panel, left + 130, 334);
    placeLabel("Donation", QStringLiteral("Donation (捐助) :    "), panel, left, 358);
    placeLink("lbl11", project::kDonationShown, project::kDonation, true, dialogs, panel, left + 130, 358);
    LinkLabel* thanks =
        placeLink("lbl9", QStringLiteral("Thank you for using Quarvex! News and help: ") + project::kWebsiteShown,
                  project::kWebsite, false, dialogs, panel, left, 410);
    // The palette is copied, changed in one role and set back, so the label's other colours stay
    // as they were.
    QPalette purple = thanks->palette();
    purple.setColor(QPalette::WindowText, QColor(128, 0, 128));
    thanks->setPalette(purple);

    auto* OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    // Centred across the dialog: (767 - 75) / 2 = 346.
    OKButton->setGeometry(346, 518, 75, 28);
    // Enter presses the default button, so it closes the box.
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
}

void TAboutBox::OKButtonClick() {
    accept();
}

} // namespace quarvex
