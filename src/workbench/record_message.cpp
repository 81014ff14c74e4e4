/*
 * Puts the outcome of reading a test record into sentences and gives the words for its envelope
 * and direction. The hint and named-column notes come in pairs, one phrased with command-line
 * options and one with the window's menu, and the column pair shares its first half. The record
 * message is built front to back from one summary: skipped sheets, what was read, where reading
 * stopped, then the curve taken from it. Nothing here keeps state. The envelope and direction
 * words are also what a series file stores and is matched against on reading, so changing one
 * changes which saved files can be read.
 */
#include "workbench/record_message.h"

#include "platform/grouped_number.h"
#include "platform/printable_text.h"

#include <vector>

namespace quarvex {

namespace {

std::string groupedCount(std::size_t count) {
    return withThousandsSeparators(static_cast<std::int64_t>(count));
}

// One alone takes the singular, so a count of 0 reads "0 header lines".
std::string plural(std::size_t count, const char* one, const char* many) {
    return groupedCount(count) + " " + (count == 1 ? one : many);
}

} // namespace

// A workbook returns early: its hint names a record option to give, while separators, decimal
// marks and header lines apply to text files.
std::string recordHintOptions(const RecordImportHint& hint) {
    if (hint.workbook)
        return "Note: a workbook is read as a test record: give a record option, such as --sheet NAME|N or --columns "
               "auto";
    std::string text = "Note: read on with";
    if (hint.separator == FieldSeparator::Semicolon)
        text += " --separator semicolon";
    if (hint.decimal == DecimalMark::Comma)
        text += " --decimal comma";
    if (hint.headerLines > 1)
        text += " --header-lines " + std::to_string(hint.headerLines);
    return text;
}

std::string recordHintMenu(const RecordImportHint& hint) {
    if (hint.workbook)
        return "Note: File › Import Test Record… reads workbooks";
    std::vector<std::string> what;
    if (hint.separator == FieldSeparator::Semicolon)
        what.push_back("semicolons");
    if (hint.decimal == DecimalMark::Comma)
        what.push_back("decimal commas");
    if (hint.headerLines > 1)
        what.push_back(std::to_string(hint.headerLines) + " header lines");
    std::string text = "Note: File › Import Test Record… reads";
    // The separator goes before each item and depends on its place. With three items, i = 0 puts a
    // blank, i = 1 a comma and i = 2, where i + 1 equals the size, " and ": "semicolons, decimal
    // commas and 3 header lines".
    for (std::size_t i = 0; i < what.size(); ++i)
        text += (i == 0 ? " " : i + 1 == what.size() ? " and " : ", ") + what[i];
    return text;
}

// None leaves the switch by its break and shares the final return, which also gives any value
// outside the enumerators a word.
const char* envelopeName(EnvelopeKind kind) {
    switch (kind) {
    case EnvelopeKind::Outer:
        return "outer";
    case EnvelopeKind::Peaks:
        return "peaks";
    case EnvelopeKind::Tips:
        return "tips";
    case EnvelopeKind::None:
        break;
    }
    return "none";
}

const char* directionName(LoadingDirection direction) {
    return direction == LoadingDirection::Negative ? "negative" : "positive";
}

namespace {

// In quotes, as a message quotes a text of the file. Appended, not added to a literal: GCC 12 misreads that
// copy as an overlapping one.
std::string quotedText(const std::string& text) {
    std::string quoted(1, '"');
    quoted += printableText(text, kEchoedLineLimit);
    quoted += '"';
    return quoted;
}

// A name from the header is quoted; the fallback quantity is our own wording and stays bare, so
// the two can be told apart in the message.
std::string namedColumn(const std::string& name, const char* quantity, int column) {
    std::string text = name.empty() ? std::string(quantity) : quotedText(name);
    text += " in column ";
    text += std::to_string(column);
    return text;
}

std::string namedColumnsText(const NamedColumns& named) {
    return "Note: the header names " +
           namedColumn(named.displacementName, "the displacement", named.columns.displacement) + " and " +
           namedColumn(named.loadName, "the load", named.columns.load);
}

// "The sheet "Info" holds no data; ", or for several "The sheets "Info", "Notes" hold no data; ".
std::string sheetsWithoutDataText(const std::vector<std::string>& sheets) {
    std::string text = sheets.size() == 1 ? "The sheet " : "The sheets ";
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += quotedText(sheets[i]);
    }
    text += sheets.size() == 1 ? " holds no data; " : " hold no data; ";
    return text;
}

} // namespace

std::string namedColumnsNoteOptions(const NamedColumns& named) {
    return namedColumnsText(named) + "; those are read (--columns 1,2 reads the first two)";
}

std::string namedColumnsNoteMenu(const NamedColumns& named) {
    return namedColumnsText(named) + "; File › Import Test Record… reads them";
}

// An empty sheet name marks a record that was not read from a sheet, and this decides between
// "line" and "row" throughout.
std::string recordMessage(const RecordSummary& summary) {
    std::string text;
    if (!summary.layout.sheetsWithoutData.empty())
        text = sheetsWithoutDataText(summary.layout.sheetsWithoutData) + "the sheet " +
               quotedText(summary.layout.sheet) + " is read. ";
    text += "Read " + plural(summary.points, "point", "points") + " after " +
            (summary.layout.sheet.empty() ? plural(summary.headerLines, "header line", "header lines")
                                          : plural(summary.headerLines, "header row", "header rows") +
                                                " of the sheet \"" + summary.layout.sheet + "\"");
    // Set when a row that is not data ended the record; the sentence is continued here and closed
    // by the full stop below.
    if (summary.stoppedAtLine) {
        text += (summary.layout.sheet.empty() ? "; line " : "; row ") + groupedCount(*summary.stoppedAtLine) + " (\"" +
                printableText(summary.stopLineText, kEchoedLineLimit) + "\") is not a data " +
                (summary.layout.sheet.empty() ? "line" : "row") + ", so the record ends there";
    }
    text += ".";
    if (summary.import.direction == LoadingDirection::Negative)
        text += " The record is mirrored for the negative direction: every point (x, y) is taken as (-x, -y).";
    if (summary.import.envelope == EnvelopeKind::None)
        text += " The curve is the record as read, " + plural(summary.envelopePoints, "point.", "points.");
    else
        text += std::string(" The ") + envelopeName(summary.import.envelope) + " envelope has " +
                plural(summary.envelopePoints, "point.", "points.");
    // An envelope with 0 or 1 points is no curve, so the reason is added. A curve taken as read is
    // left out of this check, whatever its length.
    if (summary.import.envelope != EnvelopeKind::None && summary.envelopePoints < 2)
        text += " The record never reaches a positive displacement in this direction.";
    // Said while the columns read are the ones the header left: not once the user chose others.
    const std::optional<RecordColumns>& chosen = summary.import.layout.columns;
    // Choosing the very columns the header left counts as no other choice, so the note stays.
    if (summary.layout.columnsUnnamed && (!chosen || *chosen == summary.layout.layout.columns))
        text += " " + std::string(kUnnamedColumnsNote);
    return text;
}

} // namespace quarvex
