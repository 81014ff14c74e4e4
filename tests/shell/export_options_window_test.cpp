#include "export/excel_export_options.h"
#include "shell/export_option_form.h"
#include "shell/scripted_dialogs.h"
#include "shell/tform1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace quarvex {
namespace {

using testing_support::ScriptedDialogs;

// Opens "Excel Options" and lets `work` act on the dialog while it is shown.
class ExportOptionsWindowTest : public ::testing::Test {
protected:
    ExportOptionsWindowTest() : form(dialogs) { form.show(); }
    ~ExportOptionsWindowTest() override {
        // Each shown workbook lies in a folder of its own.
        for (const QString& path : dialogs.openedFiles)
            QDir(QFileInfo(path).absolutePath()).removeRecursively();
    }

    // Returns whether the dialog was closed from within.
    bool withOptions(const std::function<void(QDialog&)>& work) {
        bool closed = false;
        dialogs.onModal = [&](QDialog& dialog) {
            QObject::connect(&dialog, &QDialog::finished, [&] { closed = true; });
            work(dialog);
        };
        form.findChild<QAction*>(QStringLiteral("ExcelOptions1"))->trigger();
        dialogs.onModal = nullptr;
        return closed;
    }
    void exportExcel() { form.findChild<QAction*>(QStringLiteral("ExportExcel1"))->trigger(); }
    const ExcelExportOptions& options() { return const_cast<Workbench&>(form.workbench()).excelOptions(); }

