#pragma once

#include <QDialog>

namespace quarvex {

class Dialogs;

// "About": the product, its makers and their addresses.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    TAboutBox(Dialogs& dialogs, QWidget* parent);

public slots:
    void OKButtonClick();
};

} // namespace quarvex
