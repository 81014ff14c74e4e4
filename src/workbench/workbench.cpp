/*
 * Holds the state behind the main window: it imports a curve or test record, runs the yield
 * analysis on it and passes the results to the view, the reports and the exports. An import reads
 * the file, drops the previous state through beginImport and ends in takeCurve, which stores the
 * curve and its peak. Calculate works only after that, since runCalculate refuses to start until a
 * peak has been found. Flags in state_ tell which results are valid, because the numbers
 * themselves are not cleared. Notes are rebuilt after each stored curve and each Calculate, so
 * they follow what the state holds. Read and calculation errors are reported through the view, not
 * thrown to the caller.
 */
#include "workbench/workbench.h"

#include "analysis/characteristic_points.h"
#include "analysis/cyclic_record.h"
#include "analysis/yield_point_methods.h"
#include "data/file_contents.h"
#include "data/load_displacement_file.h"
#include "data/text_decoding.h"
#include "data/workbook_file.h"
#include "export/myexceloperation.h"
#include "export/report_file.h"
#include "export/results_report.h"
#include "platform/ansi_text.h"
#include "platform/checked_float.h"
#include "platform/date_time_text.h"
#include "workbench/cycle_table_text.h"
#include "workbench/fault_note.h"
#include "workbench/file_names.h"
#include "workbench/record_message.h"

#include <memory>
#include <optional>

