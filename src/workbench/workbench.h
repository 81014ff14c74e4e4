#pragma once

#include "analysis/curve.h"
#include "analysis/cycle_table.h"
#include "analysis/envelope.h"
#include "analysis/fault_cause.h"
#include "analysis/result_notes.h"
#include "analysis/series_point_list.h"
#include "analysis/series_roles.h"
#include "analysis/standard_yield.h"
#include "analysis/yield_point_result.h"
#include "data/file_contents.h"
#include "data/load_displacement_file.h"
#include "data/record_layout.h"
#include "data/test_record.h"
#include "export/excel_export.h"
#include "platform/digest_in_background.h"
#include "platform/number_text.h"
#include "workbench/fields.h"
#include "workbench/main_window_state.h"
#include "workbench/workbench_view.h"

#include <array>
#include <ctime>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quarvex {

struct ChartSeries {
    SeriesPointList points;
    bool Active = true;
};

// How a test record is read and which curve is taken from it.
struct RecordImport {
    RecordFileLayout layout;
    EnvelopeKind envelope = EnvelopeKind::None;
    LoadingDirection direction = LoadingDirection::Positive;
    PhaseSettings phases; // for the peaks and tips envelopes
};

// How the record import would read on in a file where the standard import stopped early.
struct RecordImportHint {
    FieldSeparator separator = FieldSeparator::Comma;
    DecimalMark decimal = DecimalMark::Point;
    std::size_t headerLines = 1;
    // The file is a workbook, which only the record import reads.
    bool workbook = false;
};

// What reading the last test record gave.
struct RecordSummary {
    RecordImport import;
    std::size_t headerLines = 0;
    std::size_t points = 0;                   // the record's points as read
    std::optional<std::size_t> stoppedAtLine; // counted from 1
    std::string stopLineText;
    std::size_t envelopePoints = 0; // the points of the analysed curve
    DecidedLayout layout;           // as read, nothing left to the file
};

// The initial folders of the three file dialogs: import, results report, picture.
struct DialogFolders {
    std::string open;
    std::string save;
    std::string picture;
};

// The main window's state as plain data, and its commands. The window forwards its handlers here and
// mirrors the state; the command line drives it directly.
class Workbench {
public:
    Workbench(WorkbenchView& view, NumberFormat format, const std::string& programFolder);

    const MainWindowState& state() const { return state_; }
    const std::string& editText(Field edit) const { return edits_[static_cast<std::size_t>(edit)]; }
    void setEditText(Field edit, std::string text) { edits_[static_cast<std::size_t>(edit)] = std::move(text); }
    const ChartSeries& series(SeriesId id) const { return series_[static_cast<std::size_t>(id)]; }
    const std::string& chartTitle() const { return chartTitle_; }
    // Counts the imports, so that a view can tell a new curve from new results on the same one.
    std::uint64_t curveRevision() const { return curveRevision_; }
    // The nine series as the exports read them.
    SeriesSet seriesSet() const;
    const DialogFolders& folders() const { return folders_; }
    // The folders as a former run left them.
    void setFolders(DialogFolders folders) { folders_ = std::move(folders); }
    // How the imports read their files from now on: the kinds of file they take, and a stop that ends the
    // reading of a workbook (the import then reports Cancelled as its failure).
    void setReading(FileKinds kinds, std::stop_token stop) {
        readKinds_ = kinds;
        readStop_ = std::move(stop);
    }
    const NumberFormat& numberFormat() const { return format_; }
    Curve curve() const { return series(SeriesId::Curve).points.points(); }

    // The file as chosen in the open dialog. Returns the number of lines the file holds (0 when it
    // cannot be read).
    std::size_t importFile(const std::string& path);
    // A file opened from outside the import dialogs: named at start, dropped, or chosen from the recent
    // files. It is read once. A workbook, a file where the standard import would stop early and the
    // record import read on (see recordHint), or one whose points run back and forth through zero (see
    // isCyclic) is left to the record dialog: nothing changes and nothing is returned. Any other file is
    // taken as importFile takes it, with the same result; so is one that cannot be read, which is reported.
    std::optional<std::size_t> openFile(const std::string& path);
    // A file given to the command line without record options: one whose header names its columns
    // elsewhere (see columnsNamedElsewhere) is read as a test record with those columns, the curve as read,
    // as importRecord reads it; any other as importFile reads it, with the same result. It is read once.
    std::size_t importWithNamedColumns(const std::string& path);

