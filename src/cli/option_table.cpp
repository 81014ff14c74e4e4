/*
 * Holds the command line's options, exit statuses, examples and files as constant tables, and
 * builds the help texts from them. The option groups are spans over static arrays, and series
 * shares analyze's entries by taking the front part of two of them, so the order within those
 * arrays carries meaning. The find functions walk the groups and return pointers into the tables,
 * which stay valid for the life of the program. The usage functions put a synopsis before the
 * table texts and send those through wrapInto, which breaks them into lines of limited width.
 */
#include "cli/option_table.h"

#include <algorithm>
#include <array>

namespace quarvex {

namespace {

// run in main.cpp compares arguments with its own literals, so an entry added here shows in the
// help but is not understood until run handles it too.
constexpr std::array kProgramOptions = {
    OptionEntry{"--calculate", "", "With FILE: presses Calculate after the import.", ""},
    OptionEntry{"--help", "", "Shows this text.", ""},
    OptionEntry{"--version", "", "Shows the program's version.", ""},
};

// Stands in the tables of both analyze and series, so its text is written once. The last field,
// "2", is the example value for N.
constexpr OptionEntry kJobsOption{
    "-j", "N",
    "Analyses N files at once (default: one per core); the outputs keep the order of the files, and each file's "
    "messages come together.",
    "2"};
// Shared by analyze and series like kJobsOption; kProgramOptions spells out its own entry with the
// same text.
constexpr OptionEntry kHelpOption{"--help", "", "Shows this text.", ""};
constexpr OptionEntry kVersionOption{"--version", "", "Shows the program's version.", ""};

// The factors come first: a series takes them too.
constexpr std::size_t kFactorOptions = 3;
// kSeriesGroups takes the first kFactorOptions entries, now --reduction, --secant and --park. An
// entry inserted before --park would push --park out of series and offer the new one there
// instead. A fourth factor goes directly after --park, with the count raised to 4.
constexpr std::array kOutputOptions = {
    OptionEntry{"--reduction", "TEXT", "The load reduction factor for the ultimate displacement (default 0.15).",
                "0.2"},
    OptionEntry{"--secant", "TEXT", "The load factor for the initial secant stiffness (default 0.1).", "0.1"},
    OptionEntry{"--park", "TEXT", "The load factor of the R. Park method (default 0.75).", "0.6"},
    OptionEntry{"--report", "PATH",
                "Writes the results report (CSV) to PATH; {stem} in PATH is replaced by the file's name without "
                "folder and extension.",
                "{stem}_report.csv"},
    OptionEntry{"--picture", "PATH",
                "Saves the chart with every construction; PATH must end in .bmp, .png, .jpg, .jpeg, .svg or .pdf, "
                "which gives the picture's format; {stem} as for --report.",
                "{stem}.png"},
    OptionEntry{"--picture-size", "WxH", "The picture's size in pixels (default 587x290).", "800x600"},
    OptionEntry{"--legend", "",
                "Draws the legend beside the chart in the picture and in the PDF's chart (default none, whatever "
                "the window shows).",
                ""},
    OptionEntry{"--pdf", "PATH",
                "Writes the test report as an A4 PDF: the file's size and SHA-256, how it was read, the chart, the "
                "results, the published definitions and, for a test record, its cycles; {stem} as for --report.",
                "{stem}.pdf"},
    OptionEntry{"--xlsx", "PATH",
                "Writes the workbook (the nine series and the formatted scatter chart, options at their defaults) "
                "to PATH; {stem} as for --report.",
                "{stem}.xlsx"},
    OptionEntry{"--json", "", "Prints one JSON object per file, one per line, instead of the table.", ""},
    OptionEntry{"--summary", "PATH",
                "Writes one CSV table for the whole batch: a row per FILE with the main results, the five "
                "published yield definitions and the codes of the notes on its results ({stem} not allowed).",
                "summary.csv"},
    kJobsOption,
    kHelpOption,
    kVersionOption,
};

// analyze takes this whole array, series all but its last kRecordOutputs entries. An option on how
// a record is read therefore belongs before --envelope-out. Added after --cycles with the count
// left at 2, it would be missing from series, while --envelope-out would turn up there.
constexpr std::array kRecordOptions = {
    OptionEntry{"--columns", "D,L|auto",
                "The displacement and load fields, numbered from 1 (default auto: as the header names them, else "
                "1,2).",
                "2,1"},
    OptionEntry{"--header-lines", "N|auto",
                "The header lines before the data (default auto: the leading lines whose two chosen fields are not "
                "both numbers).",
                "3"},
    OptionEntry{"--envelope", "none|outer|peaks|tips",
                "The curve analysed (default none): the record as read, its outer envelope, or one point per "
                "loading phase: its highest load beyond the amplitude reached before (peaks) or its peak (tips).",
                "peaks"},
    OptionEntry{"--reversal-tolerance", "PCT",
                "A reversal undoes a quarter of the excursion before it: at least PCT % and at most 5 % of the "
                "largest displacement either way (default 0.5).",
                "1.5"},
    OptionEntry{"--phase-growth", "PCT",
                "A new loading phase starts at a peak more than PCT % of the amplitude (and more than the reversal "
                "tolerance) beyond it (default 5).",
                "10"},
    OptionEntry{"--direction", "positive|negative|both",
                "negative mirrors the record, (x, y) becoming (-x, -y); both analyses each direction in turn, and "
                "{direction} in an output path, which each FILE's outputs must then hold, names it.",
                "negative"},
    OptionEntry{"--separator", "auto|comma|semicolon|tab|blank",
                "What separates the fields (default auto: as the first data lines show).", "semicolon"},
    OptionEntry{"--decimal", "auto|point|comma", "The decimal mark (default auto: as the first data lines show).",
                "comma"},
    OptionEntry{"--units", "DISP,LOAD",
                "The units of displacement and load (default: as the header names them, \"Displacement (mm)\" or a "
                "units row \"mm,kN\" below the names).",
                "mm,kN"},
    OptionEntry{"--sheet", "NAME|N",
                "A workbook's sheet, by name or by number from 1 (default the first); a sheet named with digits "
                "alone is taken by its name first. Its cells are the fields, its rows the lines; --separator and "
                "--decimal are for text files and mean nothing here.",
                "2"},
    // The outputs of one record come last: a series writes none of them.
    OptionEntry{"--envelope-out", "PATH", "Writes the analysed curve as CSV (Displacement,Load); {stem} allowed.",
                "{stem}_envelope.csv"},
    OptionEntry{"--cycles", "PATH",
                "Writes the record's complete cycles as CSV: tips, peak-to-peak stiffness, dissipated energy, "
                "damping, strength; {stem} allowed.",
                "{stem}_cycles.csv"},
};

// The number of entries at the end of kRecordOptions that write a file. With 12 entries in the
// array, series gets the first 10, --columns to --sheet. Another output at the end raises this to
// 3.
constexpr std::size_t kRecordOutputs = 2;

// Printed before the factors by both commands. TEXT is the value name in the factor entries, and
// PCT that of --reversal-tolerance and --phase-growth, so renaming one there means changing it
// here.
constexpr std::string_view kFactorText =
    "TEXT is read as if typed into the window's edit, with the decimal separator of your locale, in which the "
    "defaults are written too. A point is taken as the decimal separator in every locale, here and in PCT.";

// The order of the groups is both the order in the help and the order in which findIn searches.
// The spans refer to the arrays above and copy nothing.
constexpr std::array kAnalyzeGroups = {
    OptionGroup{"Options", kFactorText, kOutputOptions},
    OptionGroup{"Test records", "Any of these options but --envelope-out reads each FILE as a test record.",
                kRecordOptions},
};

// --pdf and --json exist for analyze too, with other texts, because there they work per FILE and
// here for the whole series. A name must therefore be looked up with the function of its own
// command.
constexpr std::array kSeriesOptions = {
    OptionEntry{"--series", "PATH",
                "Takes the specimens, their options and the factors as the series file at PATH lists them, in place "
                "of FILE...; a file changed since the series file was saved is named in a warning. A file outside "
                "the series file's folder and the folders beneath it is refused, named, unless --allow-outside is "
                "given; only regular files are read.",
                "x.qxseries"},
    OptionEntry{"--allow-outside", "",
                "With --series, reads the files the series file names outside its folder too. A series file you "
                "were sent can name any file you may read, and its size, SHA-256 and results go into every output.",
                ""},
    OptionEntry{"--table", "PATH",
                "Writes the table of analyze's --summary, a row per specimen, then a row per statistic: n, mean, "
                "sd, cov, min, max, xk_en1990, xk_en14358.",
                "table.csv"},
    OptionEntry{"--statistics", "PATH",
                "Writes a row per quantity (and direction): quantity, unit, n, left_out, mean, sd, cov, min, max, "
                "kn, xk_en1990, ks, xk_en14358, note.",
                "statistics.csv"},
    OptionEntry{"--mean-envelope", "PATH", "Writes the mean envelope: displacement, mean, sd, n.", "mean_envelope.csv"},
    OptionEntry{"--pdf", "PATH",
                "Writes the series report as an A4 PDF: the specimens, the chart of their envelopes with the mean, "
                "the statistics and the per-specimen table.",
                "series.pdf"},
    OptionEntry{"--json", "", "Prints one JSON object: the specimens, the statistics and the mean envelope.", ""},
    kJobsOption,
    kHelpOption,
    kVersionOption,
};

// The last two groups point at the very entries analyze uses, so a change of text there shows in
// both helps. An option of analyze that is wanted in series without being in these front parts
// needs its own entry in kSeriesOptions.
constexpr std::array kSeriesGroups = {
    OptionGroup{"Options", "Each PATH is one file for the whole series.", kSeriesOptions},
    OptionGroup{"Factors", kFactorText, std::span<const OptionEntry>(kOutputOptions).first(kFactorOptions)},
    OptionGroup{"Test records", "Any of these options reads each FILE as a test record, as analyze does.",
                std::span<const OptionEntry>(kRecordOptions).first(kRecordOptions.size() - kRecordOutputs)},
};

// analyze in main.cpp returns 2 itself when the options do not parse, and 1 when the window module
// cannot be loaded; otherwise the status is what runAnalyze yields.
constexpr std::array kExitStatuses = {
    ExitStatus{0, "Every Calculate ran to its end and every output was written."},
    ExitStatus{1, "A Calculate stopped or a file failed; the batch goes on past it, and the status is the worst of "
                  "all files."},
    ExitStatus{2, "A usage error, or outputs that would overwrite an input or each other (checked before any file "
                  "is read)."},
};

// Kept apart from kExitStatuses because the wording differs: a changed file only warns, and a
// series file that cannot be read stops the whole run.
constexpr std::array kSeriesExitStatuses = {
    ExitStatus{0, "Every specimen was analysed and every output written."},
    ExitStatus{1, "A specimen or an output failed; each is named on standard error, and the rest is still "
                  "reported. A file changed since the series file was saved only warns. A series file that cannot "
                  "be read, or that names files outside its folder without --allow-outside, reads nothing."},
    ExitStatus{2, "A usage error, -j below 1 included, or an output that would overwrite a file the series reads or "
                  "another output; nothing is then written."},
};

// None of the usage functions print these; they are handed out through commandExamples. The
// --cycles example holds {direction} because --direction both demands it in analyze's output
// paths, while the series example does without, each PATH there being one file for the whole
// series.
constexpr std::array kExamples = {
    CommandExample{"quarvex specimen.csv", "Opens the window and imports specimen.csv."},
    CommandExample{"quarvex analyze --json specimen.csv", "Prints the results of specimen.csv as one JSON object."},
    CommandExample{"quarvex analyze --picture {stem}.png --pdf {stem}.pdf *.csv",
                   "Draws the chart and writes the test report of every CSV file in the folder."},
    CommandExample{"quarvex analyze --envelope peaks --direction both --cycles {stem}_{direction}_cycles.csv wall.csv",
                   "Reads wall.csv as a test record and writes its cycles in each direction."},
    CommandExample{"quarvex analyze --summary batch.csv results/*.csv", "Writes one table of a whole batch."},
    CommandExample{"quarvex series --envelope peaks --direction both --statistics statistics.csv --pdf series.pdf "
                   "wall1.csv wall2.csv wall3.csv",
                   "Analyses three walls as one test series, in each direction, and writes its statistics and its "
                   "report."},
};

// Descriptions only: changing a path here moves nothing. The window module, for one, is found
// through modulePath in main.cpp.
constexpr std::array kFiles = {
    ProgramFile{"~/.config/Quarvex/Quarvex.conf",
                "The window's settings: folders, factors, options, recent files and where the window stood."},
    ProgramFile{"*.qxseries",
                "A test series: each specimen's file with its options, the factors and the file's SHA-256, as JSON "
                "(described in json.md)."},
    ProgramFile{"/usr/lib/quarvex/", "The window and workbook modules the program loads."},
    ProgramFile{"/usr/share/doc/quarvex/json.md", "The keys of the JSON output."},
    ProgramFile{"/usr/share/doc/quarvex/manual/", "The user manual, which the window shows on F1."},
};

// The element type is spelled out because deduction from literals would give const char*, which
// does not fit a span of string_view. Commas separate the notes, while neighbouring literals join
// into one. A comma lost between two notes would merge them and leave the fourth empty, printed as
// a blank line. A fifth note needs the count raised.
constexpr std::array<std::string_view, 4> kAnalyzeNotes = {
    "Each option also takes the form --option=TEXT, which carries an empty TEXT or one that begins with '-'; "
    "-- ends the options.",
    "Messages go to standard error as 'Information: ...', 'Warning: ...' or 'Error: ...'. Control characters in "
    "file names and lines are shown escaped (\\e, \\x7f, ...).",
    "A batch goes on past a file that fails; the exit status is the worst of all files.",
    "A result that cannot be taken as physical (a yield point outside the curve, a ductility below 1, a Du "
    "that was not reached, ...) is followed by a note on standard error, 'Note: ...'; the JSON lists the notes "
    "by code (see json.md). Notes never change the exit status.",
};

// Compared with string sizes, so it counts bytes: a character that takes several bytes in UTF-8
// uses up more than one column of it.
constexpr std::size_t kTextWidth = 100;
// Where descriptions start and their further lines are indented to, which leaves them 70 columns.
constexpr std::size_t kOptionColumn = 30;

// Appends words to lines of at most kTextWidth, each after `indent` spaces, the first line continuing
// `line`, which is then empty.
void wrapInto(std::string& out, std::string& line, std::string_view text, std::size_t indent) {
    // line may come in holding a label, as from optionLines and exitLines. Whether it holds more
    // than the bare indent is told by its size alone, so a label shorter than the indent has to be
    // padded up to it.
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t to = text.find(' ', from);
        if (to == std::string_view::npos)
            to = text.size();
        const std::string_view word = text.substr(from, to - from);
        // The 1 is the joining space: at 95 characters a word of 4 makes exactly 100 and stays,
        // one of 5 makes 101 and moves down. A line with nothing beyond its indent is not broken,
        // so a word too long for the width stands alone and runs over instead of leaving an empty
        // line before it.
        if (line.size() > indent && line.size() + 1 + word.size() > kTextWidth) {
            out += line + '\n';
            line.assign(indent, ' ');
        }
        // A label's padding already ends in a blank and needs no second one. Blanks in a row
        // within the text shrink to one for the same reason.
        if (line.size() > indent && line.back() != ' ')
            line += ' ';
        line += word;
        // Steps over the blank. After the last word this is text.size() + 1, which ends the loop.
        from = to + 1;
    }
    // Written even when text is empty, so a label without a description still gets its line.
    out += line + '\n';
    line.clear();
}

// An empty text gives a blank line, not nothing.
void paragraph(std::string& out, std::string_view text) {
    std::string line;
    wrapInto(out, line, text, 0);
}

void optionLines(std::string& out, std::span<const OptionEntry> options) {
    for (const OptionEntry& option : options) {
        std::string line(2, ' ');
        line += option.name;
        if (!option.value.empty()) {
            line += ' ';
            line += option.value;
        }
        // Pads the label to the column if at least two blanks fit. "  --park TEXT" is 13
        // characters and gets 17 blanks. The label of --direction is 36 characters, so its
        // description starts after two blanks on the same line, and only its further lines return
        // to the column.
        line += line.size() + 2 <= kOptionColumn ? std::string(kOptionColumn - line.size(), ' ') : "  ";
        wrapInto(out, line, option.text, kOptionColumn);
    }
}

void exitLines(std::string& out, std::span<const ExitStatus> statuses) {
    out += "\nExit status:\n";
    for (const ExitStatus& exit : statuses) {
        std::string line = "  " + std::to_string(exit.status) + "  ";
        // The indent of 5 is two blanks, one digit and two blanks, so wrapped lines match the text
        // only for statuses of a single digit.
        wrapInto(out, line, exit.meaning, 5);
    }
}

// Each group brings its own blank line before the heading, so callers add none. An empty preamble
// would still print a blank line.
void groupLines(std::string& out, std::span<const OptionGroup> groups) {
    for (const OptionGroup& group : groups) {
        out += '\n';
        out += std::string(group.heading) + ":\n";
        paragraph(out, group.preamble);
        optionLines(out, group.options);
    }
}

// Matches the whole name, dashes included and case sensitive, so "--park=0.6" finds nothing until
// the caller has cut it at the '='. If two groups held one name, the earlier would win. The result
// points into the table behind the group, so groups must be built over arrays that outlive the
// caller's use.
const OptionEntry* findIn(std::span<const OptionGroup> groups, std::string_view name) {
    for (const OptionGroup& group : groups) {
        const auto found = std::find_if(group.options.begin(), group.options.end(),
                                        [&](const OptionEntry& option) { return option.name == name; });
        if (found != group.options.end())
            return &*found;
    }
    return nullptr;
}

} // namespace