    template <typename T> static T* in(QDialog& dialog, const char* name) {
        T* control = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    static QLineEdit* edit(QDialog& dialog, const char* name) { return in<QLineEdit>(dialog, name); }
    static QComboBox* list(QDialog& dialog, const char* name) { return in<QComboBox>(dialog, name); }
    static void click(QDialog& dialog, const char* button) { in<QPushButton>(dialog, button)->click(); }

    ScriptedDialogs dialogs;
    TForm1 form;
};

TEST_F(ExportOptionsWindowTest, OpensRightAfterStartOnTheDefaults) {
    EXPECT_TRUE(form.findChild<QAction*>(QStringLiteral("ExportExcel1"))->isEnabled());
    bool opened = false;
    withOptions([&](QDialog& dialog) {
        opened = true;
        EXPECT_EQ(dialog.windowTitle(), "Export Options");
        EXPECT_EQ(dialog.size(), QSize(458, 487));
        const std::vector<std::tuple<const char*, QString, QRect>> boxes = {
            {"grp1", "Serie", {8, 8, 217, 216}},         {"grp2", "Axis", {8, 230, 217, 243}},
            {"grp4", "Lengend", {238, 8, 215, 105}},     {"grp5", "Title", {238, 119, 215, 112}},
            {"grp3", "Plot Area", {238, 237, 215, 108}}, {"grp6", "Export Mode", {238, 357, 215, 81}}};
        for (const auto& [name, caption, geometry] : boxes) {
            const auto* group = in<QGroupBox>(dialog, name);
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->title(), caption) << name;
            EXPECT_EQ(group->geometry(), geometry) << name;
        }
        EXPECT_EQ(in<QPushButton>(dialog, "btn1")->geometry(), QRect(238, 444, 96, 25));
        EXPECT_EQ(in<QPushButton>(dialog, "btn2")->geometry(), QRect(340, 444, 113, 25));
        EXPECT_FALSE(in<QPushButton>(dialog, "btn1")->autoDefault());

        EXPECT_EQ(edit(dialog, "edt4")->text(), "300");
        EXPECT_EQ(edit(dialog, "edt3")->text(), "450");
        EXPECT_EQ(edit(dialog, "edt6")->text(), "-10000");
        EXPECT_EQ(edit(dialog, "edt7")->text(), "-10000");
        EXPECT_EQ(edit(dialog, "edt11")->text(), "10");
        EXPECT_EQ(list(dialog, "cbb1")->currentText(), "0.5");
        EXPECT_EQ(list(dialog, "cbb2")->currentText(), "8");
        EXPECT_EQ(list(dialog, "cbb3")->currentText(), "4");
        EXPECT_EQ(list(dialog, "cbb4")->currentText(), "Auto");
        const std::vector<std::pair<const char*, QString>> checked = {{"chk2", "Show Axis Title"},
                                                                      {"chk6", "Show Axis Line"},
                                                                      {"chk7", "Show Plot Area Line"},
                                                                      {"chk3", "Show Lengend"},
                                                                      {"chk1", "Show Maker"}};
        for (const auto& [name, caption] : checked) {
            EXPECT_TRUE(in<QCheckBox>(dialog, name)->isChecked()) << name;
            EXPECT_EQ(in<QCheckBox>(dialog, name)->text(), caption);
        }
        EXPECT_FALSE(in<QCheckBox>(dialog, "chk4")->isChecked());
        EXPECT_FALSE(in<QCheckBox>(dialog, "chk5")->isChecked());
        EXPECT_TRUE(in<QRadioButton>(dialog, "rb1")->isChecked());
    });
    EXPECT_TRUE(opened);
    EXPECT_EQ(dialogs.modals, QStringList{"ExportOptionForm"});
    EXPECT_EQ(form.findChild<TExportOptionForm*>(), nullptr); // destroyed once closed
}

TEST_F(ExportOptionsWindowTest, AnEmptyWidthChangesNothingAndIsReported) {
    const auto before = exportOptionsView(options());
    EXPECT_FALSE(withOptions([&](QDialog& dialog) {
        edit(dialog, "edt4")->clear();
        edit(dialog, "edt3")->setText("100");
        click(dialog, "btn1");
    })); // the dialog stays open
    EXPECT_EQ(dialogs.shown, QStringList{"Error: '''' is not a valid integer value"});
    EXPECT_EQ(exportOptionsView(options()), before);
}

TEST_F(ExportOptionsWindowTest, ABadAxisFontSizeKeepsTheFieldsWrittenBeforeIt) {
    withOptions([&](QDialog& dialog) {
        edit(dialog, "edt4")->setText("640");
        edit(dialog, "edt3")->setText(" 480 ");
        in<QCheckBox>(dialog, "chk3")->setChecked(false);
        in<QCheckBox>(dialog, "chk4")->setChecked(true);
        list(dialog, "cbb1")->setEditText("1.25");
        list(dialog, "cbb3")->setEditText("9");
        in<QCheckBox>(dialog, "chk1")->setChecked(false);
        list(dialog, "cbb2")->setCurrentIndex(0);
        edit(dialog, "edt8")->setText("12");
        edit(dialog, "edt9")->setText("big");
        edit(dialog, "edt10")->setText("14");
        edit(dialog, "edt1")->setText("Displacement");
        in<QRadioButton>(dialog, "rb2")->setChecked(true);
        click(dialog, "btn1");
    });
    EXPECT_EQ(dialogs.shown, QStringList{"Error: ''big'' is not a valid integer value"});
    const ExcelExportOptions& stored = options();
    EXPECT_EQ(stored.ChartWidth, 640);
    EXPECT_EQ(stored.ChartHeight, 480);
    EXPECT_FALSE(stored.ShowLegend);
    EXPECT_TRUE(stored.LegendInLayout);
    EXPECT_EQ(stored.LineWeight, 1.25F);
    EXPECT_EQ(stored.MarkerSize, 9);
    EXPECT_FALSE(stored.ShowMarker);
    EXPECT_EQ(stored.MarkerStyle, 1);
    EXPECT_EQ(stored.TickLabelFontSize, 12);
    // The failing field and all after it are as they were.
    EXPECT_EQ(stored.AxisTitleFontSize, 10);
    EXPECT_EQ(stored.LegendFontSize, 10);
    EXPECT_EQ(stored.XAxisTitle, "X Axis");
    EXPECT_EQ(stored.CombinedOutput, 0);
}

TEST_F(ExportOptionsWindowTest, WhatUpdateStoredOutlivesCancelAndShowsAgain) {
    EXPECT_TRUE(withOptions([&](QDialog& dialog) {
        list(dialog, "cbb1")->setEditText("0.3");
        list(dialog, "cbb2")->setCurrentIndex(2);
        list(dialog, "cbb3")->setEditText("7");
        edit(dialog, "edt10")->setText("11");
        edit(dialog, "edt5")->setText("  Specimen 3 \t");
        click(dialog, "btn1");
        edit(dialog, "edt4")->setText("999");
        click(dialog, "btn2");
    }));
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(options().ChartWidth, 300);
    EXPECT_EQ(options().MarkerStyle, 3);
    EXPECT_EQ(options().GraphTitle, "Specimen 3");
    withOptions([&](QDialog& dialog) {
        EXPECT_EQ(list(dialog, "cbb2")->currentText(), "3");
        EXPECT_EQ(list(dialog, "cbb1")->currentText(), "0.300000011920929"); // kept in single precision
        EXPECT_EQ(list(dialog, "cbb3")->currentText(), "7");
        EXPECT_EQ(edit(dialog, "edt10")->text(), "11");
        EXPECT_EQ(edit(dialog, "edt5")->text(), "Specimen 3");
        EXPECT_EQ(edit(dialog, "edt4")->text(), "300");
    });
    EXPECT_EQ(dialogs.modals.size(), 2);
}

bool isZipFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "PK";
}