namespace quarvex {

namespace {

// Folder texts pass through the narrow encoding on their way to the dialogs.
std::string throughAnsi(const std::string& text) {
    return ansiToUtf8(utf8ToAnsi(text));
}

} // namespace

Workbench::Workbench(WorkbenchView& view, NumberFormat format, const std::string& programFolder)
    : view_(view), format_(std::move(format)) {
    folders_ = {programFolder, programFolder, programFolder};
    // From here on the separator has to come from format_, because the constructor's parameter has
    // been moved from. With a comma as separator the three factor texts become 0,15 and 0,1 and
    // 0,75, which StrToFloat reads back with the same format.
    SetDefaultExportOptions(state_.ExcelOptions);
    // The factors' starting texts are written with the regional decimal separator, so that they read
    // back under any settings.
    edit(Field::LoadReductionFactor) = "0" + format_.decimalSeparator + "15";
    edit(Field::SecantLoadFactor) = "0" + format_.decimalSeparator + "1";
    edit(Field::ParkLoadFactor) = "0" + format_.decimalSeparator + "75";
}

// Forgets a curve and its results by clearing flags, result texts and chart points. The numbers in
// state_ stay behind, so readers must check the flags before they use them. The imported curve is
// itself one of the series, so it is emptied as well.
void Workbench::ResetResults() {
    state_.peakComputed = state_.ultimateComputed = state_.stiffnessComputed = false;
    for (const MethodResultField& method : kMethodResultFields)
        (state_.*method.result).yieldComputed = (state_.*method.result).ductilityComputed = false;
    for (const Field id : kResultFields)
        edit(id).clear();
    // A negative index means that there is no curve, and runCalculate tests for exactly this.
    // takeCurve replaces it only when the curve has points.
    state_.MaxLoadIndex = -1;
    state_.UltimateFound = false;
    state_.StiffnessValid = false;
    for (ChartSeries& s : series_)
        s.points.Clear();
}

SeriesSet Workbench::seriesSet() const {
    SeriesSet set;
    // One index serves both arrays, so series_ and kSeriesRoles must keep the same order, or a
    // curve would get another's title and colour.
    for (std::size_t i = 0; i < kSeriesCount; ++i)
        set[i] = {kSeriesRoles[i].title, kSeriesRoles[i].colour, series_[i].points.points()};
    return set;
}

// Every import must call this before it stores anything of its own, because it clears the curve,
// record, hint, cycles and digest that takeStandard and takeRecord then fill. When it runs decides
// what a failed read leaves: called before the read, it leaves an empty curve under the new file's
// name; called after it, the previous curve survives.
void Workbench::beginImport(const std::string& path) {
    ResetResults();
    ++curveRevision_;
    record_.reset();
    recordHint_.reset();
    namedColumns_.reset();
    recordPoints_.clear();
    cycles_.reset();
    fileDigest_.reset();
    cyclic_ = false;
    // The yields of an empty curve replace those of the previous file, so nothing old remains if
    // the read then fails.
    standardYields_ = computeStandardYields({});
    const std::string folder = folderOf(path);
    folders_ = {folder, folder, folder};
    state_.DataFileStem = fileStem(path);
    state_.DataFilePath = path;
}

// Reads without changing the workbench, which lets openFile look at a file and then decline it. A
// workbook comes back with only its flag set. With parseNamed false, a file whose header names its
// columns elsewhere comes back with the digest and those columns but no points. Read failures are
// thrown to the caller.
Workbench::StandardRead Workbench::readStandard(const std::string& path, bool parseNamed) const {
    StandardRead read;
    // Shared because the background digest is handed the file together with its bytes, and the
    // digest is returned from here while this function's own pointer ends.
    const auto file = std::make_shared<const FileContents>(path, readKinds_);
    if (workbookKind(file->bytes()) != WorkbookKind::None) {
        read.workbook = true;
        return read;
    }
    read.file = file;
    // Beside the parse, which forks no reader.
    read.digest.emplace(file, file->bytes());
    read.namedColumns = columnsNamedElsewhere(DecodedText(file->bytes()).text());
    if (read.namedColumns && !parseNamed)
        return read;
    read.data = parseLoadDisplacementBytes(file->bytes(), format_);
    // A hint is looked for only when the parse stopped early. The count of points it did get is
    // the mark the record import has to beat.
    if (read.data.stoppedAtLine)
        read.hint = recordHintFor(file->bytes(), path, read.data.points.size());
    return read;
}

// Tries the record import with nothing prescribed and suggests it only if that helps. Two things
// must both hold: the layout found uses semicolons, a decimal comma or more than one header line,
// and more points were read than the standard import got. If the standard import stopped after 3
// points and a semicolon layout gives 500, there is a hint; if that layout also gives 3, there is
// none.
std::optional<RecordImportHint> Workbench::recordHintFor(std::string_view bytes, const std::string& path,
                                                         std::size_t imported) {
    try {
        const LaidOutRecord read = readLaidOutBytes(bytes, path, {});
        const DecidedLayout& layout = read.layout;
        const bool otherLayout = layout.separator == FieldSeparator::Semicolon ||
                                 layout.decimal == DecimalMark::Comma || read.record.headerLines > 1;
        if (otherLayout && read.record.points.size() > imported)
            return RecordImportHint{layout.separator, layout.decimal, read.record.headerLines};
    } catch (const Exception&) {
        // A file the record import cannot read either, or not without being told how: no hint to give.
    }
    return std::nullopt;
}

std::size_t Workbench::importFile(const std::string& path) {
    beginImport(path);
    try {
        // The state was cleared before this read, so a file that cannot be read leaves no curve
        // but does leave its name and folder. The returned count is of the file's lines, not of
        // the points imported.
        return takeStandard(readStandard(path));
    } catch (const Exception& error) {
        view_.showException(error);
        return 0;
    }
}

// Imports the file only if the standard import suits it. An empty result means that the file was
// read but nothing in the workbench changed, and the caller has to choose how to import it. Zero,
// in contrast, can come from an import that was carried out or that failed.
std::optional<std::size_t> Workbench::openFile(const std::string& path) {
    std::optional<StandardRead> read;
    try {
        read = readStandard(path, false);
    } catch (const Exception&) {
        // Reported as the standard import reports it, below.
        return importFile(path);
    }
    // The order of the tests matters: a workbook and a file with named columns carry no parsed
    // points here, so isCyclic is reached only for a file that was really parsed.
    if (read->workbook || read->hint || read->namedColumns || isCyclic(read->data.points))
        return std::nullopt;
    beginImport(path);
    return takeStandard(std::move(*read));
}

// Reads the file as a test record when its header names the columns elsewhere, and otherwise as
// the standard import does. The bytes are read once, and both ways use them.
std::size_t Workbench::importWithNamedColumns(const std::string& path) {
    std::optional<StandardRead> read;
    try {
        // A file read with its header's columns is not parsed as the standard import parses it as well.
        read = readStandard(path, false);
    } catch (const Exception&) {
        // Reported as the standard import reports it, below.
        return importFile(path);
    }
    if (!read->namedColumns) {
        beginImport(path);
        return takeStandard(std::move(*read));
    }
    RecordRead record;
    try {
        // Uses the bytes already in memory and takes over the digest already begun on them, so the
        // digest and the points belong to the same content. beginImport has not run yet, so if
        // this throws, the previous curve and its results stay.
        record = {readLaidOutBytes(read->file->bytes(), path, {}), std::move(read->digest)};
    } catch (const Exception& error) {
        view_.showException(error);
        return 0;
    }
    return takeRecord(path, RecordImport{}, std::move(record));
}

// Stores a finished standard read. beginImport must have run before it, since it would wipe the
// digest, hint and columns set here.
std::size_t Workbench::takeStandard(StandardRead read) {
    if (read.workbook) {
        // Read as text, a workbook's bytes would give a line or two of nonsense.
        recordHint_ = RecordImportHint{};
        recordHint_->workbook = true;
        // An empty curve makes takeCurve show the message and stop, so MaxLoadIndex stays at -1
        // and Calculate asks for data.
        takeCurve({}, "This File is a workbook, which File › Import Test Record… reads.", std::nullopt);
        return 0;
    }
    fileDigest_ = std::move(read.digest);
    const LoadDisplacementData& data = read.data;
    const std::string message = data.stoppedAtLine
                                    ? "This File contains " + IntToStr(data.lineCount) + " Lines. Only " +
                                          IntToStr(*data.stoppedAtLine) + " Lines of date have been imported!"
                                    : IntToStr(data.lineCount) + " Lines of date have been imported!";
    const std::size_t lines = data.lineCount;
    takeCurve(std::move(read.data.points), message, std::nullopt);
    recordHint_ = read.hint;
    namedColumns_ = read.namedColumns;
    return lines;
}

std::size_t Workbench::importRecord(const std::string& path, const RecordImport& import) {
    // A record that cannot be read leaves the curve, its results and its name as they were: unlike the
    // standard import, the user chose it over a preview and still has the previous curve to work on.
    RecordRead read;
    try {
        read = readRecord(path, import.layout, readStop_, readKinds_);
    } catch (const Exception& error) {
        view_.showException(error);
        return 0;
    }
    return takeRecord(path, import, std::move(read));
}

Workbench::RecordRead Workbench::readRecord(const std::string& path, const RecordFileLayout& layout,
                                            std::stop_token stop, FileKinds kinds) {
    // The digest is of the very bytes read, not of the file as it may be a moment later. It runs beside
    // the reading, a workbook's too: its reader is a program of its own, which no thread here can hold up.
    const auto file = std::make_shared<const FileContents>(path, kinds);
    DigestInBackground digest(file, file->bytes());
    return {readLaidOutBytes(file->bytes(), path, layout, std::move(stop)), std::move(digest)};
}

// Stores a record that has already been read successfully, which is why the previous state is
// dropped only here. The steps depend on each other: the curve and the cyclic test need the points
// before they are moved into recordPoints_, and the cycle table needs recordPoints_.
std::size_t Workbench::takeRecord(const std::string& path, const RecordImport& import, RecordRead recordRead) {
    LaidOutRecord& laidOut = recordRead.laidOut;
    beginImport(path);
    fileDigest_ = std::move(recordRead.digest);
    TestRecord& read = laidOut.record;
    // The zero holds the place of the envelope's size, which is filled in as soon as the curve is
    // known and before the message is made from the summary.
    RecordSummary summary{import, read.headerLines,         read.points.size(), read.stoppedAtLine, read.stopLineText,
                          0,      std::move(laidOut.layout)};
    std::vector<Point> curve = analysedCurve(read.points, import.envelope, import.direction, import.phases);
    summary.envelopePoints = curve.size();
    // Decided from the points as read, because the curve passed on may be an envelope, whose two
    // ends need not show that the record went both ways.
    const bool cyclic = isCyclic(read.points);
    // The record is kept for drawing in the points read, without a copy of a million points.
    recordPoints_ = directedRecord(std::move(read.points), import.direction);
    // Already mirrored, the record is taken as it stands: the cycle rules treat both ways alike, so this is
    // the table of the record as read in the chosen direction.
    cycles_ = computeCycleTable(DirectedRecord(recordPoints_, LoadingDirection::Positive), import.phases);
    const std::string message = recordMessage(summary);
    // When the user chose the columns, namedColumns_ stays empty as beginImport left it.
    if (!import.layout.columns)
        namedColumns_ = columnsNamedElsewhere(summary.layout);
    // Must be set before takeCurve, whose refreshNotes reads record_ and cycles_ to choose the
    // notes.
    record_ = summary;
    takeCurve(std::move(curve), message, cyclic);
    return summary.points;
}

// Gives nothing when no file has been read, or when the standard import met a workbook, for which
// no digest is begun.
std::optional<FileDigest> Workbench::fileDigest() const {
    return fileDigest_ ? std::optional(fileDigest_->take()) : std::nullopt;
}

// The common end of the imports. A caller that knows whether the file is cyclic says so; otherwise
// it is judged from the curve's ends. The notes are refreshed before the message is shown, so a
// view that looks at them then finds those of the new curve. An empty curve ends here with no
// peak, no title and no marker.
void Workbench::takeCurve(std::vector<Point> points, const std::string& message, std::optional<bool> cyclic) {
    mutableSeries(SeriesId::Curve).points.assign(std::move(points));
    // In order of X, the curve's ends are its smallest and largest displacement, all that isCyclic reads.
    cyclic_ = cyclic ? *cyclic : !curve().empty() && isCyclic(std::array{curve().front(), curve().back()});
    standardYields_ = computeStandardYields(curve());
    refreshNotes();
    view_.showMessage(MessageType::Information, message);
    if (curve().empty())
        return;

    chartTitle_ = state_.DataFileStem;
    const PeakPoint peak = findPeak(curve());
    state_.MaxLoad = peak.load;
    state_.MaxLoadDisp = peak.displacement;
    state_.MaxLoadIndex = peak.index;
    state_.peakComputed = true;
    edit(Field::MaxLoad) = fixed5(state_.MaxLoad);

    const LargestDisplacement largest = findLargestDisplacementInOrder(curve());
    state_.MaxDisp = largest.displacement;
    // Kept as a floating-point number in the state; runCalculate turns it back into an index when
    // it marks the ultimate point.
    state_.MaxDispIndex = static_cast<double>(largest.index);
    edit(Field::MaxDisplacement) = fixed5(state_.MaxDisp);

    SeriesPointList& marker = mutableSeries(SeriesId::PeakPoint).points;
    marker.Clear();
    marker.AddXY(state_.MaxLoadDisp, state_.MaxLoad);
}

// Runs the analysis and turns its exceptions into messages. The result is true only if every step
// ended; after a refusal or a fault the values reached so far remain, with their flags.
bool Workbench::calculate() {
    faultNote_.reset();
    runningMethod_.reset();
    bool ran = false;
    try {
        ran = runCalculate();
    } catch (const FloatingPointError& fault) {
        view_.showException(fault);
        // Set only while one of the three yield methods runs. A fault in the ultimate load or in
        // the means therefore gets the message but no note on its cause. Because the methods start
        // only with a peak present, MaxLoadIndex is not negative here and the conversion is sound.
        if (runningMethod_) {
            const auto cause = floatingFaultCause(
                *runningMethod_, curve(), static_cast<std::size_t>(state_.MaxLoadIndex), state_.SecantStiffness);
            if (cause)
                faultNote_ = floatingFaultNote(*cause, *runningMethod_);
        }
    } catch (const Exception& error) {
        view_.showException(error);
    }
    // Whatever Calculate reached, the notes speak of the values it left.
    refreshNotes();
    return ran;
}

// Reads one factor, which must lie strictly between 0 and 1, so that 0 and 1 themselves are
// refused. Text that is no number throws before the assignment and leaves the field's old value,
// while a number out of range has already been stored when it is refused.
bool Workbench::readFactor(Field source, double& field, const char* outOfRange) {
    try {
        field = StrToFloat(editText(source), format_);
    } catch (const ConvertError& error) {
        view_.focusEdit(source);
        view_.showMessage(MessageType::Warning, error.message());
        return false;
    }
    // The rejected value stays in its field until the next run.
    if (field > 0.0 && field < 1.0)
        return true;
    view_.showMessage(MessageType::Information, outOfRange);
    return false;
}

// Works in a fixed order, as later steps use what earlier ones left: the ultimate displacement,
// the secant stiffness, the three yield methods, then their means. Each factor is read just before
// its step, so a bad one stops the run with the earlier results already shown.
bool Workbench::runCalculate() {
    using namespace checked;
    if (state_.MaxLoadIndex < 0) {
        view_.showMessage(MessageType::Information, "Import Data first!");
        return false;
    }
    SeriesPointList& ultimateMarker = mutableSeries(SeriesId::UltimatePoint).points;
    ultimateMarker.Clear();
    state_.UltimateFound = false;

    if (!readFactor(Field::LoadReductionFactor, state_.LoadReductionFactor,
                    "Load Reduction Factor for Ultimate Disp must be greater than 0 and less than 1!"))
        return false;
    // With a peak load of 200 and a reduction factor of 0.15 this is 0.85 times 200, or 170.
    const double ultimateLoad = mul(sub(1.0, state_.LoadReductionFactor), state_.MaxLoad);
    if (const auto crossing = ultimateCrossing(curve(), state_.MaxLoadIndex, ultimateLoad)) {
        state_.UltimateDisp = *crossing;
        state_.UltimateFound = true;
        edit(Field::UltimateDisplacement) = FormatGeneral(state_.UltimateDisp, format_);
        ultimateMarker.AddXY(state_.UltimateDisp, ultimateLoad);
    } else {
        // The curve gives no crossing at that load, so its largest displacement stands in and the
        // marker goes on that point of the curve. UltimateFound stays false, which tells the two
        // cases apart.
        state_.UltimateDisp = state_.MaxDisp;
        edit(Field::UltimateDisplacement) = fixed5(state_.UltimateDisp);
        const auto index = static_cast<std::size_t>(state_.MaxDispIndex);
        ultimateMarker.AddXY(curve()[index].x, curve()[index].y);
    }
    state_.ultimateComputed = true;

    if (!readFactor(Field::SecantLoadFactor, state_.SecantLoadFactor,
                    "Load Factor for Secant must be greater than 0.0 and less than 1.0!"))
        return false;
    // With a factor of 0.1 and a peak load of 200 the secant is taken at a load of 20. The flag
    // set next says only that this step was done; whether there is a stiffness is told by
    // StiffnessValid.
    runStiffness(mul(state_.SecantLoadFactor, state_.MaxLoad));
    state_.stiffnessComputed = true;
    edit(Field::InitialStiffness) = state_.StiffnessValid ? fixed5(state_.SecantStiffness) : "--";

    if (!readFactor(Field::ParkLoadFactor, state_.ParkLoadFactor,
                    "Load Factor for R.Park Method must be greater than 0.0 and less than 1.0!"))
        return false;

    mutableSeries(kGeometricSeries.line).points.Clear();
    mutableSeries(kGeometricSeries.point).points.Clear();
    // Set before each method is called, so that calculate can tell which one a fault came from.
    runningMethod_ = YieldMethod::Geometric;
    if (state_.StiffnessValid) {
        showMethodResult(GeometricGraphicMethod(curve(), state_.MaxLoad, state_.UltimateDisp, state_.SecantStiffness),
                         kGeometricSeries, state_.geometric,
                         {Field::GeometricYieldLoad, Field::GeometricYieldDisplacement, Field::GeometricDuctility});
    } else {
        // The geometric method needs the stiffness, so without one its fields show dashes, and
        // showMeans averages the other two methods.
        edit(Field::GeometricYieldLoad) = edit(Field::GeometricYieldDisplacement) = edit(Field::GeometricDuctility) =
            "--";
    }

    runningMethod_ = YieldMethod::Park;
    mutableSeries(kParkSeries.line).points.Clear();
    mutableSeries(kParkSeries.point).points.Clear();
    showMethodResult(RParkMethod(curve(), state_.MaxLoad, state_.UltimateDisp, state_.ParkLoadFactor), kParkSeries,
                     state_.park, {Field::ParkYieldLoad, Field::ParkYieldDisplacement, Field::ParkDuctility});

    runningMethod_ = YieldMethod::Energy;
    mutableSeries(kEnergySeries.line).points.Clear();
    mutableSeries(kEnergySeries.point).points.Clear();
    showMethodResult(
        EquivalentEnergyMethod(curve(), state_.MaxLoad, state_.MaxLoadDisp, state_.UltimateDisp, state_.MaxLoadIndex),
        kEnergySeries, state_.energy, {Field::EnergyYieldLoad, Field::EnergyYieldDisplacement, Field::EnergyDuctility});
    // Cleared before the means, so that a fault in them is not put down to the energy method.
    runningMethod_.reset();

    showMeans();
    UpdateSeriesVisibility();
    return true;
}

// Leaves StiffnessValid true only when there was a crossing and the division went through.
// Catching the fault here, not in calculate, is what lets the other methods still run.
void Workbench::runStiffness(double secantLoad) {
    try {
        const auto crossing = secantCrossing(curve(), state_.MaxLoadIndex, secantLoad);
        if (!crossing) {
            state_.StiffnessValid = false;
            return;
        }
        state_.SecantStiffness = secantStiffness(curve(), *crossing, secantLoad);
        state_.StiffnessValid = true;
    } catch (const FloatingPointError& fault) {
        // A vertical first stretch: the warning is shown and the analysis goes on without the stiffness.
        view_.showMessage(MessageType::Warning,
                          fault.message() + " Initial Stiffness can't not be calculated! Check the Data!");
        state_.StiffnessValid = false;
    }
}

// Stores and draws one method's result. Points are appended, so the caller must clear both series
// first.
void Workbench::showMethodResult(const YieldPointResult& result, MethodSeries series, MethodResult& fields,
                                 std::array<Field, 3> edits) {
    SeriesPointList& line = mutableSeries(series.line).points;
    for (const Point& p : result.construction)
        line.AddXY(p.x, p.y);
    mutableSeries(series.point).points.AddXY(result.yieldPoint.x, result.yieldPoint.y);
    fields.yieldLoad = result.yieldLoad;
    fields.yieldDisp = result.yieldDisp;
    fields.yieldComputed = true;
    fields.ductilityComputed = false;
    // Raised only now, after the yield point has been stored and drawn, so that it survives a
    // ductility that could not be computed. The exception ends the run in calculate: the three
    // texts are not written, and neither the later methods nor the means are reached.
    if (result.ductilityFault)
        throw FloatingPointError(*result.ductilityFault);
    fields.ductility = result.ductility;
    fields.ductilityComputed = true;
    edit(edits[0]) = fixed5(fields.yieldLoad);
    edit(edits[1]) = fixed5(fields.yieldDisp);
    edit(edits[2]) = fixed4(fields.ductility);
}

// Uses the methods' values without looking at their flags, so it may run only after they have all
// ended without a fault. With yield loads of 150, 156 and 162 the mean is 156; without a stiffness
// the first drops out and the mean of 156 and 162 is 159.
void Workbench::showMeans() {
    using namespace checked;
    MainWindowState& s = state_;
    if (s.StiffnessValid) {
        s.mean.yieldLoad = div(add(add(s.geometric.yieldLoad, s.park.yieldLoad), s.energy.yieldLoad), 3.0);
        s.mean.yieldDisp = div(add(add(s.geometric.yieldDisp, s.park.yieldDisp), s.energy.yieldDisp), 3.0);
        s.mean.ductility = div(add(add(s.geometric.ductility, s.park.ductility), s.energy.ductility), 3.0);
    } else {
        s.mean.yieldLoad = div(add(s.park.yieldLoad, s.energy.yieldLoad), 2.0);
        s.mean.yieldDisp = div(add(s.park.yieldDisp, s.energy.yieldDisp), 2.0);
        s.mean.ductility = div(add(s.park.ductility, s.energy.ductility), 2.0);
    }
    s.mean.yieldComputed = s.mean.ductilityComputed = true;
    edit(Field::MeanYieldLoad) = fixed5(s.mean.yieldLoad);
    edit(Field::MeanYieldDisplacement) = fixed5(s.mean.yieldDisp);
    edit(Field::MeanDuctility) = fixed4(s.mean.ductility);
}

// Builds the list anew each time, in a fixed order: how the file was read, then the results, then
// the cycles. The first two cases exclude each other: an envelope was asked for of a record that
// is not cyclic, or a cyclic file came through the standard import. A record imported without an
// envelope gets neither note.
void Workbench::refreshNotes() {
    notes_.clear();
    if (record_ && record_->import.envelope != EnvelopeKind::None && !cyclic_)
        notes_.push_back(notCyclicNote(envelopeName(record_->import.envelope), record_->envelopePoints, noteWording_));
    else if (!record_ && cyclic_)
        notes_.push_back(cyclicReadAsCurveNote(state_.DataFilePath, noteWording_));
    for (ResultNote& note : resultNotes(state_))
        notes_.push_back(std::move(note));
    if (cycles_) {
        for (const CycleNote& note : cycles_->summary.notes)
            notes_.push_back(cycleResultNote(note));
    }
}

void Workbench::chooseMethod(ShownMethod method) {
    state_.ShownMethod = method;
    UpdateSeriesVisibility();
}

void Workbench::UpdateSeriesVisibility() {
    const ShownMethod shown = state_.ShownMethod;
    // With no method chosen the series keep the visibility they had; they are not hidden.
    if (shown == ShownMethod::None)
        return;
    const auto show = [&](MethodSeries pair, bool on) {
        mutableSeries(pair.line).Active = on;
        mutableSeries(pair.point).Active = on;
    };
    show(kGeometricSeries, shown == ShownMethod::Geometric || shown == ShownMethod::All);
    show(kParkSeries, shown == ShownMethod::Park || shown == ShownMethod::All);
    show(kEnergySeries, shown == ShownMethod::Energy || shown == ShownMethod::All);
}

std::vector<std::string> Workbench::resultsReport(std::time_t when) const {
    return BuildResultsReport(state_, state_.DataFilePath, dateTimeText(when), format_);
}

bool Workbench::exportResults(const std::string& path) {
    const std::string folder = throughAnsi(folderOf(path));
    // Remembered before the write, so the folder is kept even if the report cannot be written. The
    // file itself is written to the path as given, not to the converted text.
    folders_ = {folder, folder, folder};
    try {
        writeReportFile(path, resultsReport(std::time(nullptr)));
        return true;
    } catch (const Exception& error) {
        view_.showMessage(MessageType::Warning, error.message());
        return false;
    }
}

bool Workbench::exportExcel(const AutomationRegistry& registry) {
    try {
        ExportToExcel(seriesSet(), state_.ExcelOptions, {registry, view_, format_});
        return true;
    } catch (const Exception& error) {
        view_.showException(error);
        return false;
    }
}

bool Workbench::exportWorkbookFile(const std::string& path) {
    try {
        ExportToExcelFile(seriesSet(), format_, path, view_);
        return true;
    } catch (const Exception& error) {
        view_.showException(error);
        return false;
    }
}

void Workbench::pictureChosen(const std::string& path) {
    const std::string folder = throughAnsi(folderOf(path));
    // Only these two folders follow the picture; the third keeps its value, whereas an import or a
    // results export sets all three.
    folders_.open = folder;
    folders_.save = folder;
}

} // namespace quarvex
