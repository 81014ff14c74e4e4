/*
 * Renders the option table's summaries, options, notes, exit statuses, files and examples twice,
 * as a roff man page and as an HTML page. manPage() and commandLineHtml() each append to one
 * string from top to bottom, with helpers for the option and exit status lists. Text from the
 * table passes through roff() or html() on its way, except in anchor names, while the literals
 * here are already markup and must not be escaped again. The synopsis is written by hand in both
 * functions, so a new form of the command has to be added to each.
 */
#include "cli/command_line_docs.h"

#include "cli/option_table.h"

#include <string>

namespace quarvex {

namespace {

// Text for roff: a backslash and a minus written out, and no line taken for a request.
std::string roff(std::string_view text) {
    // The minus is escaped because a bare one may be set as a typographic hyphen, which spoils
    // searching for an option or copying it: "-j" becomes "\-j".
    std::string out;
    for (const char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // A leading dot or apostrophe would make roff read the line as a request and drop the text.
    // The zero-width \& in front prevents that without showing. It goes in after the loop, so its
    // backslash is not escaped.
    if (!out.empty() && (out.front() == '.' || out.front() == '\''))
        out.insert(0, "\\&");
    return out;
}

// .TP takes the next line as the tag and what follows as its indented description, so the name
// must stay on one line, directly below it.
void manOptions(std::string& out, std::span<const OptionEntry> options) {
    for (const OptionEntry& option : options) {
        out += ".TP\n";
        // .BI alternates bold and italic and joins its arguments without a space, so the space
        // before the value is put inside the first quoted argument.
        if (option.value.empty())
            out += ".B " + roff(option.name) + "\n";
        else
            out += ".BI \"" + roff(option.name) + " \" \"" + roff(option.value) + "\"\n";
        out += roff(option.text) + "\n";
    }
}

// Works in one pass over the input, so the ampersand of an entity just written is not escaped
// again: "a<b" becomes "a&lt;b".
std::string html(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Each option's anchor is its name after `anchor`, so that a link can point at it.
void htmlOptions(std::string& out, std::span<const OptionEntry> options, std::string_view anchor) {
    out += "<table cellpadding=\"3\">\n";
    for (const OptionEntry& option : options) {
        // With the anchor "option", an option named --json gets the target "option--json". Links
        // depend on this form, so changing a prefix or an option's name breaks those that point
        // here.
        out += "<tr><td valign=\"top\"><a name=\"" + std::string(anchor) + std::string(option.name) +
               "\"></a><code><b>" + html(option.name) + "</b>";
        if (!option.value.empty())
            out += " <i>" + html(option.value) + "</i>";
        out += "</code></td><td>" + html(option.text) + "</td></tr>\n";
    }
    out += "</table>\n";
}

void htmlExitStatuses(std::string& out, std::span<const ExitStatus> statuses) {
    out += "<table cellpadding=\"3\">\n";
    for (const ExitStatus& exit : statuses)
        out += "<tr><td valign=\"top\"><b>" + std::to_string(exit.status) + "</b></td><td>" + html(exit.meaning) +
               "</td></tr>\n";
    out += "</table>\n";
}

// Laid out like the options, with the number as the tag.
void manExitStatuses(std::string& out, std::span<const ExitStatus> statuses) {
    for (const ExitStatus& exit : statuses)
        out += ".TP\n.B " + std::to_string(exit.status) + "\n" + roff(exit.meaning) + "\n";
}

} // namespace

// The version serves twice: 2019.03.08 becomes the page date 2019-03-08 and stays dotted in the
// source field.
std::string manPage(std::string_view version) {
    std::string date(version);
    for (char& c : date) {
        if (c == '.')
            c = '-';
    }
    std::string out = ".TH QUARVEX 1 \"" + date + "\" \"quarvex " + std::string(version) + "\" \"User Commands\"\n";
    // The NAME line keeps the form "name \- description", which tools such as whatis and apropos
    // read. \(en is roff's en dash.
    out += ".SH NAME\nquarvex \\- analyse load\\(endisplacement curves of structural tests\n";
    // .RB and .RI also join their arguments without spaces, hence the quoted " FILE" with its
    // leading space: the line reads "[OPTIONS] FILE...".
    out += ".SH SYNOPSIS\n.B quarvex\n.RB [ \\-\\-calculate ]\n.RI [ FILE ]\n.br\n"
           ".B quarvex analyze\n.RI [ OPTIONS ] \" FILE\" ...\n.br\n"
           ".B quarvex series\n.RI [ OPTIONS ] \" FILE\" ...\n.br\n"
           ".B quarvex series\n.RI [ OPTIONS ]\n.BI \\-\\-series \" FILE.qxseries\"\n.br\n"
           ".B quarvex\n.RB [ \\-\\-help | \\-\\-version ]\n";
    out += ".SH DESCRIPTION\n" + roff(kProgramSummary) +
           "\n.PP\n.B quarvex analyze\n.RI [ OPTIONS ] \" FILE\" ...\n.br\n" + roff(kAnalyzeSummary) +
           "\n.PP\n.B quarvex series\n.RI [ OPTIONS ] \" FILE\" ...\n.br\n" + roff(kSeriesSummary) + "\n";
    out += ".SH OPTIONS\n";
    manOptions(out, programOptions());
    // Both commands' groups share one OPTIONS section, so each heading is prefixed with its
    // command to tell equal headings apart.
    for (const OptionGroup& group : analyzeOptionGroups()) {
        out += ".SS " + roff("analyze: " + std::string(group.heading)) + "\n" + roff(group.preamble) + "\n";
        manOptions(out, group.options);
    }
    for (const OptionGroup& group : seriesOptionGroups()) {
        out += ".SS " + roff("series: " + std::string(group.heading)) + "\n" + roff(group.preamble) + "\n";
        manOptions(out, group.options);
    }
    // Ends the indentation left by the last .TP, so that the notes start at the normal margin.
    out += ".PP\n";
    for (const std::string_view note : analyzeNotes())
        out += roff(note) + "\n.PP\n";
    out += ".SH EXIT STATUS\n";
    manExitStatuses(out, analyzeExitStatuses());
    out += ".SS series\n";
    manExitStatuses(out, seriesExitStatuses());
    out += ".SH FILES\n";
    for (const ProgramFile& file : programFiles())
        out += ".TP\n.I " + roff(file.path) + "\n" + roff(file.meaning) + "\n";
    out += ".SH EXAMPLES\n";
    for (const CommandExample& example : commandExamples())
        out += ".TP\n.B " + roff(example.command) + "\n" + roff(example.meaning) + "\n";
    return out;
}

// Keeps to simple tags and attributes without a style sheet, for a plain rich-text viewer. Unlike
// in the man page, the notes on analyze stand before the series options, within their own
// command's section.
std::string commandLineHtml() {
    std::string out = "<html><head><title>The command line</title></head><body>\n"
                      "<h1><a name=\"command-line\"></a>The command line</h1>\n"
                      "<p><code>quarvex [--calculate] [FILE]</code><br><code>quarvex analyze [OPTIONS] "
                      "FILE...</code><br><code>quarvex series [OPTIONS] FILE... | --series FILE.qxseries</code></p>\n";
    out += "<p>" + html(kProgramSummary) + "</p>\n";
    htmlOptions(out, programOptions(), "option");
    out += "<h2><a name=\"analyze\"></a>quarvex analyze</h2>\n<p>" + html(kAnalyzeSummary) + "</p>\n";
    for (const OptionGroup& group : analyzeOptionGroups()) {
        out += "<h3>" + html(group.heading) + "</h3>\n<p>" + html(group.preamble) + "</p>\n";
        htmlOptions(out, group.options, "option");
    }
    for (const std::string_view note : analyzeNotes())
        out += "<p>" + html(note) + "</p>\n";
    out += "<h2><a name=\"series\"></a>quarvex series</h2>\n<p>" + html(kSeriesSummary) + "</p>\n";
    for (const OptionGroup& group : seriesOptionGroups()) {
        out += "<h3>" + html(group.heading) + "</h3>\n<p>" + html(group.preamble) + "</p>\n";
        // A prefix of its own keeps an option that both commands take from getting the same anchor
        // twice.
        htmlOptions(out, group.options, "series-option");
    }
    out += "<h2><a name=\"exit-status\"></a>Exit status</h2>\n";
    htmlExitStatuses(out, analyzeExitStatuses());
    out += "<h3>quarvex series</h3>\n";
    htmlExitStatuses(out, seriesExitStatuses());
    out += "<h2><a name=\"files\"></a>Files</h2>\n<table cellpadding=\"3\">\n";
    for (const ProgramFile& file : programFiles())
        out += "<tr><td valign=\"top\"><code>" + html(file.path) + "</code></td><td>" + html(file.meaning) +
               "</td></tr>\n";
    out += "</table>\n<h2><a name=\"examples\"></a>Examples</h2>\n";
    for (const CommandExample& example : commandExamples())
        out += "<p><code>" + html(example.command) + "</code><br>" + html(example.meaning) + "</p>\n";
    // The link is relative, so the page has to lie in the same folder as json.md.
    out += "<p>The JSON that <code>--json</code> prints is described on <a href=\"json.md\">its own page</a>.</p>\n"
           "</body></html>\n";
    return out;
}

} // namespace quarvex