    // A test record as chosen in its dialog: the curve taken from it replaces the curve as an import
    // does. Returns the number of points read; 0 when the file cannot be read, which is reported and
    // changes nothing.
    std::size_t importRecord(const std::string& path, const RecordImport& import);
    // What importRecord reads before it takes it: the record laid out as asked, and the digest of the very
    // bytes read. Touches no workbench, so that a window may read on a thread of its own. Throws what
    // readLaidOutBytes throws, Cancelled when `stop` is asked for while a workbook is read.
    struct RecordRead {
        LaidOutRecord laidOut;
        std::optional<DigestInBackground> digest;
    };
    static RecordRead readRecord(const std::string& path, const RecordFileLayout& layout, std::stop_token stop = {},
                                 FileKinds kinds = FileKinds::RegularOrPipe);
    // The record read (see readRecord) taken as importRecord takes it.
    std::size_t takeRecord(const std::string& path, const RecordImport& import, RecordRead read);
    // The last record read, while its curve is the one analysed.
    const std::optional<RecordSummary>& record() const { return record_; }
    // That record in the chosen direction, in file order, as drawn beneath the analysed curve.
    std::span<const Point> recordPoints() const { return recordPoints_; }
    // The complete cycles of that record as read in its direction, with its phase settings; none after a
    // standard import.
    const std::optional<CycleTable>& cycles() const { return cycles_; }
    // Whether the points read run back and forth through zero (see isCyclic), in either import.
    bool cyclic() const { return cyclic_; }
    // The units of the analysed curve's displacement and load, as the record gives them; none after a
    // standard import.
    RecordUnits units() const { return record_ ? record_->layout.units : RecordUnits{}; }
    // After a standard import that stopped early: what the record import would read on, such as
    // "--decimal comma" or "--header-lines 2" (see record_message.h).
    const std::optional<RecordImportHint>& recordHint() const { return recordHint_; }
    // The columns the file's header names elsewhere than fields 1 and 2 (see columnsNamedElsewhere): after a
    // standard import, which read fields 1 and 2 all the same, and after a record import that left the
    // columns to the header, which read them; none otherwise.
    const std::optional<NamedColumns>& namedColumns() const { return namedColumns_; }
    // The size and SHA-256 of the very bytes the curve was read from; none before an import that read
    // them. The digest is taken in the background from the import on: this waits for it. Throws what
    // digestBytes throws.
    std::optional<FileDigest> fileDigest() const;
    // The five published yield definitions on the curve as imported; they do not depend on Calculate.
    const StandardYieldResults& standardYields() const { return standardYields_; }

    // Runs the analysis; true when it ran to its end, false when it stopped at a check or a fault.
    bool calculate();
    // After a Calculate that a floating-point fault stopped in a yield-point method: the note that names
    // the typical cause, where one applies (see floatingFaultNote), to be shown right after the fault's message.
    const std::optional<std::string>& faultNote() const { return faultNote_; }
    // What the results shown say of themselves: the notes on the curve taken (an envelope of a record that
    // does not run back and forth, a cyclic curve read by the standard import), then those on the values
    // Calculate left (see resultNotes). Renewed by every import and Calculate.
    const std::vector<ResultNote>& notes() const { return notes_; }
    // Notes are worded for the command line unless a window shows them.
    void wordNotesFor(NoteWording wording) { noteWording_ = wording; }

    // A radio button became selected.
    void chooseMethod(ShownMethod method);
    void UpdateSeriesVisibility();

    std::vector<std::string> resultsReport(std::time_t when) const;
    // The results report written to the path as chosen in the save dialog; false when it failed.
    bool exportResults(const std::string& path);

