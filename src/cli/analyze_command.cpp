/*
 * Runs one analysis for each pair of input file and record direction, possibly on several threads,
 * and prints the outcomes. Each job builds its own workbench and view, gathers its text for both
 * streams in memory and hands back a FileReport. Only the second callback of runOrdered writes to
 * the shared streams, the batch summary and the progress bar, and its blank lines and bar steps
 * rely on taking the jobs in index order. The check for clashing outputs comes before the first
 * job, the summary file after the last.
 */
#include "cli/analyze_command.h"

#include "analysis/envelope.h"
#include "cli/analyze_json.h"
#include "cli/output_clash.h"
#include "platform/file_writing.h"
#include "platform/ordered_jobs.h"
#include "platform/printable_text.h"
#include "platform/program_folder.h"
#include "workbench/batch_summary.h"
#include "workbench/cycle_table_text.h"
#include "workbench/file_analysis.h"
#include "workbench/record_message.h"
#include "workbench/recording_view.h"
#include "workbench/workbench.h"

#include <ctime>
#include <filesystem>
#include <iomanip>
#include <optional>
#include <sstream>
#include <vector>

namespace quarvex {

namespace {

void printTable(std::ostream& out, const FileRun& run, const Workbench& bench, bool nameDirection) {
    const auto text = [&](Field id) { return bench.editText(id); };
    out << printableText(run.path);
    if (nameDirection && bench.record())
        out << ", " << directionName(bench.record()->import.direction) << " direction";
    out << " (" << run.lines << (bench.record() ? " points" : " lines") << ")\n";
    // setw holds for the next item only, so each column sets its own width, while left stays set
    // on the stream.
    const auto row = [&](const char* label, Field id) {
        out << "  " << std::left << std::setw(27) << label << text(id) << '\n';
    };
    row("Max. Load", Field::MaxLoad);
    row("Max. Disp.", Field::MaxDisplacement);
    row("Ultimate Displacement", Field::UltimateDisplacement);
    row("Initial Secant Stiffness", Field::InitialStiffness);
    out << '\n';
    const auto method = [&](const std::string& label, Field load, Field disp, Field ductility) {
        out << "  " << std::left << std::setw(42) << label << std::setw(15) << text(load) << std::setw(16) << text(disp)
            << text(ductility) << '\n';
    };
    out << "  " << std::left << std::setw(42) << "Method" << std::setw(15) << "Load at Yield" << std::setw(16)
        << "Disp. at Yield"
        << "Ductility\n";
    method("Geometric Graphic Method", Field::GeometricYieldLoad, Field::GeometricYieldDisplacement,
           Field::GeometricDuctility);
    method("Equivalent Elasto-Plastic Energy Method", Field::EnergyYieldLoad, Field::EnergyYieldDisplacement,
           Field::EnergyDuctility);
    method("R.Park Method (Load Factor " + text(Field::ParkLoadFactor) + ")", Field::ParkYieldLoad,
           Field::ParkYieldDisplacement, Field::ParkDuctility);
    method("Mean Value", Field::MeanYieldLoad, Field::MeanYieldDisplacement, Field::MeanDuctility);
}

} // namespace

namespace {

// The exports the options ask for, each reported through the view when it fails; false when any did.
bool runExports(const AnalyzeOptions& options, const std::optional<RecordImport>& record, Workbench& bench,
                RecordingView& view, const PictureSaver& savePicture, const PdfReportWriter& writePdfReport) {
    const std::string& stem = bench.state().DataFileStem;
    // The direction goes in first, so a {direction} that happens to stand in the file's own stem
    // is left alone. Without a record only {stem} is replaced.
    const auto path = [&](const std::string& pattern) {
        return expandStem(record ? expandDirection(pattern, record->direction) : pattern, stem);
    };
    // The export calls below stand to the left of &&, so the second still runs after the first has
    // failed.
    bool exported = true;
    if (options.reportPath)
        exported = bench.exportResults(path(*options.reportPath)) && exported;
    if (options.workbookPath)
        exported = bench.exportWorkbookFile(path(*options.workbookPath)) && exported;
    // These writers report failure by throwing, so the first that fails skips the ones after it.
    // Exceptions of other types pass through to analyseOne.
    try {
        if (options.picturePath)
            savePicture(bench, path(*options.picturePath));
        if (options.pdfPath)
            writePdfReport(bench, path(*options.pdfPath));
        if (options.envelopeOutPath)
            writeWholeFile(path(*options.envelopeOutPath), envelopeCsvText(bench.curve()));
        if (options.cyclesPath && bench.cycles())
            writeWholeFile(path(*options.cyclesPath),
                           cycleTableCsv(*bench.cycles(), bench.units(), bench.numberFormat()));
    } catch (const Exception& error) {
        view.showException(error);
        exported = false;
    }
    return exported;
}

// A bar beneath the files' output on a terminal: each file's output takes the bar's line, the bar is drawn
// again beneath it.
class ProgressBar {
public:
    ProgressBar(std::ostream& err, std::size_t total) : err_(err), total_(total) {}

