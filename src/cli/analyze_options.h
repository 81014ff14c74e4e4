#pragma once

#include "workbench/workbench.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quarvex {

struct AnalyzeOptions {
    // The factor texts, read exactly as if typed into the window's edits; nothing keeps the window's
    // starting text.
    std::optional<std::string> reduction;
    std::optional<std::string> secant;
    std::optional<std::string> park;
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
    // Set when any record option was given: FILE is then read as a test record.
    std::optional<RecordImport> record;
    // --direction both: each record analysed in both directions, {direction} naming them in the outputs.
    bool bothDirections = false;
    bool json = false;
    // Whether pictures and the PDF's chart show the legend: the option alone decides, never a window setting.
    bool legend = false;
    bool help = false;
    bool version = false;
    // Not an option: set by the program when standard error is a terminal, for a progress bar in
    // batches of more than 20 files.
    bool progress = false;
    std::vector<std::string> files;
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

// Parses the arguments after "analyze". Option values are taken exactly as written, in the forms
// "--park 0.6" and "--park=0.6"; "--" ends the options.
std::optional<AnalyzeOptions> parseAnalyzeOptions(const std::vector<std::string>& args, UsageError& error);

// Replaces every "{stem}" in a path pattern.
std::string expandStem(const std::string& pattern, const std::string& stem);
// Replaces every "{direction}" in a path pattern with "positive" or "negative".
std::string expandDirection(const std::string& pattern, LoadingDirection direction);

// The directions each FILE is analysed in: the one asked, both, or none for a standard import.
std::vector<std::optional<RecordImport>> recordRuns(const AnalyzeOptions& options);

// The path a FILE argument is read from and named by: absolute, without "." and ".." steps.
std::string inputPath(const std::string& file);

} // namespace quarvex