    // "Export Excel": the nine series into a new workbook of the spreadsheet program the environment
    // names, formatted by the options. False when the export stopped; its failure was shown.
    bool exportExcel(const AutomationRegistry& registry);
    // The same workbook with the options at their defaults, written to a file. False when it failed.
    bool exportWorkbookFile(const std::string& path);
    ExcelExportOptions& excelOptions() { return state_.ExcelOptions; }

    // The picture path as chosen in the save dialog: the import and report dialogs start there next.
    void pictureChosen(const std::string& path);
    std::string suggestedReportName() const { return state_.DataFileStem + "_YieldingPoint.csv"; }
    std::string suggestedPictureName() const { return state_.DataFileStem + "_YieldingPoint.bmp"; }

private:
    ChartSeries& mutableSeries(SeriesId id) { return series_[static_cast<std::size_t>(id)]; }
    std::string& edit(Field id) { return edits_[static_cast<std::size_t>(id)]; }
    std::string fixed5(double value) const { return FormatFloat("0.#####", value, format_); }
    std::string fixed4(double value) const { return FormatFloat("0.0000", value, format_); }

    // What the standard import reads of a file, before anything of it is taken.
    struct StandardRead {
        bool workbook = false;
        LoadDisplacementData data;
        std::optional<DigestInBackground> digest;
        std::optional<RecordImportHint> hint;
        std::optional<NamedColumns> namedColumns;
        std::shared_ptr<const FileContents> file;
    };

    void ResetResults();
    // Reads the file as the standard import does; one whose header names its columns elsewhere only when
    // `parseNamed`. Throws FileError when it cannot be read.
    StandardRead readStandard(const std::string& path, bool parseNamed = true) const;
    // After a standard import that stopped early, having read `imported` points: how the record import
    // would read the file on, when it does.
    static std::optional<RecordImportHint> recordHintFor(std::string_view bytes, const std::string& path,
                                                         std::size_t imported);
    // Takes what the standard import read as the curve, with its message; returns the lines the file holds.
    std::size_t takeStandard(StandardRead read);
    // Starts an import of the file: results cleared, folders and file name remembered.
    void beginImport(const std::string& path);
    // Takes the points read as the curve and shows the import's message, then its peak. Whether the
    // points run back and forth is the record's when given, else the curve's own.
    void takeCurve(std::vector<Point> points, const std::string& message, std::optional<bool> cyclic);
    bool runCalculate();
    // Reads a factor edit into its field and checks 0 < factor < 1, with the messages and the focus move
    // of a failure; false when Calculate must stop.
    bool readFactor(Field source, double& field, const char* outOfRange);
    void runStiffness(double secantLoad);
    void showMethodResult(const YieldPointResult& result, MethodSeries series, MethodResult& fields,
                          std::array<Field, 3> edits);
    void showMeans();
    void refreshNotes();

    WorkbenchView& view_;
    NumberFormat format_;
    FileKinds readKinds_ = FileKinds::RegularOrPipe;
    std::stop_token readStop_;
    MainWindowState state_;
    std::array<std::string, kFieldCount> edits_;
    std::array<ChartSeries, kSeriesCount> series_;
    std::string chartTitle_;
    std::uint64_t curveRevision_ = 0;
    std::optional<RecordSummary> record_;
    std::optional<RecordImportHint> recordHint_;
    std::optional<NamedColumns> namedColumns_;
    std::vector<Point> recordPoints_;
    std::optional<CycleTable> cycles_;
    // Taken once it is asked for; mutable, as asking waits for it.
    mutable std::optional<DigestInBackground> fileDigest_;
    std::optional<YieldMethod> runningMethod_; // while Calculate runs a yield-point method
    std::optional<std::string> faultNote_;
    std::vector<ResultNote> notes_;
    NoteWording noteWording_ = NoteWording::CommandLine;
    bool cyclic_ = false;
    // Before any import, what the definitions say of no curve: a default record would carry no note.
    StandardYieldResults standardYields_ = computeStandardYields({});
    DialogFolders folders_;
};

} // namespace quarvex
