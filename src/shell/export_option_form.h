/*
 * Declares a modal-capable form that sits between a set of export options and the widgets that
 * show them. Values travel as one ExportOptionControls in both directions: showControls() takes
 * one in and shownControls() gives one back. The options are held by reference, so what the form
 * writes reaches the caller's own object.
 */
#pragma once

#include "export/excel_export_options.h"
#include "export/export_option_controls.h"
#include "platform/number_text.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace quarvex {

class Dialogs;

// "Export Options": shows the workbook export's options and writes them back on "Update". What the
// controls mean and how they read is ExportOptionControls' business; the dialog only shows and forwards.
class TExportOptionForm : public QDialog {
    Q_OBJECT
public:
    // The dialogs and the options are kept as references and must outlive the form.
    TExportOptionForm(Dialogs& dialogs, ExcelExportOptions& options, const NumberFormat& format, QWidget* parent);

    void showControls(const ExportOptionControls& controls);
    ExportOptionControls shownControls() const;

public slots:
    void btn1Click();
    void btn2Click();

private:
    void createSerieGroup();
    void createAxisGroup();
    void createLegendGroup();
    void createTitleGroup();
    void createPlotAreaGroup();
    void createExportModeGroup();

    Dialogs& dialogs_;
    ExcelExportOptions& options_;
    // Kept by value, so a later change to the caller's format does not reach a form already built.
    NumberFormat format_;
    // These pointers start as null: no method may use a widget before it has been created.
    QComboBox* cbb1 = nullptr;
    QComboBox* cbb2 = nullptr;
    QComboBox* cbb3 = nullptr;
    QComboBox* cbb4 = nullptr;
    QComboBox* cbb5 = nullptr;
    QCheckBox* chk1 = nullptr;
    QCheckBox* chk2 = nullptr;
    QCheckBox* chk3 = nullptr;
    QCheckBox* chk4 = nullptr;
    QCheckBox* chk5 = nullptr;
    QCheckBox* chk6 = nullptr;
    QCheckBox* chk7 = nullptr;
    QLineEdit* edt1 = nullptr;
    QLineEdit* edt2 = nullptr;
    QLineEdit* edt3 = nullptr;
    QLineEdit* edt4 = nullptr;
    QLineEdit* edt5 = nullptr;
    QLineEdit* edt6 = nullptr;
    QLineEdit* edt7 = nullptr;
    QLineEdit* edt8 = nullptr;
    QLineEdit* edt9 = nullptr;
    QLineEdit* edt10 = nullptr;
    QRadioButton* rb1 = nullptr;
    QRadioButton* rb2 = nullptr;
};

} // namespace quarvex
