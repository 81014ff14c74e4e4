#pragma once

#include "data/file_contents.h"
#include "data/text_decoding.h"
#include "data/workbook_file.h"
#include "workbench/workbench.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace quarvex {

class CurveChart;

// How to read a test record, chosen over a preview of its first lines and a chart of the record with the
// chosen curve over it. A workbook is chosen a sheet of instead of a separator and a decimal mark. The file is read
// once: new columns or header lines read the record again from memory, a new direction or envelope only takes the curve
// again, so a record of a million lines stays quick to try.
class RecordImportDialog : public QDialog {
    Q_OBJECT
public:
    // Starts with the layout the file's first lines show (see decideRecordLayout): its separator and
    // decimal mark, whatever the regional settings, the columns the header names, the header lines found
    // for them and the units named; for a workbook, its first sheet that holds data. Throws FileError when
    // the file cannot be read, or is a workbook that cannot be.
    explicit RecordImportDialog(const QString& path, QWidget* parent = nullptr);
    ~RecordImportDialog() override;

    // The file as the dialog shows it, read before the dialog is made: a workbook may take a while, which
    // a window spends on a thread of its own.
    struct Source {
        explicit Source(const std::string& path) : file(path) {}
        FileContents file;
        std::optional<Workbook> workbook; // the file, when it is a workbook
        std::optional<DecodedText> text;  // the file, when it is not
        std::size_t firstSheet = 0;       // the workbook's first sheet that holds data (see firstSheetWithData)
    };
    // Throws as the constructor above does, and Exception naming the sheets of a workbook none of whose
    // sheets holds data; Cancelled when `stop` is asked for while a workbook is read.
    static std::unique_ptr<Source> readSource(const std::string& path, std::stop_token stop = {});
    RecordImportDialog(std::unique_ptr<Source> source, const QString& path, QWidget* parent = nullptr);

    RecordImport choice() const;
    // When more files wait for the dialog: the box "Use these choices for the remaining N files"; none
    // for 0. Whether it was ticked.
    void offerForRemaining(std::size_t count);
    bool forRemaining() const;
    // The loading phases of an earlier choice, and its envelope and direction for a record that runs back
    // and forth through zero (see isCyclic); one that does not starts as read, in the positive direction,
    // and the summary says why. The layout stays the file's own.
    void startWith(const RecordImport& earlier);

private:
    void createControls(const QString& path);
    // The file's layout decided anew for the chosen separator and decimal mark, or sheet: the preview, the
    // header lines, the columns and the units follow it, then the record is read again.
    void decideLayout();
    // The first item of the separator and decimal combos, "auto", says what the file's lines decided when
    // it is chosen and they decided it: "auto: semicolon".
    void showAutoChoices(bool decided);
    // The record read anew for the chosen columns and header lines, then its curve.
    void readRecord();
    // The curve taken anew from the record as read, in the chosen direction.
    void takeCurve();
    void highlightColumns();

    // The sheet chosen, decided anew as the separator and decimal mark are for a text file.
    void decideSheetLayout();
    const SheetRows& chosenSheet() const;
    // The preview of the lines or rows as decided, and the combos that choose among their fields.
    void showPreview(const RecordPreview& preview);
    // The unit fields as the header gives the units of the chosen columns, but for a unit the user typed.
    void showUnits(const RecordUnits& units);
    void followColumnUnits();

    std::unique_ptr<Source> source_;
    std::optional<Workbook>& workbook_;
    std::optional<DecodedText>& text_;
    DecidedLayout decided_;
    bool readable_ = false; // the layout could be decided
    TestRecord record_;
    std::vector<Point> directed_; // the record in the chosen direction, drawn beneath the curve
    std::vector<Point> curve_;
    std::uint64_t revision_ = 0;
    QString startNote_;        // why an earlier choice was not taken up, beneath the summary
    bool sheetChosen_ = false; // the user chose a sheet: the one first shown is no longer said why

    QTableWidget* preview_ = nullptr;
    QComboBox* separator_ = nullptr;
    QComboBox* decimal_ = nullptr;
    QComboBox* sheet_ = nullptr; // for a workbook only
    QLineEdit* displacementUnit_ = nullptr;
    QLineEdit* loadUnit_ = nullptr;
    bool displacementUnitTyped_ = false;
    bool loadUnitTyped_ = false;
    QPushButton* ok_ = nullptr;
    QSpinBox* headerLines_ = nullptr;
    QComboBox* displacementColumn_ = nullptr;
    QComboBox* loadColumn_ = nullptr;
    QRadioButton* positive_ = nullptr;
    QRadioButton* negative_ = nullptr;
    QComboBox* envelope_ = nullptr;
    QLabel* summary_ = nullptr;
    QCheckBox* forRemaining_ = nullptr;
    CurveChart* chart_ = nullptr;
    // The loading phases, in percent, for the peaks and tips envelopes.
    QDoubleSpinBox* reversalTolerance_ = nullptr;
    QDoubleSpinBox* phaseGrowth_ = nullptr;
};

} // namespace quarvex
