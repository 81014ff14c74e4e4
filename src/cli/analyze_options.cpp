/*
 * Turns the command line into the options of two commands, and the options into runs, paths and
 * output names. Both parsers walk the arguments with readArguments, which collects the files and
 * hands each option with its value to a callback, mostly on to takeOption. The first error fills
 * UsageError and ends the parse with an empty result. Checks that involve several options wait
 * until the whole line is read, so the order of the options does not matter to them.
 */
#include "cli/analyze_options.h"

#include "cli/option_number_text.h"
#include "cli/option_table.h"
#include "platform/replace_all.h"
#include "workbench/file_names.h"
#include "workbench/option_ranges.h"
#include "workbench/record_message.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <functional>
#include <string_view>

namespace quarvex {

namespace {

// A whole number of digits only, as the record options take them, up to the range's most.
std::optional<std::int64_t> wholeNumber(const std::string& text, const WholeRange& range) {
    // Only the upper bound is tested here. Callers test the lower one with holds, which lets
    // --columns give a message of its own for it, and -j 0 gets through here as 0.
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The digit test turns away a minus sign, which from_chars would take. A number too long for
    // 64 bits comes back as an error, not as a wrapped value.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || error != std::errc() ||
        stop != end || value > range.most)
        return std::nullopt;
    return value;
}

// Parallel jobs: one at least, and no more than a number of nine digits says.
constexpr WholeRange kJobRange{1, 999'999'999};

// A percentage of 0 or more, its decimal mark a point or the locale's.
std::optional<double> percentage(const std::string& written, const NumberFormat& format) {
    const std::string text = withDecimalPoint(written, format);
    double value = 0.0;
    const char* end = text.data() + text.size();
    // The fixed format reads no exponent: in "1e2" it stops after the 1, short of the end, and the
    // text is refused.
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // The sign is tested on the text because "-0" would parse to a zero that compares equal to 0.
    if (text.empty() || text[0] == '-' || error != std::errc() || stop != end || !isPercentage(value))
        return std::nullopt;
    return value;
}

template <typename Choice>
std::optional<Choice> named(const std::string& value, std::initializer_list<Choice> choices,
                            const char* (*name)(Choice)) {
    // Compares with the names the given function returns, letter case included. For separators and
    // decimal marks these are the names the JSON output writes, so a changed name changes both.
    for (const Choice choice : choices) {
        if (value == name(choice))
            return choice;
    }
    return std::nullopt;
}

// Makes the record settings on first use and returns the same ones afterwards, so that several
// options add up. The mere presence of a record makes the files be read as test records, so a call
// has an effect even if nothing is then set.
RecordImport& recordOptions(RunOptions& options) {
    if (!options.record)
        options.record.emplace();
    return *options.record;
}

// Stores one option, whose value is empty if the option takes none. A repeated option replaces its
// earlier value. On false, error.message is set.
bool takeOption(AnalyzeOptions& options, const std::string& name, const std::string& value, const NumberFormat& format,
                UsageError& error) {
    const auto fail = [&](const std::string& why) {
        error.message = name + ": " + why;
        return false;
    };
    if (name == "--help")
        options.help = true;
    else if (name == "--version")
        options.version = true;
    else if (name == "--json")
        options.json = true;
    else if (name == "--legend")
        options.legend = true;
    else if (name == "--reduction")
        options.factors.reduction = asLocaleNumber(value, format);
    else if (name == "--secant")
        options.factors.secant = asLocaleNumber(value, format);
    else if (name == "--park")
        options.factors.park = asLocaleNumber(value, format);
    else if (name == "-j") {
        const auto jobs = wholeNumber(value, kJobRange);
        if (!jobs || !kJobRange.holds(*jobs))
            return fail("'" + value + "' is not a number of jobs of 1 or more");
        // Fits an unsigned, since the range ends at nine digits.
        options.jobs = static_cast<unsigned>(*jobs);
    } else if (name == "--report")
        options.reportPath = value;
    else if (name == "--picture")
        options.picturePath = value;
    else if (name == "--pdf")
        options.pdfPath = value;
    else if (name == "--picture-size") {
        // In 800x600 the x is at 3, giving "800" and "600". Without an x the width takes the whole
        // text and the height stays empty, which is refused; in 800x600x2 the height would be
        // "600x2", which is not all digits.
        const std::size_t times = value.find('x');
        const auto width = wholeNumber(value.substr(0, times), kPictureSideRange);
        const auto height =
            times == std::string::npos ? std::nullopt : wholeNumber(value.substr(times + 1), kPictureSideRange);
        if (!width || !height || !kPictureSideRange.holds(*width) || !kPictureSideRange.holds(*height))
            return fail("'" + value + "' is not a size WxH in pixels such as 800x600");
        options.pictureWidth = static_cast<int>(*width);
        options.pictureHeight = static_cast<int>(*height);
    } else if (name == "--xlsx")
        options.workbookPath = value;
    else if (name == "--summary")
        options.summaryPath = value;
    else if (name == "--envelope-out")
        options.envelopeOutPath = value;
    else if (name == "--cycles") {
        // The cycles are a test record's: asking for them reads FILE as one.
        recordOptions(options);
        options.cyclesPath = value;
    } else if (name == "--columns" && value == "auto")
        recordOptions(options).layout.columns.reset();
    else if (name == "--columns") {
        // The word auto was taken by the branch above. For "2,1" the comma is at 1, so
        // displacement is field 2 and load field 1; "2,1,3" leaves "1,3" for the load and is
        // refused.
        const std::size_t comma = value.find(',');
        const auto displacement = wholeNumber(value.substr(0, comma), kColumnRange);
        const auto load =
            comma == std::string::npos ? std::nullopt : wholeNumber(value.substr(comma + 1), kColumnRange);
        if (!displacement || !load)
            return fail("'" + value + "' is not two field numbers D,L such as 2,1, nor auto");
        // Kept apart from the test above so that a 0 gets the message about numbering rather than
        // the one about form.
        if (!kColumnRange.holds(*displacement) || !kColumnRange.holds(*load))
            return fail("fields are numbered from 1");
        recordOptions(options).layout.columns = RecordColumns{static_cast<int>(*displacement), static_cast<int>(*load)};
    } else if (name == "--header-lines") {
        if (value == "auto") {
            recordOptions(options).layout.headerLines.reset();
        } else if (const auto lines = wholeNumber(value, kHeaderLineRange)) {
            // No test of the lower bound is needed to keep out negative numbers, since wholeNumber
            // takes digits only.
            recordOptions(options).layout.headerLines = static_cast<std::size_t>(*lines);
        } else {
            return fail("'" + value + "' is neither a number of lines nor auto");
        }
    } else if (name == "--envelope") {
        // These words are listed here and not taken from envelopeName, so they do not follow a
        // change made there.
        static const std::vector<std::pair<std::string, EnvelopeKind>> kKinds = {{"none", EnvelopeKind::None},
                                                                                 {"outer", EnvelopeKind::Outer},
                                                                                 {"peaks", EnvelopeKind::Peaks},
                                                                                 {"tips", EnvelopeKind::Tips}};
        const auto kind = std::find_if(kKinds.begin(), kKinds.end(), [&](const auto& k) { return k.first == value; });
        if (kind == kKinds.end())
            return fail("'" + value + "' is not none, outer, peaks or tips");
        recordOptions(options).envelope = kind->second;
    } else if (name == "--reversal-tolerance" || name == "--phase-growth") {
        const auto percent = percentage(value, format);
        if (!percent)
            return fail("'" + value + "' is not a percentage of 0 or more such as 2.5");
        // Both options share the parsing and differ only in the member they set. The percentage is
        // stored as written: 2.5 stays 2.5 and does not become 0.025.
        PhaseSettings& phases = recordOptions(options).phases;
        (name == "--phase-growth" ? phases.phaseGrowth : phases.reversalTolerance) = *percent;
    } else if (name == "--direction") {
        if (value != "positive" && value != "negative" && value != "both")
            return fail("'" + value + "' is not positive, negative or both");
        // For both, Positive is only a placeholder: recordRuns sets the direction in each of its
        // two copies.
        recordOptions(options).direction =
            value == "negative" ? LoadingDirection::Negative : LoadingDirection::Positive;
        // Assigned each time, so a later --direction positive takes back an earlier both.
        options.bothDirections = value == "both";
    } else if (name == "--separator") {
        const auto separator = named(value,
                                     {FieldSeparator::Auto, FieldSeparator::Comma, FieldSeparator::Semicolon,
                                      FieldSeparator::Tab, FieldSeparator::Blank},
                                     separatorName);
        if (!separator)
            return fail("'" + value + "' is not auto, comma, semicolon, tab or blank");
        recordOptions(options).layout.separator = *separator;
    } else if (name == "--decimal") {
        const auto decimal = named(value, {DecimalMark::Auto, DecimalMark::Point, DecimalMark::Comma}, decimalName);
        if (!decimal)
            return fail("'" + value + "' is not auto, point or comma");
        recordOptions(options).layout.decimal = *decimal;
    } else if (name == "--sheet") {
        // An empty value can arrive as "--sheet=".
        if (value.empty())
            return fail("a sheet's name or number is needed");
        recordOptions(options).layout.sheet = value;
    } else if (name == "--units") {
        const std::size_t comma = value.find(',');
        // Exactly one comma is needed: "mm,kN" splits at 2, while "mm,kN,s" is refused.
        if (comma == std::string::npos || value.find(',', comma + 1) != std::string::npos)
            return fail("'" + value + "' is not two units DISP,LOAD such as mm,kN");
        recordOptions(options).layout.units = RecordUnits{value.substr(0, comma), value.substr(comma + 1)};
    } else {
        // readArguments has already refused names that its table lacks, so this is reached by a
        // name that the table has and the chain above does not handle. A new option needs both.
        error.message = "unknown option '" + name + "'";
        return false;
    }
    return true;
}

// Walks the command line as every command reads it: FILE arguments, "--" ending the options, "--name=value"
// or "--name value", and "-h" for "--help". Each option `find` knows goes to `take` with its value; an
// unknown one, or one without its value, is a usage error.
bool readArguments(const std::vector<std::string>& args, const OptionEntry* (*find)(std::string_view),
                   std::vector<std::string>& files, UsageError& error,
                   const std::function<bool(const std::string& name, const std::string& value)>& take) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is too short to be an option and counts as a file, as does everything after
        // "--", even when it starts with a dash.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Splits at the first "=", so --report=a=b.txt has the value a=b.txt. Without one, equals
        // is npos and substr below takes the whole argument.
        const std::size_t equals = arg.find('=');
        const std::string name = arg == "-h" ? "--help" : arg.substr(0, equals);
        const OptionEntry* option = find(name);
        // An option that takes no value takes no "=" either.
        if (option == nullptr || (option->value.empty() && equals != std::string::npos)) {
            error.message = "unknown option '" + arg + "'";
            return false;
        }
        std::string value;
        if (!option->value.empty()) {
            // An "=" with nothing after it counts as a given, empty value; the next argument is
            // then not used.
            if (equals != std::string::npos) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                // Takes the next argument whatever it looks like, even with a leading dash, and
                // moves i past it so that it is not read again as a file or an option.
                value = args[++i];
            } else {
                error.message = "option '" + arg + "' needs a value";
                return false;
            }
        }
        // The callback has set the error message itself.
        if (!take(name, value))
            return false;
    }
    return true;
}

} // namespace

