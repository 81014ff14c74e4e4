/*
 * Decides how a load–displacement record is laid out and reads it accordingly. For text, a sample
 * of data lines settles the separator first and then the decimal mark, since fields must be split
 * before their marks can be judged; workbook sheets skip both steps. Text and sheets then share
 * one path that finds the columns, units and names from the header lines of a preview. What the
 * caller asked for goes before what is found, and text whose lines disagree is refused with an
 * error that quotes them. The finished layout drives the parser and travels with the record it
 * gave.
 */
#include "data/record_layout.h"

#include "data/header_words.h"

#include "data/data_lines.h"
#include "data/file_contents.h"
#include "data/text_decoding.h"
#include "data/workbook_file.h"
#include "platform/errors.h"
#include "platform/printable_text.h"

#include <algorithm>
#include <vector>

namespace quarvex {

namespace {

// Enough lines to see how a file is written, few enough that a million-line file costs nothing more.
constexpr std::size_t kSampleLines = 100;
// Bounds the search itself: a long file with hardly a line that looks like data would otherwise be
// scanned to its end without filling the sample.
constexpr std::size_t kScannedLines = 10000;
// Counted in bytes, so a character outside ASCII takes more than one of the twelve.
constexpr std::size_t kUnitLength = 12;

const char* const kChoose = ": choose them with --separator and --decimal.";

// The text is a view into the record, which must outlive the sample. The number counts header
// lines too, so that an error names the line as an editor shows it.
struct SampleLine {
    std::size_t number; // from 1
    std::string_view text;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A line that starts with a number, quoted or not, after blanks.
bool looksLikeData(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    if (i < line.size() && line[i] == '"')
        ++i;
    // A leading point counts, so ".5" is data, but a leading comma does not. What follows the
    // first digit is not looked at: "2nd cycle" passes as well.
    if (i < line.size() && (line[i] == '+' || line[i] == '-' || line[i] == '.'))
        ++i;
    return i < line.size() && isDigit(line[i]);
}

// Header lines are left out, so that a comma or semicolon in a title has no say in the separator
// or the decimal mark.
std::vector<SampleLine> sampleLines(std::string_view text) {
    std::vector<SampleLine> sample;
    const char* const end = text.data() + text.size();
    std::size_t number = 1;
    for (const char* p = text.data(); p != end && number <= kScannedLines && sample.size() < kSampleLines; ++number) {
        const char* stop = lineEnd(p, end);
        const std::string_view line(p, static_cast<std::size_t>(stop - p));
        if (looksLikeData(line))
            sample.push_back({number, line});
        p = pastLineBreak(stop, end);
    }
    return sample;
}

std::string quoted(const SampleLine& line) {
    return "line " + std::to_string(line.number) + " (\"" + printableText(line.text, kEchoedLineLimit) + "\")";
}

[[noreturn]] void refuseDisagreement(const SampleLine& one, const SampleLine& other, const char* what) {
    throw Exception(std::string("The record's lines ") + what + ", " + quoted(one) + " and " + quoted(other) + kChoose);
}

bool has(std::string_view line, char c) {
    return line.find(c) != std::string_view::npos;
}

// Tries the marks from the least to the most ambiguous. A semicolon or tab settles it even where
// commas are present: "0,5;1,2" is split at the semicolon and its commas are left to
// decideDecimal. A comma comes after them, and blanks are what remains, also for an empty sample.
FieldSeparator decideSeparator(const std::vector<SampleLine>& sample, DecimalMark decimal) {
    for (const char mark : {';', '\t'}) {
        const auto with =
            std::find_if(sample.begin(), sample.end(), [&](const SampleLine& l) { return has(l.text, mark); });
        if (with == sample.end())
            continue;
        // A mark found on one sampled line must be on all of them; a single line without it means
        // the file cannot be split one way throughout.
        const auto without =
            std::find_if(sample.begin(), sample.end(), [&](const SampleLine& l) { return !has(l.text, mark); });
        if (without != sample.end())
            refuseDisagreement(*with, *without, "separate their fields differently");
        return mark == ';' ? FieldSeparator::Semicolon : FieldSeparator::Tab;
    }
    const bool comma = std::any_of(sample.begin(), sample.end(), [](const SampleLine& l) { return has(l.text, ','); });
    // One line with a comma is enough here. If the caller said that commas mark decimals, "1,5
    // 2,5" is split at blanks; if the caller left that open, the comma is taken as the separator
    // and decideDecimal refuses the doubtful cases.
    return comma && decimal != DecimalMark::Comma ? FieldSeparator::Comma : FieldSeparator::Blank;
}

char separatorChar(FieldSeparator separator) {
    switch (separator) {
    case FieldSeparator::Semicolon:
        return ';';
    case FieldSeparator::Tab:
        return '\t';
    case FieldSeparator::Blank:
        return ' ';
    // decideRecordLayout replaces Auto by a decided separator before it calls this, so the comma
    // returned for Auto does not stand for a guess.
    case FieldSeparator::Auto:
    case FieldSeparator::Comma:
        break;
    }
    return ',';
}

// Remembers the first line that shows each mark, so that a refusal can quote one of each. Split at
// semicolons, "0,5;1,2" gives a comma; a sample of whole numbers shows neither mark and gives a
// point.
DecimalMark decideDecimal(const std::vector<SampleLine>& sample, char separator) {
    const SampleLine* comma = nullptr;
    const SampleLine* point = nullptr;
    const SampleLine* manyFields = nullptr;
    for (const SampleLine& line : sample) {
        const std::vector<std::string> fields = splitFields(line.text, separator);
        for (const std::string& field : fields) {
            // A comma or point in a remark or a name says nothing about how numbers are written.
            if (!looksLikeData(field))
                continue;
            if (!comma && has(field, ','))
                comma = &line;
            if (!point && has(field, '.'))
                point = &line;
        }
        if (!manyFields && fields.size() > 2)
            manyFields = &line;
    }
    if (comma && point)
        refuseDisagreement(*comma, *point, "mark decimals differently");
    // "1,2,3" may be three whole numbers, or 1,2 and 3. A decimal point anywhere in the sample's
    // numbers settles it, since the comma then has to be the separator; lines of two fields at
    // most are taken as pairs of whole numbers.
    if (separator == ',' && !point && manyFields) {
        throw Exception("The record's " + quoted(*manyFields) +
                        " may hold whole numbers separated by commas or numbers with decimal commas" + kChoose);
    }
    return comma ? DecimalMark::Comma : DecimalMark::Point;
}

std::string_view trimmedText(std::string_view text) {
    // Without the cast, the bytes of a UTF-8 character could be negative as char, compare below 32
    // and be cut off as blanks.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32)
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32)
        text.remove_suffix(1);
    return text;
}

// The text in the brackets that end a name ("Force [kN]"), with a name before them.
std::string bracketedUnit(std::string_view name) {
    name = trimmedText(name);
    if (name.empty() || (name.back() != ')' && name.back() != ']'))
        return {};
    const char open = name.back() == ')' ? '(' : '[';
    const std::size_t at = name.rfind(open);
    // A bracket at the very start has no name before it: "[kN]" alone is left to the units row,
    // which unitField reads.
    if (at == std::string_view::npos || at == 0)
        return {};
    // In "Force [kN]" the size is 10 and the bracket is at 6, so 10 - 6 - 2 = 2 characters are
    // taken from 7: "kN".
    const std::string_view unit = trimmedText(name.substr(at + 1, name.size() - at - 2));
    // Longer text in brackets is a remark rather than a unit, and counts as none instead of being
    // cut short.
    return unit.size() <= kUnitLength ? std::string(unit) : std::string();
}

// Looser than the header words on purpose of exclusion: any text containing "disp", "force" or
// "load", such as "Preload", is kept from passing as a unit. Capitals are folded for ASCII
// letters; other bytes stay as they are.
bool namesQuantity(std::string_view text) {
    if (namesDisplacement(text) || namesLoad(text))
        return true;
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return lower.find("disp") != std::string::npos || lower.find("force") != std::string::npos ||
           lower.find("load") != std::string::npos;
}

// A field of a units row: a short word without blanks, perhaps in brackets, that is no number.
std::optional<std::string> unitField(std::string_view field) {
    field = trimmedText(field);
    // Takes off one matching pair of brackets, so "[mm]" and "mm" give the same unit.
    if (field.size() >= 2 &&
        ((field.front() == '(' && field.back() == ')') || (field.front() == '[' && field.back() == ']')))
        field = trimmedText(field.substr(1, field.size() - 2));
    if (field.empty() || field.size() > kUnitLength || looksLikeData(field) || namesQuantity(field) ||
        std::any_of(field.begin(), field.end(), [](unsigned char c) { return c <= 32; }))
        return std::nullopt;
    return std::string(field);
}

// Columns count from 1. Column 0 becomes -1 and then the largest size_t, so it fails the range
// check like a column past the end of a short line. The empty string is static because a reference
// to it is returned.
const std::string& fieldAt(const std::vector<std::string>& line, int column) {
    static const std::string none;
    const auto index = static_cast<std::size_t>(column - 1);
    return index < line.size() ? line[index] : none;
}

// A line of units beneath the names: every field that holds something is a unit (see unitField), and one
// of them at least is a length or a force. A line of a logger's channel names ("CH1,CH2") is none.
bool isUnitsRow(const std::vector<std::string>& line) {
    bool any = false;
    bool known = false;
    for (const std::string& field : line) {
        // An empty field neither makes nor breaks a units row, so a column without a unit may
        // stand among the others. A line with nothing but empty fields ends with any still false
        // and is no units row.
        if (trimmedText(field).empty())
            continue;
        const std::optional<std::string> unit = unitField(field);
        if (!unit)
            return false;
        any = true;
        known = known || unitKind(*unit) != UnitKind::None;
    }
    return any && known;
}

// The header count may be the caller's own and exceed the lines the preview holds; the smaller of
// the two keeps every index into preview.lines in range.
std::size_t headerLineCount(const RecordPreview& preview) {
    return std::min(preview.headerLines, preview.lines.size());
}

// The unit the header gives a column: in brackets after its name on the line that names the columns,
// else on the first units row beneath that line. No other line gives one: a metadata line above the names
// ("Mode,Flexure") holds no unit.
std::string columnUnit(const RecordPreview& preview, int column) {
    const std::optional<std::size_t> names = headerNameLine(preview);
    if (!names)
        return {};
    if (std::string unit = bracketedUnit(fieldAt(preview.lines[*names], column)); !unit.empty())
        return unit;
    const std::size_t header = headerLineCount(preview);
    for (std::size_t i = *names + 1; i < header; ++i) {
        // The first units row decides even where its field for this column is empty: a second row
        // further down is not asked.
        if (isUnitsRow(preview.lines[i]))
            return unitField(fieldAt(preview.lines[i], column)).value_or("");
    }
    return {};
}

} // namespace

// Goes up from the last header line past the units rows. With "Test 5", then "Disp,Load", then
// "mm,kN" as the header, the third line is passed over as units and the second, index 1, is
// returned. A header of no lines, or of units rows alone, gives nothing.
std::optional<std::size_t> headerNameLine(const RecordPreview& preview) {
    for (std::size_t i = headerLineCount(preview); i-- > 0;) {
        if (!isUnitsRow(preview.lines[i]))
            return i;
    }
    return std::nullopt;
}

std::string headerName(const RecordPreview& preview, int column) {
    const std::optional<std::size_t> names = headerNameLine(preview);
    return names ? fieldAt(preview.lines[*names], column) : std::string();
}

RecordUnits unitsFromHeader(const RecordPreview& preview, RecordColumns columns) {
    return {columnUnit(preview, columns.displacement), columnUnit(preview, columns.load)};
}

// Two passes, units before names, and in each the leftmost match wins. One column may be found by
// its unit and the other by its name; completedColumns fills in what neither pass found, and
// `named` is true as soon as one was found.
HeaderColumns columnsFromHeaderLines(const RecordPreview& preview) {
    const std::size_t header = headerLineCount(preview);
    int width = 0;
    // The widest header line sets the range, since a title above the names is often shorter than
    // they are; fieldAt gives an empty field for the shorter lines.
    for (std::size_t i = 0; i < header; ++i)
        width = std::max(width, static_cast<int>(preview.lines[i].size()));
    std::optional<int> displacement;
    std::optional<int> load;
    // A unit says what a column holds in any language.
    for (int column = 1; column <= width; ++column) {
        const UnitKind kind = unitKind(columnUnit(preview, column));
        if (kind == UnitKind::Length && !displacement)
            displacement = column;
        else if (kind == UnitKind::Force && !load)
            load = column;
    }
    for (int column = 1; column <= width && !displacement; ++column) {
        // A column already taken as the load by its unit is not taken again for its name. While
        // load is empty the comparison is true for every column.
        if (column != load && namesDisplacement(headerName(preview, column)))
            displacement = column;
    }
    for (int column = 1; column <= width && !load; ++column) {
        if (column != displacement && namesLoad(headerName(preview, column)))
            load = column;
    }
    return {completedColumns(displacement, load), displacement || load};
}

namespace {

// The columns, header lines and units, from the first lines or rows as the preview gives them for the
// columns asked: one decision for text files and workbooks alike.
template <typename Preview>
void decideColumnsAndUnits(DecidedLayout& decided, const RecordFileLayout& asked, const Preview& previewFor) {
    RecordLayout& layout = decided.layout;
    if (asked.columns) {
        layout.columns = *asked.columns;
    } else {
        // This first preview, with the default columns, serves to find the columns; the one below
        // is made anew for the columns chosen, and its header count goes into the layout.
        const HeaderColumns found = columnsFromHeaderLines(previewFor(RecordColumns{}));
        layout.columns = found.columns;
        decided.columnsUnnamed = !found.named;
    }
    RecordPreview preview = previewFor(layout.columns);
    // Has to come before the units and names are read, because both are looked for in the header
    // lines alone.
    if (asked.headerLines)
        preview.headerLines = *asked.headerLines;
    layout.headerLines = preview.headerLines;
    decided.units = asked.units ? *asked.units : unitsFromHeader(preview, layout.columns);
    decided.displacementName = headerName(preview, layout.columns.displacement);
    decided.loadName = headerName(preview, layout.columns.load);
}

} // namespace

// Settles the separator, the decimal mark and then the columns, each step using the one before.
// Throws when the sampled lines disagree or can be read two ways, unless the caller's choices
// settle the matter.
DecidedLayout decideRecordLayout(std::string_view text, const RecordFileLayout& asked) {
    if (asked.separator == FieldSeparator::Comma && asked.decimal == DecimalMark::Comma)
        throw Exception("A comma cannot both separate the fields and mark the decimals: choose another --separator "
                        "or --decimal.");
    // With both marks given there is nothing to find out, so the text is not scanned.
    const std::vector<SampleLine> sample = asked.separator == FieldSeparator::Auto || asked.decimal == DecimalMark::Auto
                                               ? sampleLines(text)
                                               : std::vector<SampleLine>{};
    DecidedLayout decided;
    decided.separator =
        asked.separator == FieldSeparator::Auto ? decideSeparator(sample, asked.decimal) : asked.separator;
    const char separator = separatorChar(decided.separator);
    // A comma the caller named as the separator leaves the point as the decimal mark without
    // looking at the sample, so "1,2,3" is then accepted as three numbers.
    if (asked.decimal != DecimalMark::Auto)
        decided.decimal = asked.decimal;
    else if (asked.separator == FieldSeparator::Comma)
        decided.decimal = DecimalMark::Point;
    else
        decided.decimal = decideDecimal(sample, separator);
    // One character assigned, not a literal: GCC 12 misreads the literal's copy as an overlapping one.
    decided.format.decimalSeparator.assign(1, decided.decimal == DecimalMark::Comma ? ',' : '.');

    decided.layout.separator = separator;
    decideColumnsAndUnits(decided, asked, [&](RecordColumns columns) {
        return previewTestRecordText(text, columns, decided.format, separator);
    });
    return decided;
}

// Cells come already separated, so Auto here means that no separator or decimal mark applies; it
// also tells a sheet's layout from that of a text in sameLayout.
DecidedLayout decideSheetLayout(const SheetRows& sheet, const RecordFileLayout& asked) {
    DecidedLayout decided;
    decided.separator = FieldSeparator::Auto;
    decided.decimal = DecimalMark::Auto;
    decided.sheet = sheet.name;
    decideColumnsAndUnits(decided, asked, [&](RecordColumns columns) { return previewSheetRows(sheet, columns); });
    return decided;
}

// The parser gets the layout and the number format just decided, so the record is read with the
// same marks that the preview was.
LaidOutRecord readLaidOutText(std::string_view text, const RecordFileLayout& asked) {
    LaidOutRecord read{decideRecordLayout(text, asked), {}};
    read.record = parseTestRecordText(text, read.layout.layout, read.layout.format);
    return read;
}

LaidOutRecord readLaidOutSheet(const SheetRows& sheet, const RecordFileLayout& asked) {
    LaidOutRecord read{decideSheetLayout(sheet, asked), {}};
    read.record = parseSheetRecord(sheet, read.layout.layout.columns, read.layout.layout.headerLines);
    return read;
}

// Gives the columns when the header named at least one of them and they are not simply the first
// two in order. Displacement in 3 and load in 2 is returned; 1 and 2, or columns taken by default,
// give nothing.
std::optional<NamedColumns> columnsNamedElsewhere(const DecidedLayout& decided) {
    const RecordColumns& columns = decided.layout.columns;
    if (decided.columnsUnnamed || (columns.displacement == 1 && columns.load == 2))
        return std::nullopt;
    return NamedColumns{columns, decided.displacementName, decided.loadName};
}

std::optional<NamedColumns> columnsNamedElsewhere(std::string_view text) {
    try {
        return columnsNamedElsewhere(decideRecordLayout(text, {}));
    } catch (const Exception&) {
        // Lines that leave the separator or the decimal mark open name nothing for certain.
        return std::nullopt;
    }
}

// Compares what steers the reading and the labels. Whether the columns were named and which sheets
// were passed over do not count, so two workbooks with different empty sheets ahead of the data
// can still match.
bool sameLayout(const DecidedLayout& one, const DecidedLayout& other) {
    return one.layout.columns == other.layout.columns && one.layout.headerLines == other.layout.headerLines &&
           one.layout.separator == other.layout.separator && one.separator == other.separator &&
           one.decimal == other.decimal && one.units == other.units && one.sheet == other.sheet &&
           one.displacementName == other.displacementName && one.loadName == other.loadName;
}

namespace {

// The first sheet whose record holds a point, with that record.
std::pair<std::size_t, LaidOutRecord> firstSheetRecord(const Workbook& workbook, const std::string& path,
                                                       const RecordFileLayout& asked) {
    const std::vector<SheetRows>& sheets = workbook.sheets();
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (sheets[i].rows.empty())
            continue;
        // Each sheet gets its own layout, as the header may differ from one to the next. An error
        // from reading a sheet is not caught: it ends the search instead of moving on.
        LaidOutRecord read = readLaidOutSheet(sheets[i], asked);
        // A sheet with rows but no point, such as one of notes, is passed over like an empty one.
        if (!read.record.points.empty())
            return {i, std::move(read)};
    }
    std::string names;
    for (const SheetRows& sheet : sheets)
        names += (names.empty() ? "" : ", ") + sheet.name;
    throw Exception("The workbook \"" + path + "\" holds no data on any sheet (sheets: " + names + ")");
}

} // namespace

