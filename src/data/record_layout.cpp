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
constexpr std::size_t kScannedLines = 10000;
constexpr std::size_t kUnitLength = 12;

const char* const kChoose = ": choose them with --separator and --decimal.";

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
    if (i < line.size() && (line[i] == '+' || line[i] == '-' || line[i] == '.'))
        ++i;
    return i < line.size() && isDigit(line[i]);
}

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

FieldSeparator decideSeparator(const std::vector<SampleLine>& sample, DecimalMark decimal) {
    for (const char mark : {';', '\t'}) {
        const auto with =
            std::find_if(sample.begin(), sample.end(), [&](const SampleLine& l) { return has(l.text, mark); });
        if (with == sample.end())
            continue;
        const auto without =
            std::find_if(sample.begin(), sample.end(), [&](const SampleLine& l) { return !has(l.text, mark); });
        if (without != sample.end())
            refuseDisagreement(*with, *without, "separate their fields differently");
        return mark == ';' ? FieldSeparator::Semicolon : FieldSeparator::Tab;
    }
    const bool comma = std::any_of(sample.begin(), sample.end(), [](const SampleLine& l) { return has(l.text, ','); });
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
    case FieldSeparator::Auto:
    case FieldSeparator::Comma:
        break;
    }
    return ',';
}

DecimalMark decideDecimal(const std::vector<SampleLine>& sample, char separator) {
    const SampleLine* comma = nullptr;
    const SampleLine* point = nullptr;
    const SampleLine* manyFields = nullptr;
    for (const SampleLine& line : sample) {
        const std::vector<std::string> fields = splitFields(line.text, separator);
        for (const std::string& field : fields) {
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
    if (separator == ',' && !point && manyFields) {
        throw Exception("The record's " + quoted(*manyFields) +
                        " may hold whole numbers separated by commas or numbers with decimal commas" + kChoose);
    }
    return comma ? DecimalMark::Comma : DecimalMark::Point;
}

std::string_view trimmedText(std::string_view text) {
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
    if (at == std::string_view::npos || at == 0)
        return {};
    const std::string_view unit = trimmedText(name.substr(at + 1, name.size() - at - 2));
    return unit.size() <= kUnitLength ? std::string(unit) : std::string();
}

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
    if (field.size() >= 2 &&
        ((field.front() == '(' && field.back() == ')') || (field.front() == '[' && field.back() == ']')))
        field = trimmedText(field.substr(1, field.size() - 2));
    if (field.empty() || field.size() > kUnitLength || looksLikeData(field) || namesQuantity(field) ||
        std::any_of(field.begin(), field.end(), [](unsigned char c) { return c <= 32; }))
        return std::nullopt;
    return std::string(field);
}

const std::string& fieldAt(const std::vector<std::string>& line, int column) {
    static const std::string none;
    const auto index = static_cast<std::size_t>(column - 1);
    return index < line.size() ? line[index] : none;
}

} // namespace

RecordUnits unitsFromHeader(const RecordPreview& preview, RecordColumns columns) {
    const std::size_t header = std::min(preview.headerLines, preview.lines.size());
    RecordUnits units;
    for (std::size_t i = 0; i < header; ++i) {
        const auto& line = preview.lines[i];
        if (units.displacement.empty())
            units.displacement = bracketedUnit(fieldAt(line, columns.displacement));
        if (units.load.empty())
            units.load = bracketedUnit(fieldAt(line, columns.load));
    }
    for (std::size_t i = 1; i < header; ++i) {
        const auto& names = preview.lines[i - 1];
        const auto displacement = unitField(fieldAt(preview.lines[i], columns.displacement));
        const auto load = unitField(fieldAt(preview.lines[i], columns.load));
        if (!displacement || !load || fieldAt(names, columns.displacement).empty() ||
            fieldAt(names, columns.load).empty())
            continue;
        if (units.displacement.empty())
            units.displacement = *displacement;
        if (units.load.empty())
            units.load = *load;
        break;
    }
    return units;
}

namespace {

// The unit the header gives a column: in brackets after its name in any header line, else in a units
// row, a header line below another whose fields are all units.
std::string columnUnit(const RecordPreview& preview, std::size_t header, int column) {
    for (std::size_t i = 0; i < header; ++i) {
        if (std::string unit = bracketedUnit(fieldAt(preview.lines[i], column)); !unit.empty())
            return unit;
    }
    for (std::size_t i = 1; i < header; ++i) {
        const auto& line = preview.lines[i];
        const bool unitsRow =
            std::any_of(line.begin(), line.end(), [](const std::string& f) { return !trimmedText(f).empty(); }) &&
            std::all_of(line.begin(), line.end(),
                        [](const std::string& f) { return trimmedText(f).empty() || unitField(f).has_value(); });
        if (unitsRow)
            return unitField(fieldAt(line, column)).value_or("");
    }
    return {};
}

} // namespace

