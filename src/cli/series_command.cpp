/*
 * Runs a series of specimens from the command line: a workbench is filled from a saved series file
 * or from the FILEs and directions given, and its statistics go to the CSV, PDF, JSON or terminal
 * output asked for. Messages go to err, only the table or the JSON to out. Output paths are
 * checked after loading, when the files read are known, and before the first write. A failed load
 * or a clash ends the run at once; a failed specimen or output file only clears a shared flag, so
 * the rest still runs and the status becomes 1.
 */
#include "cli/series_command.h"

#include "cli/output_clash.h"
#include "cli/series_json.h"
#include "platform/file_writing.h"
#include "platform/ordered_jobs.h"
#include "platform/printable_text.h"
#include "platform/program_folder.h"
#include "workbench/record_message.h"
#include "workbench/series_file.h"
#include "workbench/series_workbench.h"

#include <algorithm>
#include <iomanip>
#include <optional>
#include <sstream>
#include <vector>

namespace quarvex {

namespace {

// The specimens the options name, each FILE in each direction asked.
std::vector<Specimen> specimensOf(const SeriesOptions& options) {
    std::vector<Specimen> specimens;
    // A file's runs stay together: two files with two runs each give file 1 run 1, file 1 run 2,
    // file 2 run 1, file 2 run 2.
    for (const std::string& file : options.files) {
        for (const std::optional<RecordImport>& record : recordRuns(options))
            specimens.push_back({inputPath(file), record, true});
    }
    return specimens;
}

// The specimen's path, with its direction when that tells it apart.
std::string specimenLabel(const Specimen& specimen, bool withDirection) {
    std::string label = specimen.path;
    if (withDirection)
        label += std::string(", ") + directionName(specimenDirection(specimen)) + " direction";
    return label;
}

// The statistics of every quantity as a plain table on the terminal.
void printStatistics(std::ostream& out, const SeriesStatistics& statistics) {
    // Six digits, as a terminal table is read, not read back; the CSV and JSON outputs keep every digit.
    const auto cell = [](const std::optional<double>& value) {
        if (!value)
            return std::string("-");
        // A stream of its own keeps the precision off out and lets the caller's setw pad the
        // finished text as one piece. 12345.678 becomes 12345.7.
        std::ostringstream text;
        text << std::setprecision(6) << *value;
        return text.str();
    };
    for (const SeriesGroup& group : statistics.groups) {
        // A unit comes from a file's header: printable, so that it moves no cursor and retitles no window.
        std::vector<std::string> labels;
        // q counts through quantities, group.units and group.statistics alike, while quantities[q]
        // is itself an index into columns. Mixing the two would put a name beside another
        // quantity's numbers.
        for (std::size_t q = 0; q < statistics.quantities.size(); ++q)
            labels.push_back(
                printableText(withUnit(statistics.columns[statistics.quantities[q]].name, group.units[q])));
        // The widest name with its unit keeps two spaces before the counts.
        std::size_t width = 0;
        for (const std::string& label : labels)
            width = std::max(width, label.size());
        const int nameWidth = static_cast<int>(width) + 2;
        if (statistics.bothDirections())
            out << groupName(group.kind) << " direction\n";
        // std::left stays in force for the rows below, but setw holds for one item only and so is
        // repeated for each cell. The last column gets no width, so no line ends in padding.
        out << std::left << std::setw(nameWidth) << "quantity" << std::setw(4) << "n" << std::setw(14) << "mean"
            << std::setw(14) << "sd" << std::setw(12) << "cov" << std::setw(14) << "xk_en1990"
            << "xk_en14358\n";
        for (std::size_t q = 0; q < statistics.quantities.size(); ++q) {
            const QuantityStatistics& s = group.statistics[q];
            out << std::setw(nameWidth) << labels[q] << std::setw(4) << s.n << std::setw(14) << cell(s.mean)
                << std::setw(14) << cell(s.sd) << std::setw(12) << cell(s.cov) << std::setw(14) << cell(s.xkEn1990)
                << cell(s.xkEn14358) << '\n';
        }
    }
}

} // namespace

// writePdf may stay empty only while options.pdfPath is not set: calling an empty std::function
// throws std::bad_function_call.
int runSeries(const SeriesOptions& options, const NumberFormat& format, std::ostream& out, std::ostream& err,
              const SeriesPdfWriter& writePdf) {
    SeriesWorkbench bench(format, programFolder());
    const unsigned jobs = options.jobs > 0 ? options.jobs : defaultJobs();
    // Shared by the two lambdas and the PDF step, and only ever changed to false, so that a later
    // success cannot hide an earlier failure.
    bool allWell = true;
    // Each specimen's messages together, as soon as it and those before it are done.
    const SeriesWorkbench::Analysed report = [&](std::size_t i) {
        const Specimen& specimen = bench.specimens()[i];
        const SpecimenResult& result = bench.results()[i];
        // With both directions asked, two specimens share one path and only the direction tells
        // them apart. A single run is labelled with its direction only when that is negative, and
        // a specimen without a record import never is.
        const bool named =
            specimen.record && (options.bothDirections || specimenDirection(specimen) == LoadingDirection::Negative);
        const std::string label = specimenLabel(specimen, named);
        for (const ViewEvent& event : result.events) {
            if (event.kind == ViewEvent::Kind::Warning || event.kind == ViewEvent::Kind::Error)
                err << printableText(label + ": " + event.line()) << '\n';
        }
        if (result.run.namedColumns)
            err << printableText(label + ": " + namedColumnsNoteOptions(*result.run.namedColumns)) << '\n';
        for (const ResultNote& note : result.notes)
            err << printableText(label + ": " + note.text) << '\n';
        if (result.failed()) {
            err << "Error: " << printableText(label)
                << " was not analysed to its end and is left out of the statistics.\n";
            allWell = false;
        }
    };
    if (options.seriesPath) {
        try {
            // The folder check has to stand between reading the series file and bench.open, which
            // brings in the specimens it names.
            const SeriesDocument document = readSeriesFile(*options.seriesPath);
            // Nothing is read of a file the series file's sender chose outside its folder unless asked.
            if (const std::vector<std::string> outside = filesOutsideItsFolder(document, *options.seriesPath);
                !outside.empty() && !options.allowOutside) {
                err << "Error: the series file " << printableText(*options.seriesPath)
                    << " names files outside its folder, and none of its files was read:\n";
                for (const std::string& path : outside)
                    err << "  " << printableText(path) << '\n';
                err << "Give --allow-outside to read them.\n";
                return 1;
            }
            // A changed file is only warned about: allWell stays as it is, and the run can still
            // end with 0.
            for (const std::string& path : bench.open(document, jobs, report))
                err << "Warning: " << printableText(path) << " has changed since the series file was saved.\n";
        } catch (const Exception& error) {
            err << "Error: " << printableText(error.message()) << '\n';
            return 1;
        }
    } else {
        try {
            // The factors are set while the bench is still empty, so that they are in place when
            // add brings the specimens in. With a series file the factors of the options are not
            // used.
            bench.setFactors(options.factors, jobs);
            bench.add(specimensOf(options), jobs, report);
        } catch (const Exception& error) {
            err << "Error: " << printableText(error.message()) << '\n';
            return 1;
        }
    }
    const std::vector<Specimen>& specimens = bench.specimens();
    // The specimens of a series file are known once it is read: every output is checked before any is written.
    std::vector<std::string> inputs;
    // A file read in two directions stands in this list twice, which is no clash: the files
    // written are compared with the list and with each other, not the list with itself.
    for (const Specimen& specimen : specimens)
        inputs.push_back(specimen.path);
    // The series file counts as an input too, so that no output can replace it.
    if (options.seriesPath)
        inputs.push_back(*options.seriesPath);
    // By now the specimens' messages are on err, but nothing has gone to out or to any output
    // file.
    if (const auto clash = findSeriesOutputClash(options, inputs)) {
        err << "quarvex series: " << printableText(*clash) << '\n';
        return 2;
    }
    const std::vector<SpecimenResult>& results = bench.results();
    const SeriesStatistics& statistics = bench.statistics();
    // Notes on the statistics leave allWell alone, so a series with nothing but warnings still
    // returns 0.
    for (const SeriesGroup& group : statistics.groups) {
        for (const std::string& note : group.notes)
            err << "Warning: " << printableText(note) << '\n';
        for (const ResultNote& note : group.unitNotes)
            err << printableText(note.text) << '\n';
    }
    // The symmetric group is kept apart from groups, so the loop above does not reach its notes.
    if (statistics.symmetric) {
        for (const std::string& note : statistics.symmetric->notes)
            err << "Warning: " << printableText(note) << '\n';
    }

    // The text comes as a function, so that it is built only when its path is given, and inside
    // the try, so that an Exception from building it is reported like one from writing. After a
    // failure the next output is still tried.
    const auto write = [&](const std::optional<std::string>& path, const auto& text) {
        if (!path)
            return;
        try {
            writeWholeFile(*path, text());
        } catch (const Exception& error) {
            err << "Error: " << printableText(error.message()) << '\n';
            allWell = false;
        }
    };
    write(options.tablePath, [&] { return seriesTableCsv(results, statistics); });
    write(options.statisticsPath, [&] { return statisticsCsv(statistics); });
    write(options.meanEnvelopePath, [&] { return meanEnvelopeCsv(statistics); });
    // The PDF writer takes the path and writes the file itself, so it cannot go through the lambda
    // above, but its failure is handled the same way.
    if (options.pdfPath) {
        try {
            writePdf(bench, *options.pdfPath);
        } catch (const Exception& error) {
            err << "Error: " << printableText(error.message()) << '\n';
            allWell = false;
        }
    }
    if (options.json)
        out << seriesJson(specimens, results, statistics) << '\n';
    else
        printStatistics(out, statistics);
    out.flush();
    return allWell ? 0 : 1;
}

} // namespace quarvex