    // Before the first advance no bar has been drawn, so there is nothing to clear.
    void erase() {
        if (done_ > 0)
            err_ << "\r\x1b[K";
    }
    void advance() {
        constexpr std::size_t kWidth = 40;
        ++done_;
        // Multiplying before dividing keeps the whole-number share: 5 of 25 files give 5 * 40 / 25
        // = 8 marks. The total must not be 0, which holds because the bar is made only for more
        // than 20 files.
        const std::size_t filled = done_ * kWidth / total_;
        err_ << "\r[" << std::string(filled, '#') << std::string(kWidth - filled, ' ') << "] " << done_ << '/' << total_
             << (done_ == total_ ? "\n" : "") << std::flush;
    }

private:
    std::ostream& err_;
    std::size_t total_;
    std::size_t done_ = 0;
};

} // namespace

namespace {

// What one file (in one direction) gave: its lines of each stream, printed together so that no other
// file's lines come between them, and its row of the batch table.
struct FileReport {
    std::string out;
    std::string err;
    // Filled only when a summary was asked for, and then for a failed file too.
    std::optional<SummaryRow> row;
    bool ok = false;
};

// Changes only its own workbench, view and text buffers, apart from the files the exports write,
// so calls need not wait for each other to print.
FileReport analyseOne(const AnalyzeOptions& options, const NumberFormat& format, const std::string& file,
                      const std::optional<RecordImport>& record, const PictureSaver& savePicture,
                      const PdfReportWriter& writePdfReport) {
    std::ostringstream out;
    std::ostringstream err;
    RecordingView view;
    Workbench bench(view, format, programFolder());
    const FileRun run = analyseFile(bench, view, inputPath(file), record, options.factors);
    std::optional<std::string> failure = run.failure;
    // Calculate's messages end here: a note on its fault follows them.
    const std::size_t calculateEvents = failure ? 0 : view.events.size();
    bool exported = true;
    // Only a failure skips the exports; run.calculated is not asked here and counts later, in
    // output.ok.
    if (!failure) {
        try {
            exported = runExports(options, record, bench, view, savePicture, writePdfReport);
        } catch (const std::exception& error) {
            // Not one of the program's own failures (memory exhausted, say): this file ends here, the
            // batch goes on, and the exit status tells.
            failure = failureText(error);
            // Recorded as an event too, so that the messages, the summary row and the JSON line
            // built below include it.
            view.showException(Exception(*failure));
        }
    }
    FileReport output;
    output.ok = !failure && run.calculated && exported;
    if (options.summaryPath)
        output.row = summaryRow(run.path, bench, view.events, record);
    const auto printNote = [&] {
        if (bench.faultNote())
            err << printableText(*bench.faultNote()) << '\n';
    };
    if (options.json) {
        if (failure) // the table's messages go to standard error anyway
            err << "quarvex analyze: " << printableText(run.path + ": " + *failure) << '\n';
        printNote();
        out << jsonLine(run, bench, view.events, bench.resultsReport(std::time(nullptr))) << '\n';
    } else {
        // Focus events print nothing but still count in i, so the note keeps its place even if
        // Calculate's last event is one. With 3 events from Calculate and 2 from the exports, the
        // note follows the one at i = 2.
        for (std::size_t i = 0; i < view.events.size(); ++i) {
            if (view.events[i].kind != ViewEvent::Kind::Focus)
                err << printableText(view.events[i].line()) << '\n';
            if (i + 1 == calculateEvents)
                printNote();
        }
    }
    // Which columns were read comes first, then what the results say of themselves: none of it changes the
    // exit status.
    if (run.namedColumns)
        err << namedColumnsNoteOptions(*run.namedColumns) << '\n';
    for (const ResultNote& note : bench.notes())
        err << printableText(note.text) << '\n';
    if (bench.recordHint())
        err << recordHintOptions(*bench.recordHint()) << '\n';
    if (!options.json)
        printTable(out, run, bench, options.bothDirections);
    output.out = out.str();
    output.err = err.str();
    return output;
}

} // namespace

int runAnalyze(const AnalyzeOptions& options, const NumberFormat& format, const PictureSaver& savePicture,
               std::ostream& out, std::ostream& err, const PdfReportWriter& writePdfReport) {
    if (const auto clash = findOutputClash(options)) {
        err << "quarvex analyze: " << printableText(*clash) << '\n';
        return 2;
    }
    // Holds one entry, or two for both directions, so its size can divide the job numbers below.
    const std::vector<std::optional<RecordImport>> runs = recordRuns(options);
    const std::size_t count = options.files.size() * runs.size();
    bool allCalculated = true;
    BatchSummary summary(options.record.has_value());
    // Counts files rather than jobs, so a file read in both directions moves the bar one step.
    std::optional<ProgressBar> progress;
    if (options.progress && options.files.size() > 20)
        progress.emplace(err, options.files.size());
    // Pictures and PDFs are drawn by the window's toolkit, which draws on one thread only.
    const bool drawing = options.picturePath || options.pdfPath;
    // A job count of 0 stands for the default number.
    const unsigned jobs = drawing ? 1u : (options.jobs > 0 ? options.jobs : defaultJobs());
    runOrdered<FileReport>(
        count, jobs,
        [&](std::size_t i) {
            // The runs of one file are neighbours: with 2 directions, job 3 is file 3 / 2 = 1 in
            // run 3 % 2 = 1.
            return analyseOne(options, format, options.files[i / runs.size()], runs[i % runs.size()], savePicture,
                              writePdfReport);
        },
        [&](std::size_t i, FileReport output) {
            allCalculated = allCalculated && output.ok;
            if (output.row)
                summary.add(std::move(*output.row));
            if (progress)
                progress->erase();
            err << output.err;
            // A blank line parts the tables; JSON output gets none, so each line stays one object.
            if (i > 0 && !options.json)
                out << '\n';
            out << output.out;
            if (progress && (i + 1) % runs.size() == 0) {
                // The tables go to one stream and the bar to the other, so the tables are flushed
                // first or the bar could appear above them.
                out.flush();
                progress->advance();
            }
        });
    // Written once all rows are in. A failure here changes the exit status, but the results
    // already printed stand.
    if (options.summaryPath) {
        try {
            writeWholeFile(*options.summaryPath, summary.text());
        } catch (const Exception& error) {
            err << "Error: " << printableText(error.message()) << '\n';
            allCalculated = false;
        }
    }
    out.flush();
    return allCalculated ? 0 : 1;
}

} // namespace quarvex