std::optional<AnalyzeOptions> parseAnalyzeOptions(const std::vector<std::string>& args, UsageError& error,
                                                  const NumberFormat& format) {
    AnalyzeOptions options;
    if (!readArguments(args, findAnalyzeOption, options.files, error,
                       [&](const std::string& name, const std::string& value) {
                           return takeOption(options, name, value, format, error);
                       }))
        return std::nullopt;
    // The summary path is used as written, without expandStem, because its rows come from many
    // files.
    if (options.summaryPath && options.summaryPath->find("{stem}") != std::string::npos) {
        error.message = "--summary writes one file for the batch: {stem} is not allowed";
        return std::nullopt;
    }
    if (options.picturePath && !pictureFormatFor(*options.picturePath)) {
        error.message = "--picture: '" + *options.picturePath +
                        "' does not end in .bmp, .png, .jpg, .jpeg, .svg or .pdf, which give the picture's format";
        return std::nullopt;
    }
    if (options.bothDirections) {
        // Each path points to an optional inside options: the first * reaches the optional, the
        // second its text. Outputs that were not asked for are skipped.
        for (const auto& [option, path] : perFileOutputs(options)) {
            if (*path && (*path)->find("{direction}") == std::string::npos) {
                error.message = std::string(option) +
                                ": with --direction both, {direction} must name the direction, or both "
                                "directions land on one file";
                return std::nullopt;
            }
        }
    }
    // Help and version need no file, but the checks above apply to them as well.
    if (!options.help && !options.version && options.files.empty()) {
        error.message = "no FILE given";
        return std::nullopt;
    }
    return options;
}

