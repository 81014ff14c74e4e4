#pragma once

#include "shell/settings_store.h"
#include "workbench/workbench.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace quarvex {

class CurveChart;
class Dialogs;
class LinkLabel;
class TAboutBox;
class TDonationBox;
class TExportOptionForm;
class YieldDefinitionsWindow;
class CyclesWindow;
class ManualWindow;
class SeriesWindow;

// The main window. It shows the workbench and forwards every command to it; it computes nothing.
class TForm1 : public QMainWindow, private WorkbenchView {
    Q_OBJECT
public:
    explicit TForm1(Dialogs& dialogs, QWidget* parent = nullptr);
    ~TForm1() override;

    const Workbench& workbench() const { return workbench_; }
    QLineEdit* edit(Field id) const { return edits_[static_cast<std::size_t>(id)]; }
    CurveChart* chart() const { return cht1; }

    // A file named on the command line, opened as a dropped one is (see openFile).
    void importAtStart(const QString& path, bool calculate);

public slots:
    void ImportLoadDisplacementFile1Click();
    void ImportTestRecord1Click();
    void ExportYieldingPointTextFiles1Click();
    void ExportExcel1Click();
    void SavePicture1Click();
    void ExportPdfReport1Click();
    void Print1Click();
    void ExcelOptions1Click();
    void AboutQXV1Click();
    void Donation1Click();
    void YieldDefinitions1Click();
    void Cycles1Click();
    void TestSeries1Click();
    void Legend1Click(bool shown);
    void Howtouse1Click();
    void UserManual1Click();
    void Website1Click();
    void btn1Click();
    void rb1Click();
    void rb2Click();
    void rb3Click();
    void rb4Click();
    void rzfldsts2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void showMessage(MessageType type, const std::string& text) override;
    void focusEdit(Field edit) override;
    void showException(const Exception& error) override;
    void showMessageBox(const std::string& text, const std::string& caption, int flags) override;

    void createControls();
    void createMenu();
    void createStatusBar();
    QLineEdit* addEdit(Field id, QWidget* parent, QRect geometry, bool readOnly, const QString& text = {});
    // Runs a handler; whatever ends it early goes to the default exception report, and the window goes on.
    void guarded(const std::function<void()>& handler);
    void importFile(const QString& path);
    // A file named at start, dropped or chosen from the recent files: the record dialog on it where the
    // workbench leaves it to that, else the standard import.
    void openFile(const QString& path);
    // After a standard import: the file among the recent ones when it had lines, the window and its hint.
    void showImported(const QString& path, std::size_t lines);
    // The record dialog on the file, starting with the last choices made in it, then the record imported.
    void importRecordFile(const QString& path);
    void reopen(const RecentFile& file);
    // The record of a file with its choices made, read with a progress dialog that can cancel, then
    // imported and added to the recent files.
    void importRecord(const RecentFile& file);
    void addRecentFile(RecentFile file);
    void fillRecentFilesMenu();
    // What a former run left: folders, options, choices, recent files and the window's place.
    void restoreRemembered();
    void remember() const;
    // A note on the curve in the status bar, in place of its other fields; none for an empty text.
    void showHint(const QString& hint);
    // The hint an import left (see importHint_), or the first note on its results when they have any.
    void showImportHint(const QString& hint);
    void showMethod(ShownMethod method);
    void mirrorWorkbench();
    // A field whose value a note is about looks like a warning, and its tooltip gives the notes.
    void markNotedEdits();
    void ShowExportOptions();
    // Shows a window of the main window's where it can be seen: beside it when just opened, else where it
    // was, moved back inside the screen when it has left it.
    void showWhereSeen(QWidget& window, bool opened);

    Dialogs& dialogs_;
    Workbench workbench_;
    std::array<QLineEdit*, kFieldCount> edits_{};
    // What the status bar says of the curve imported when no note on the results takes its place.
    QString importHint_;
    QGroupBox* grp2 = nullptr;
    CurveChart* cht1 = nullptr;
    QPushButton* btn1 = nullptr;
    QRadioButton* rb1 = nullptr;
    QRadioButton* rb2 = nullptr;
    QRadioButton* rb3 = nullptr;
    QRadioButton* rb4 = nullptr;
    LinkLabel* rzfldsts2 = nullptr;
    QLabel* rzfldsts1 = nullptr;
    QLabel* rzfldsts3 = nullptr;
    QLabel* rzfldsts4 = nullptr; // the hint
    QMenu* RecentFiles1 = nullptr;
    bool placed_ = false;
    std::vector<RecentFile> recentFiles_;
    std::optional<RecordImport> lastRecord_; // the record dialog's last accepted choices
    std::unique_ptr<TAboutBox> AboutBox;
    std::unique_ptr<TDonationBox> DonationBox;
    std::unique_ptr<TExportOptionForm> ExportOptionForm; // only while the dialog is open
    std::unique_ptr<YieldDefinitionsWindow> YieldDefinitions;
    std::unique_ptr<CyclesWindow> Cycles;
    std::unique_ptr<ManualWindow> Manual;
    std::unique_ptr<SeriesWindow> Series;
};

} // namespace quarvex