HeaderColumns columnsFromHeaderLines(const RecordPreview& preview) {
    const std::size_t header = std::min(preview.headerLines, preview.lines.size());
    int width = 0;
    for (std::size_t i = 0; i < header; ++i)
        width = std::max(width, static_cast<int>(preview.lines[i].size()));
    std::optional<int> displacement;
    std::optional<int> load;
    // A unit says what a column holds in any language.
    for (int column = 1; column <= width; ++column) {
        const UnitKind kind = unitKind(columnUnit(preview, header, column));
        if (kind == UnitKind::Length && !displacement)
            displacement = column;
        else if (kind == UnitKind::Force && !load)
            load = column;
    }
    const auto named = [&](int column, bool (*names)(std::string_view)) {
        for (std::size_t i = 0; i < header; ++i) {
            if (names(fieldAt(preview.lines[i], column)))
                return true;
        }
        return false;
    };
    for (int column = 1; column <= width && !displacement; ++column) {
        if (column != load && named(column, namesDisplacement))
            displacement = column;
    }
    for (int column = 1; column <= width && !load; ++column) {
        if (column != displacement && named(column, namesLoad))
            load = column;
    }
    return {completedColumns(displacement, load), displacement || load};
}

namespace {

// The first name a header line gives the column; empty when none names it.
std::string headerName(const RecordPreview& preview, int column) {
    const std::size_t header = std::min(preview.headerLines, preview.lines.size());
    for (std::size_t i = 0; i < header; ++i) {
        if (!fieldAt(preview.lines[i], column).empty())
            return fieldAt(preview.lines[i], column);
    }
    return {};
}

// The columns, header lines and units, from the first lines or rows as the preview gives them for the
// columns asked: one decision for text files and workbooks alike.
template <typename Preview>
void decideColumnsAndUnits(DecidedLayout& decided, const RecordFileLayout& asked, const Preview& previewFor) {
    RecordLayout& layout = decided.layout;
    if (asked.columns) {
        layout.columns = *asked.columns;
    } else {
        const HeaderColumns found = columnsFromHeaderLines(previewFor(RecordColumns{}));
        layout.columns = found.columns;
        decided.columnsUnnamed = !found.named;
    }
    RecordPreview preview = previewFor(layout.columns);
    if (asked.headerLines)
        preview.headerLines = *asked.headerLines;
    layout.headerLines = preview.headerLines;
    decided.units = asked.units ? *asked.units : unitsFromHeader(preview, layout.columns);
    decided.displacementName = headerName(preview, layout.columns.displacement);
    decided.loadName = headerName(preview, layout.columns.load);
}

} // namespace

DecidedLayout decideRecordLayout(std::string_view text, const RecordFileLayout& asked) {
    if (asked.separator == FieldSeparator::Comma && asked.decimal == DecimalMark::Comma)
        throw Exception("A comma cannot both separate the fields and mark the decimals: choose another --separator "
                        "or --decimal.");
    const std::vector<SampleLine> sample = asked.separator == FieldSeparator::Auto || asked.decimal == DecimalMark::Auto
                                               ? sampleLines(text)
                                               : std::vector<SampleLine>{};
    DecidedLayout decided;
    decided.separator =
        asked.separator == FieldSeparator::Auto ? decideSeparator(sample, asked.decimal) : asked.separator;
    const char separator = separatorChar(decided.separator);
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

DecidedLayout decideSheetLayout(const SheetRows& sheet, const RecordFileLayout& asked) {
    DecidedLayout decided;
    decided.separator = FieldSeparator::Auto;
    decided.decimal = DecimalMark::Auto;
    decided.sheet = sheet.name;
    decideColumnsAndUnits(decided, asked, [&](RecordColumns columns) { return previewSheetRows(sheet, columns); });
    return decided;
}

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

LaidOutRecord readLaidOutBytes(std::string_view bytes, const std::string& path, const RecordFileLayout& asked,
                               std::stop_token stop) {
    if (workbookKind(bytes) != WorkbookKind::None) {
        const Workbook workbook(bytes, path, {}, std::move(stop));
        return readLaidOutSheet(workbook.sheet(asked.sheet), asked);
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

std::string withUnit(const std::string& name, const std::string& unit) {
    return unit.empty() ? name : name + " (" + unit + ")";
}

std::string combinedUnit(const RecordUnits& units, std::string_view joint) {
    if (units.displacement.empty() || units.load.empty())
        return {};
    return units.load + std::string(joint) + units.displacement;
}

std::string stiffnessUnit(const RecordUnits& units) {
    if (units.displacement.empty())
        return {};
    return (units.load.empty() ? "1" : units.load) + "/" + units.displacement;
}

} // namespace quarvex