// A const at namespace scope is private to its source file by default; the extern declarations in
// option_table.h are what make the three summaries visible elsewhere. They must hold no line
// breaks, since wrapInto splits at blanks only and would count a break as part of a word.
const std::string_view kProgramSummary =
    "Derives the characteristic points of a load-displacement curve: maximum load, largest and ultimate "
    "displacement, initial secant stiffness, and the yield point and ductility by the geometric graphic, the "
    "equivalent elasto-plastic energy and the R. Park methods. Without a command it opens the window; FILE, when "
    "given, is imported at start.";

const std::string_view kSeriesSummary =
    "Analyses each FILE as analyze does, as one specimen of a test series, and takes the statistics of their "
    "results over the specimens: n, mean, standard deviation, coefficient of variation, min, max and the "
    "characteristic 5 % values (lognormal, EN 1990 Annex D and EN 14358), and the mean of their envelopes. With "
    "--direction both each FILE gives a specimen per direction, and the statistics and the mean envelope are taken "
    "per direction.";

// The rules on columns and workbooks here describe the same behaviour as --columns and --sheet in
// kRecordOptions, so the texts have to change together.
const std::string_view kAnalyzeSummary =
    "Imports each load-displacement FILE (header line first, displacement and load in the first two fields of "
    "each further line), runs Calculate on it and prints the characteristic points. A file whose header names its "
    "columns elsewhere (the time first, the load before the displacement) is read as a test record with those "
    "columns, the record as read, and a note says so; --columns 1,2 reads the first two fields. A workbook "
    "(.xlsx, .ods) is read only as a test record, that is with a record option; without --sheet, at its first "
    "sheet that holds data.";

