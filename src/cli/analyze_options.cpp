#include "cli/analyze_options.h"

#include "workbench/file_names.h"

#include <string_view>

namespace quarvex {

const char* const kAnalyzeUsage =
    "Usage: quarvex analyze [OPTIONS] FILE...\n"
    "\n"
    "Imports each load-displacement FILE (header line first, displacement and load in the first two\n"
    "fields of each further line), runs Calculate on it and prints the characteristic points.\n"
    "\n"
    "Options (TEXT is read exactly as if typed into the window's edit):\n"
    "  --reduction TEXT  load reduction factor for the ultimate displacement (default 0.15)\n"
    "  --secant TEXT     load factor for the initial secant stiffness (default 0.1)\n"
    "  --park TEXT       load factor of the R. Park method (default 0.75)\n"
    "  --report PATH     write the results report (CSV) to PATH; {stem} in PATH is replaced by the\n"
    "                    file's name without folder and extension\n"
    "  --picture PATH    save the chart with every construction; PATH must end in .bmp, .png, .jpg\n"
    "                    or .jpeg, which gives the picture's format; {stem} as for --report\n"
    "  --json            print one JSON object per file, one per line, instead of the table\n"
    "  --help            show this text\n"
    "\n"
    "Each option also takes the form --option=TEXT, which carries an empty TEXT or one that begins\n"
    "with '-'. Messages go to standard error as 'Information: ...', 'Warning: ...' or 'Error: ...'.\n"
    "Exit status: 0 when every Calculate ran to its end, 1 when any stopped, 2 for a usage error.\n";

std::optional<AnalyzeOptions> parseAnalyzeOptions(const std::vector<std::string>& args, UsageError& error) {
    AnalyzeOptions options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            options.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--json") {
            options.json = true;
            continue;
        }
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        std::string* target = nullptr;
        std::optional<std::string>* optionalTarget = nullptr;
        if (name == "--reduction")
            target = &options.reduction;
        else if (name == "--secant")
            target = &options.secant;
        else if (name == "--park")
            target = &options.park;
        else if (name == "--report")
            optionalTarget = &options.reportPath;
        else if (name == "--picture")
            optionalTarget = &options.picturePath;
        else {
            error.message = "unknown option '" + arg + "'";
            return std::nullopt;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            error.message = "option '" + arg + "' needs a value";
            return std::nullopt;
        }
        if (target != nullptr)
            *target = value;
        else
            *optionalTarget = value;
    }
    if (options.picturePath && !pictureFormatFor(*options.picturePath)) {
        error.message = "--picture: '" + *options.picturePath +
                        "' does not end in .bmp, .png, .jpg or .jpeg, which give the picture's format";
        return std::nullopt;
    }
    if (!options.help && options.files.empty()) {
        error.message = "no FILE given";
        return std::nullopt;
    }
    return options;
}

std::string expandStem(const std::string& pattern, const std::string& stem) {
    static constexpr std::string_view placeholder = "{stem}";
    std::string path;
    std::size_t from = 0;
    for (std::size_t at = pattern.find(placeholder); at != std::string::npos; at = pattern.find(placeholder, from)) {
        path.append(pattern, from, at - from);
        path += stem;
        from = at + placeholder.size();
    }
    path.append(pattern, from);
    return path;
}

} // namespace quarvex