TEST_F(ExportOptionsWindowTest, ExportExcelOpensTheWrittenWorkbook) {
    dialogs.fileAnswers.push_back(QStringLiteral(QUARVEX_EXAMPLE));
    form.findChild<QAction*>(QStringLiteral("ImportLoadDisplacementFile1"))->trigger();
    form.findChild<QPushButton*>(QStringLiteral("btn1"))->click();
    dialogs.shown.clear();
    exportExcel();
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join('\n').toStdString();
    ASSERT_EQ(dialogs.openedFiles.size(), 1);
    EXPECT_TRUE(dialogs.openedFiles[0].endsWith(".xlsx"));
    EXPECT_TRUE(isZipFile(dialogs.openedFiles[0]));
    exportExcel(); // every export is a workbook of its own
    ASSERT_EQ(dialogs.openedFiles.size(), 2);
    EXPECT_NE(dialogs.openedFiles[0], dialogs.openedFiles[1]);
}

TEST_F(ExportOptionsWindowTest, AWorkbookTheDesktopCannotOpenIsReportedWithItsPath) {
    dialogs.desktopOpens = false;
    exportExcel();
    ASSERT_EQ(dialogs.openedFiles.size(), 1);
    EXPECT_TRUE(isZipFile(dialogs.openedFiles[0]));
    EXPECT_EQ(dialogs.shown, QStringList{"Warning: The desktop has no program that opens the workbook. It is saved "
                                         "as:\n" +
                                         QDir::toNativeSeparators(dialogs.openedFiles[0])});
}

TEST_F(ExportOptionsWindowTest, AnAxisPositionThatIsNoNumberEndsTheExportInTheDefaultReport) {
    withOptions([&](QDialog& dialog) {
        edit(dialog, "edt6")->setText("   ");
        click(dialog, "btn1");
    });
    exportExcel();
    // The export reads the position as stored, blanks and all.
    EXPECT_EQ(dialogs.shown, QStringList{"Error: '   ' is not a valid floating point value"});
    // The user still gets what was built before the failure.
    ASSERT_EQ(dialogs.openedFiles.size(), 1);
    EXPECT_TRUE(isZipFile(dialogs.openedFiles[0]));
}

} // namespace
} // namespace quarvex