// Reads the records up to that sheet in full and drops them, so it costs as much as reading the
// data itself.
std::size_t firstSheetWithData(const Workbook& workbook, const std::string& path, const RecordFileLayout& asked) {
    return firstSheetRecord(workbook, path, asked).first;
}

LaidOutRecord readLaidOutBytes(std::string_view bytes, const std::string& path, const RecordFileLayout& asked,
                               std::stop_token stop) {
    // The bytes decide between workbook and text, not the file's extension; the path goes to the
    // workbook and into messages.
    if (workbookKind(bytes) != WorkbookKind::None) {
        const Workbook workbook(bytes, path, {}, std::move(stop));
        // A sheet asked for by name is returned even if its record holds no point; the search
        // below is for callers who named none.
        if (!asked.sheet.empty())
            return readLaidOutSheet(workbook.sheet(asked.sheet), asked);
        auto [index, read] = firstSheetRecord(workbook, path, asked);
        // Every sheet before the chosen one was tried and gave no point, so all of them are
        // listed, empty ones included.
        for (std::size_t i = 0; i < index; ++i)
            read.layout.sheetsWithoutData.push_back(workbook.sheets()[i].name);
        // A structured binding is not moved from implicitly on return; without std::move the whole
        // record would be copied.
        return std::move(read);
    }
    if (!asked.sheet.empty())
        throw Exception("\"" + path + "\" is a text file, not a workbook: it has no sheet \"" + asked.sheet + "\"");
    const DecodedText decoded(bytes);
    return readLaidOutText(decoded.text(), asked);
}