// Like the other accessors, gives a view of a static table: nothing is copied, and the span may be
// kept.
std::span<const OptionEntry> programOptions() {
    return kProgramOptions;
}

std::span<const OptionGroup> analyzeOptionGroups() {
    return kAnalyzeGroups;
}

const OptionEntry* findAnalyzeOption(std::string_view name) {
    return findIn(kAnalyzeGroups, name);
}

std::span<const OptionGroup> seriesOptionGroups() {
    return kSeriesGroups;
}

// For a shared option this is the same pointer findAnalyzeOption gives, as for "--park"; for
// "--pdf" it is the entry of series. "--envelope-out" and "--cycles" give nullptr, as they lie in
// the part cut from kRecordOptions.
const OptionEntry* findSeriesOption(std::string_view name) {
    return findIn(kSeriesGroups, name);
}

std::span<const ExitStatus> seriesExitStatuses() {
    return kSeriesExitStatuses;
}

std::span<const ExitStatus> analyzeExitStatuses() {
    return kExitStatuses;
}

std::span<const CommandExample> commandExamples() {
    return kExamples;
}

std::span<const ProgramFile> programFiles() {
    return kFiles;
}

// Despite the name these notes also stand in seriesUsage, so they must hold for both commands.
std::span<const std::string_view> analyzeNotes() {
    return kAnalyzeNotes;
}

