#pragma once

#include <span>
#include <string>
#include <string_view>

// The command line's options, exit statuses and examples, written once: the parser takes its option
// names from here, and --help, the man page and the manual's command-line page are made from it, so that
// none of them can list an option the others lack.
namespace quarvex {

struct OptionEntry {
    std::string_view name;    // "--park"
    std::string_view value;   // what follows it, "TEXT"; empty for an option that takes none
    std::string_view text;    // what it does, one paragraph
    std::string_view example; // a value the parser takes; empty with the value
};

struct OptionGroup {
    std::string_view heading;  // "Options", "Test records"
    std::string_view preamble; // said before the group's options, one paragraph
    std::span<const OptionEntry> options;
};

struct ExitStatus {
    int status;
    std::string_view meaning;
};

struct ProgramFile {
    std::string_view path;
    std::string_view meaning;
};

struct CommandExample {
    std::string_view command;
    std::string_view meaning;
};

// The program's own options, without a command.
std::span<const OptionEntry> programOptions();

// The options of "quarvex analyze", in the groups --help shows them in.
std::span<const OptionGroup> analyzeOptionGroups();

// The one entry of an option of "quarvex analyze" by its name; nullptr for one it does not have.
const OptionEntry* findAnalyzeOption(std::string_view name);

// The options of "quarvex series": its own, then the factors and the record options it shares with analyze.
std::span<const OptionGroup> seriesOptionGroups();
const OptionEntry* findSeriesOption(std::string_view name);

std::span<const ExitStatus> analyzeExitStatuses();
std::span<const ExitStatus> seriesExitStatuses();
std::span<const CommandExample> commandExamples();
// The files the program reads and writes beyond those named on its command line.
std::span<const ProgramFile> programFiles();

// What the program, "quarvex analyze" and "quarvex series" do, one paragraph each.
extern const std::string_view kProgramSummary;
extern const std::string_view kAnalyzeSummary;
extern const std::string_view kSeriesSummary;
// How option values are written, messages shown and a batch goes on, one paragraph each.
std::span<const std::string_view> analyzeNotes();

// The texts of "quarvex --help", "quarvex analyze --help" and "quarvex series --help".
std::string programUsage();
std::string analyzeUsage();
std::string seriesUsage();

} // namespace quarvex
