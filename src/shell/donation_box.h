#pragma once

#include <QDialog>

namespace quarvex {

class Dialogs;

// "Donation (捐助)": how to support the project.
class TDonationBox : public QDialog {
    Q_OBJECT
public:
    TDonationBox(Dialogs& dialogs, QWidget* parent);

public slots:
    void btn1Click();
};

} // namespace quarvex