// The synopsis is written by hand and does not follow the tables. The text ends in a newline, as
// do the other two usages, so main.cpp streams them with nothing added.
std::string programUsage() {
    std::string out = "Usage: quarvex [--calculate] [FILE]\n"
                      "       quarvex analyze [OPTIONS] FILE...   (see 'quarvex analyze --help')\n"
                      "       quarvex series [OPTIONS] FILE...    (see 'quarvex series --help')\n\n";
    paragraph(out, kProgramSummary);
    out += '\n';
    optionLines(out, kProgramOptions);
    return out;
}

std::string analyzeUsage() {
    std::string out = "Usage: quarvex analyze [OPTIONS] FILE...\n\n";
    paragraph(out, kAnalyzeSummary);
    groupLines(out, kAnalyzeGroups);
    // Only the notes need a blank line from here; groupLines and exitLines begin with their own.
    out += '\n';
    for (const std::string_view note : kAnalyzeNotes)
        paragraph(out, note);
    exitLines(out, kExitStatuses);
    return out;
}

// Follows the layout of analyzeUsage, but with a second synopsis line, since --series takes the
// place of the FILE arguments.
std::string seriesUsage() {
    std::string out = "Usage: quarvex series [OPTIONS] FILE...\n"
                      "       quarvex series [OPTIONS] --series FILE.qxseries\n\n";
    paragraph(out, kSeriesSummary);
    groupLines(out, kSeriesGroups);
    out += '\n';
    for (const std::string_view note : kAnalyzeNotes)
        paragraph(out, note);
    exitLines(out, kSeriesExitStatuses);
    return out;
}

} // namespace quarvex
