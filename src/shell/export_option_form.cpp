/*
 * Builds the chart export options dialog by pixel coordinates and moves values between its
 * controls and an ExportOptionControls. The constructor creates the groups through small helpers
 * that place and name each widget. After that, showControls fills the widgets from a set of values
 * and shownControls reads them back into one. Update passes what is shown to UpdateExportOptions,
 * which does the reading of the texts and reports a bad one by throwing; Cancel only closes the
 * dialog.
 */
#include "shell/export_option_form.h"

#include "graph/program_font.h"
#include "graph/qt_text.h"
#include "platform/errors.h"
#include "shell/dialogs.h"
#include "shell/information_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace quarvex {

namespace {

// Within a group: labels at the left, their controls in one column to the right.
constexpr int kLabelLeft = 12;
constexpr int kControlLeft = 114;
// The controls end at 114 + 92 = 206, inside the narrowest group's width of 215.
constexpr int kControlWidth = 92;
constexpr int kRowHeight = 21;

// Returns the widget with its own type, so a caller can create, name, place and store it in one
// expression. The geometry is relative to the widget's parent, which owns it.
template <typename Widget> Widget* named(Widget* widget, const char* name, QRect geometry) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

QGroupBox* addGroup(const char* name, const QString& caption, QWidget* parent, QRect geometry) {
    return named(new QGroupBox(caption, parent), name, geometry);
}

// The label sits 3 pixels lower than the field so that its text lines up with the text inside: a
// field at 22 has its label at 25.
QLineEdit* addEdit(const char* label, const QString& caption, const char* name, QWidget* group, int top) {
    placeLabel(label, caption, group, kLabelLeft, top + 3);
    return named(new QLineEdit(group), name, QRect(kControlLeft, top, kControlWidth, kRowHeight));
}

// The array's length is a template parameter, so lists of different lengths share this function.
// Items are added in array order, which makes a list's current index the position in its array;
// reordering such an array changes what a stored index selects.
template <std::size_t N>
QComboBox* addList(const char* label, const QString& caption, const char* name, QWidget* group, int top,
                   const std::array<std::string_view, N>& items, bool editable) {
    placeLabel(label, caption, group, kLabelLeft, top + 3);
    auto* list = named(new QComboBox(group), name, QRect(kControlLeft, top, kControlWidth, kRowHeight));
    for (const std::string_view item : items)
        list->addItem(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())));
    if (editable) {
        list->setEditable(true);
        // A typed text is a value, not a new item of the list.
        list->setInsertPolicy(QComboBox::NoInsert);
    }
    return list;
}

QCheckBox* addCheck(const char* name, const QString& caption, QWidget* group, int top) {
    return named(new QCheckBox(caption, group), name, QRect(kLabelLeft, top, 190, 17));
}

} // namespace