std::optional<SeriesOptions> parseSeriesOptions(const std::vector<std::string>& args, UsageError& error,
                                                const NumberFormat& format) {
    SeriesOptions options;
    // The options every batch command shares are read as analyze reads them.
    AnalyzeOptions shared;
    if (!readArguments(args, findSeriesOption, options.files, error,
                       [&](const std::string& name, const std::string& value) {
                           if (name == "--allow-outside") {
                               options.allowOutside = true;
                               return true;
                           }
                           // These paths belong to the series command. They have to be caught
                           // before takeOption, which also knows --pdf and would store it in
                           // shared, from which only the RunOptions part is kept.
                           std::optional<std::string>* own = name == "--series"          ? &options.seriesPath
                                                             : name == "--table"         ? &options.tablePath
                                                             : name == "--statistics"    ? &options.statisticsPath
                                                             : name == "--mean-envelope" ? &options.meanEnvelopePath
                                                             : name == "--pdf"           ? &options.pdfPath
                                                                                         : nullptr;
                           if (own == nullptr)
                               return takeOption(shared, name, value, format, error);
                           *own = value;
                           return true;
                       }))
        return std::nullopt;
    // The assignment below replaces the whole RunOptions part, including files, with what shared
    // holds. The files were collected in options and not in shared, so they are set aside first
    // and put back afterwards.
    std::vector<std::string> files = std::move(options.files);
    static_cast<RunOptions&>(options) = static_cast<const RunOptions&>(shared);
    options.files = std::move(files);
    // Returns before the checks below, so help and version work with any mix of files and options
    // that parsed.
    if (options.help || options.version)
        return options;
    if (options.seriesPath && !options.files.empty()) {
        error.message = "give either FILE... or --series, not both";
        return std::nullopt;
    }
    // A single record option is enough to set record. The factors are compared with default ones,
    // so only a factor that differs from its default is noticed.
    if (options.seriesPath && (options.record || options.factors != AnalysisFactors{})) {
        error.message = "the series file gives each file's options and the factors";
        return std::nullopt;
    }
    if (!options.seriesPath && options.files.empty()) {
        error.message = "no FILE given";
        return std::nullopt;
    }
    return options;
}