LaidOutRecord readLaidOutFile(const std::string& path, const RecordFileLayout& asked) {
    const FileContents file(path);
    return readLaidOutBytes(file.bytes(), path, asked);
}

// Reads the entire record, not just its header, so an error far down in the data also gives
// nothing. Exceptions of other types pass through to the caller.
std::optional<DecidedLayout> decidedLayoutOf(const std::string& path) {
    try {
        return readLaidOutFile(path, {}).layout;
    } catch (const Exception&) {
        // A file that cannot be read, or not without being told how, is laid out like no other.
        return std::nullopt;
    }
}

const char* separatorName(FieldSeparator separator) {
    switch (separator) {
    case FieldSeparator::Comma:
        return "comma";
    case FieldSeparator::Semicolon:
        return "semicolon";
    case FieldSeparator::Tab:
        return "tab";
    case FieldSeparator::Blank:
        return "blank";
    case FieldSeparator::Auto:
        break;
    }
    return "auto";
}

const char* decimalName(DecimalMark decimal) {
    switch (decimal) {
    case DecimalMark::Point:
        return "point";
    case DecimalMark::Comma:
        return "comma";
    case DecimalMark::Auto:
        break;
    }
    return "auto";
}

// "Force" and "kN" give "Force (kN)"; without a unit the name stands alone, with no empty
// brackets.
std::string withUnit(const std::string& name, const std::string& unit) {
    return unit.empty() ? name : name + " (" + unit + ")";
}

// The load's unit comes first: kN and mm joined by "*" give "kN*mm". If either is unknown there is
// no unit at all, as half of one would mislead.
std::string combinedUnit(const RecordUnits& units, std::string_view joint) {
    if (units.displacement.empty() || units.load.empty())
        return {};
    return units.load + std::string(joint) + units.displacement;
}

// Load over displacement: "kN/mm", or "1/mm" when the load has no unit. Without a displacement
// unit the result is empty, even if the load's is known.
std::string stiffnessUnit(const RecordUnits& units) {
    if (units.displacement.empty())
        return {};
    return (units.load.empty() ? "1" : units.load) + "/" + units.displacement;
}

} // namespace quarvex
