#pragma once

#include "platform/number_text.h"
#include "workbench/file_analysis.h"
#include "workbench/workbench.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quarvex {

// What every batch command takes: the factors, how each FILE is read, the jobs and the common flags.
struct RunOptions {
    AnalysisFactors factors;
    // Set when any record option was given: FILE is then read as a test record.
    std::optional<RecordImport> record;
    // --direction both: each record analysed in both directions, {direction} naming them in the outputs.
    bool bothDirections = false;
    // -j N: the files analysed at once; 0 for one per core.
    unsigned jobs = 0;
    bool json = false;
    bool help = false;
    bool version = false;
    std::vector<std::string> files;
};

struct AnalyzeOptions : RunOptions {
    std::optional<std::string> reportPath;      // may hold {stem}
    std::optional<std::string> picturePath;     // may hold {stem}
    std::optional<std::string> workbookPath;    // may hold {stem}
    std::optional<std::string> envelopeOutPath; // may hold {stem}
    std::optional<std::string> cyclesPath;      // may hold {stem}; reads FILE as a test record
    std::optional<std::string> pdfPath;         // may hold {stem}
    std::optional<std::string> summaryPath;     // one file for the whole batch
    // The picture's size in pixels: the chart's size in the window at its default size.
    int pictureWidth = 587;
    int pictureHeight = 290;
    // Whether pictures and the PDF's chart show the legend: the option alone decides, never a window setting.
    bool legend = false;
    // Not an option: set by the program when standard error is a terminal, for a progress bar in
    // batches of more than 20 files.
    bool progress = false;
};

struct SeriesOptions : RunOptions {
    std::optional<std::string> seriesPath; // --series: the specimens as a series file lists them
    std::optional<std::string> tablePath;
    std::optional<std::string> statisticsPath;
    std::optional<std::string> meanEnvelopePath;
    std::optional<std::string> pdfPath;
    bool allowOutside = false; // --allow-outside: the series file may name files outside its folder
};

// The outputs written once per FILE (and direction), with the options that name them: the one list the
// option checks and the clash check walk.
struct PerFileOutput {
    const char* option;
    const std::optional<std::string>* path;
};
std::array<PerFileOutput, 6> perFileOutputs(const AnalyzeOptions& options);

struct UsageError {
    std::string message;
};

// Parses the arguments after "analyze". Option values are taken as written, in the forms "--park 0.6" and
// "--park=0.6"; "--" ends the options. A number's decimal mark may be a point or the mark of `format`, the
// locale's.
std::optional<AnalyzeOptions> parseAnalyzeOptions(const std::vector<std::string>& args, UsageError& error,
                                                  const NumberFormat& format = {});
// Parses the arguments after "series" alike: FILE... or --series, not both.
std::optional<SeriesOptions> parseSeriesOptions(const std::vector<std::string>& args, UsageError& error,
                                                const NumberFormat& format = {});

// Replaces every "{stem}" in a path pattern.
std::string expandStem(const std::string& pattern, const std::string& stem);
// Replaces every "{direction}" in a path pattern with "positive" or "negative".
std::string expandDirection(const std::string& pattern, LoadingDirection direction);

// The directions each FILE is analysed in: the one asked, both, or none for a standard import.
std::vector<std::optional<RecordImport>> recordRuns(const RunOptions& options);

// The path a FILE argument is read from and named by: absolute, without "." and ".." steps.
std::string inputPath(const std::string& file);

} // namespace quarvex