// Creates the widgets but fills in no options: until showControls runs, the option fields are
// empty and neither export mode is chosen.
TExportOptionForm::TExportOptionForm(Dialogs& dialogs, ExcelExportOptions& options, const NumberFormat& format,
                                     QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), options_(options), format_(format) {
    setObjectName(QStringLiteral("ExportOptionForm"));
    setWindowTitle(QStringLiteral("Export Options"));
    // The groups and their controls inherit the dialog's font, and their fixed sizes have to fit
    // it.
    setFont(programFont());
    setFixedSize(458, 487);
    // The order of these calls is also the order in which Tab moves, since Qt chains widgets as
    // they are created: down the left column, then down the right. Each call must come before
    // showControls or shownControls, which use the pointers it sets.
    createSerieGroup();
    createAxisGroup();
    createLegendGroup();
    createTitleGroup();
    createPlotAreaGroup();
    createExportModeGroup();

    // The buttons span the right column: Update starts at its left edge, 238, and Cancel ends at
    // 340 + 113 = 453, where the groups above end too (238 + 215).
    auto* btn1 = named(new QPushButton(QStringLiteral("Update"), this), "btn1", QRect(238, 444, 96, 25));
    auto* btn2 = named(new QPushButton(QStringLiteral("Cancel"), this), "btn2", QRect(340, 444, 113, 25));
    // Enter presses neither button.
    for (QPushButton* button : {btn1, btn2}) {
        // Push buttons in a dialog are auto-default unless told otherwise, so clearing only the
        // default flag would still let Enter press one.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(btn1, &QPushButton::clicked, this, &TExportOptionForm::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &TExportOptionForm::btn2Click);
}

// Line weight and marker size are editable, so a value outside the list can be typed; the style
// and colour lists allow only their own items.
void TExportOptionForm::createSerieGroup() {
    QGroupBox* grp1 = addGroup("grp1", QStringLiteral("Serie"), this, {8, 8, 217, 216});
    cbb1 = addList("lblLineWeight", QStringLiteral("Line Weight"), "cbb1", grp1, 22, kLineWeightItems, true);
    cbb4 = addList("lblLineColor", QStringLiteral("Line Color"), "cbb4", grp1, 53, kColorModeItems, false);
    chk1 = addCheck("chk1", QStringLiteral("Show Maker"), grp1, 86);
    cbb2 = addList("lblMarkerStyle", QStringLiteral("Maker Style"), "cbb2", grp1, 115, kMarkerStyleItems, false);
    cbb3 = addList("lblMarkerSize", QStringLiteral("Maker Size"), "cbb3", grp1, 146, kMarkerSizeItems, true);
    cbb5 = addList("lblMarkerColor", QStringLiteral("Maker Color"), "cbb5", grp1, 177, kColorModeItems, false);
}

// The left column leaves 6 pixels between its groups: the one above ends at 8 + 216 = 224 and this
// one starts at 230.
void TExportOptionForm::createAxisGroup() {
    QGroupBox* grp2 = addGroup("grp2", QStringLiteral("Axis"), this, {8, 230, 217, 243});
    chk2 = addCheck("chk2", QStringLiteral("Show Axis Title"), grp2, 22);
    edt1 = addEdit("lblXAxisTitle", QStringLiteral("X Axis Title"), "edt1", grp2, 46);
    edt2 = addEdit("lblYAxisTitle", QStringLiteral("Y Axis Title"), "edt2", grp2, 73);
    edt9 = addEdit("lblAxisTitleFontSize", QStringLiteral("Font Size"), "edt9", grp2, 100);
    chk6 = addCheck("chk6", QStringLiteral("Show Axis Line"), grp2, 131);
    edt6 = addEdit("lblXAxisPosition", QStringLiteral("X Axis Position"), "edt6", grp2, 155);
    edt7 = addEdit("lblYAxisPosition", QStringLiteral("Y Axis Position"), "edt7", grp2, 182);
    edt8 = addEdit("lblTickLabelFontSize", QStringLiteral("Ticklabel Font Size"), "edt8", grp2, 209);
}

void TExportOptionForm::createLegendGroup() {
    QGroupBox* grp4 = addGroup("grp4", QStringLiteral("Lengend"), this, {238, 8, 215, 105});
    chk3 = addCheck("chk3", QStringLiteral("Show Lengend"), grp4, 22);
    chk4 = addCheck("chk4", QStringLiteral("IncludeInLayout"), grp4, 46);
    edt10 = addEdit("lblLegendFontSize", QStringLiteral("Font Size"), "edt10", grp4, 72);
}

void TExportOptionForm::createTitleGroup() {
    QGroupBox* grp5 = addGroup("grp5", QStringLiteral("Title"), this, {238, 119, 215, 112});
    chk5 = addCheck("chk5", QStringLiteral("Show Graph Title"), grp5, 22);
    edt5 = addEdit("lblGraphTitle", QStringLiteral("Title"), "edt5", grp5, 48);
    // Shown with its design text, neither filled nor read: the title's font size is not an option.
    addEdit("lblTitleFontSize", QStringLiteral("Font Size"), "edt11", grp5, 77)->setText(QStringLiteral("10"));
}

void TExportOptionForm::createPlotAreaGroup() {
    QGroupBox* grp3 = addGroup("grp3", QStringLiteral("Plot Area"), this, {238, 237, 215, 108});
    edt3 = addEdit("lblChartHeight", QStringLiteral("Height"), "edt3", grp3, 22);
    edt4 = addEdit("lblChartWidth", QStringLiteral("Width"), "edt4", grp3, 50);
    chk7 = addCheck("chk7", QStringLiteral("Show Plot Area Line"), grp3, 80);
}

void TExportOptionForm::createExportModeGroup() {
    QGroupBox* grp6 = addGroup("grp6", QStringLiteral("Export Mode"), this, {238, 357, 215, 81});
    // Both buttons have the group box as parent, and that makes them exclude each other.
    rb1 = named(new QRadioButton(QStringLiteral("Single Output"), grp6), "rb1", QRect(kLabelLeft, 24, 190, 17));
    rb2 = named(new QRadioButton(QStringLiteral("Combined Output"), grp6), "rb2", QRect(kLabelLeft, 50, 190, 17));
}

// Takes texts as they are and does no checking. It covers the same fields as shownControls, so a
// new option needs a line in both.
void TExportOptionForm::showControls(const ExportOptionControls& controls) {
    edt3->setText(qs(controls.chartHeight));
    edt4->setText(qs(controls.chartWidth));
    chk3->setChecked(controls.showLegend);
    chk4->setChecked(controls.legendInLayout);
    // setEditText works only on an editable list, and it can show a text that is not among the
    // items.
    cbb1->setEditText(qs(controls.lineWeight));
    chk1->setChecked(controls.showMarker);
    cbb3->setEditText(qs(controls.markerSize));
    // The index counts from 0 in the order of kMarkerStyleItems; -1 would leave the list with
    // nothing selected.
    cbb2->setCurrentIndex(controls.markerStyle);
    chk5->setChecked(controls.showGraphTitle);
    edt5->setText(qs(controls.graphTitle));
    edt8->setText(qs(controls.tickLabelFontSize));
    edt9->setText(qs(controls.axisTitleFontSize));
    edt10->setText(qs(controls.legendFontSize));
    rb1->setChecked(controls.singleOutput);
    // Both buttons are set because Qt does not uncheck the chosen button of an exclusive pair by
    // setChecked(false). For a combined output, it is checking rb2 that clears rb1.
    rb2->setChecked(!controls.singleOutput);
    chk6->setChecked(controls.showAxisLine);
    edt6->setText(qs(controls.xAxisPosition));
    edt7->setText(qs(controls.yAxisPosition));
    chk2->setChecked(controls.showAxisTitle);
    edt1->setText(qs(controls.xAxisTitle));
    edt2->setText(qs(controls.yAxisTitle));
    chk7->setChecked(controls.showPlotAreaLine);
    // Both colour lists are filled from kColorModeItems, so the same index means the same choice
    // for line and marker.
    cbb4->setCurrentIndex(controls.lineColor);
    cbb5->setCurrentIndex(controls.markerColor);
}

// Reads the widgets without changing them or judging the texts; numbers stay text until
// UpdateExportOptions reads them.
ExportOptionControls TExportOptionForm::shownControls() const {
    ExportOptionControls controls;
    // The text is read rather than the index, since a typed value need not match an item.
    controls.lineWeight = cbb1->currentText().toStdString();
    controls.lineColor = cbb4->currentIndex();
    controls.showMarker = chk1->isChecked();
    controls.markerStyle = cbb2->currentIndex();
    controls.markerSize = cbb3->currentText().toStdString();
    controls.markerColor = cbb5->currentIndex();
    controls.showAxisTitle = chk2->isChecked();
    controls.xAxisTitle = edt1->text().toStdString();
    controls.yAxisTitle = edt2->text().toStdString();
    controls.axisTitleFontSize = edt9->text().toStdString();
    controls.showAxisLine = chk6->isChecked();
    controls.xAxisPosition = edt6->text().toStdString();
    controls.yAxisPosition = edt7->text().toStdString();
    controls.tickLabelFontSize = edt8->text().toStdString();
    controls.showLegend = chk3->isChecked();
    controls.legendInLayout = chk4->isChecked();
    controls.legendFontSize = edt10->text().toStdString();
    controls.showGraphTitle = chk5->isChecked();
    controls.graphTitle = edt5->text().toStdString();
    controls.chartHeight = edt3->text().toStdString();
    controls.chartWidth = edt4->text().toStdString();
    controls.showPlotAreaLine = chk7->isChecked();
    // One button is enough: the two exclude each other, so rb1 unchecked stands for combined
    // output.
    controls.singleOutput = rb1->isChecked();
    return controls;
}

void TExportOptionForm::btn1Click() {
    // A text that does not read goes to the default report and the dialog stays open; the fields
    // written before it keep their new values.
    try {
        // All controls are read into one value before the first option is written. No call here
        // closes the dialog after a success either.
        UpdateExportOptions(shownControls(), options_, format_);
    } catch (const Exception& error) {
        // An Exception is reported by its own message and other standard exceptions through
        // failureText. They are caught here because Qt does not support exceptions that leave a
        // slot.
        dialogs_.exceptionReport(this, qs(error.message()));
    } catch (const std::exception& failure) {
        dialogs_.exceptionReport(this, qs(failureText(failure)));
    }
}

// Restores nothing: options written by an earlier Update keep their new values.
void TExportOptionForm::btn2Click() {
    reject();
}

} // namespace quarvex