// With the stem wall, "out/{stem}.csv" becomes "out/wall.csv".
std::string expandStem(const std::string& pattern, const std::string& stem) {
    return replaceAll(pattern, "{stem}", stem);
}

std::string expandDirection(const std::string& pattern, LoadingDirection direction) {
    return replaceAll(pattern, "{direction}", directionName(direction));
}

// Gives one entry for each time a file is to be analysed. Without record options that is one empty
// entry and not an empty list, so 3 files still make 3 * 1 jobs; with both directions they make 3
// * 2.
std::vector<std::optional<RecordImport>> recordRuns(const RunOptions& options) {
    if (!options.record)
        return {std::nullopt};
    if (!options.bothDirections)
        return {options.record};
    // Both copies keep all the other record settings. Positive comes first, which sets the order
    // of the jobs.
    RecordImport positive = *options.record;
    positive.direction = LoadingDirection::Positive;
    RecordImport negative = *options.record;
    negative.direction = LoadingDirection::Negative;
    return {positive, negative};
}

// Works on the path's text and the current folder only: in /data, "a/../b.csv" becomes
// /data/b.csv. Links are not resolved, and the file need not exist.
std::string inputPath(const std::string& file) {
    return std::filesystem::absolute(file).lexically_normal().string();
}

// The entries point into the caller's options and must not outlive them. A new output written once
// per file has to be added here, or the {direction} check in parseAnalyzeOptions will not see it.
// The summary is left out because the batch writes only one.
std::array<PerFileOutput, 6> perFileOutputs(const AnalyzeOptions& options) {
    return {{{"--report", &options.reportPath},
             {"--picture", &options.picturePath},
             {"--xlsx", &options.workbookPath},
             {"--envelope-out", &options.envelopeOutPath},
             {"--cycles", &options.cyclesPath},
             {"--pdf", &options.pdfPath}}};
}

} // namespace quarvex
