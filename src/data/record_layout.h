#pragma once

#include "data/test_record.h"
#include "platform/number_text.h"

#include <cstddef>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

// How a lab wrote its record: the field separator, the decimal mark, the header lines, the columns and
// their units, decided once from the file's first lines. The dialog's preview and the command line ask
// here, so that both read a file alike.
namespace quarvex {

enum class FieldSeparator { Auto, Comma, Semicolon, Tab, Blank };
enum class DecimalMark { Auto, Point, Comma };

struct RecordUnits {
    std::string displacement;
    std::string load;
    bool empty() const { return displacement.empty() && load.empty(); }
    friend bool operator==(const RecordUnits&, const RecordUnits&) = default;
};

// What the user asked for; Auto and nothing leave it to the file.
struct RecordFileLayout {
    std::optional<RecordColumns> columns;   // nothing: as the header names them, else 1,2
    std::optional<std::size_t> headerLines; // nothing: the leading lines that are not data lines
    FieldSeparator separator = FieldSeparator::Auto;
    DecimalMark decimal = DecimalMark::Auto;
    std::optional<RecordUnits> units; // nothing: as the header names them
    // A workbook's sheet by name or by number from 1 (see Workbook::sheetIndex); empty: the first sheet.
    std::string sheet;
};

// The layout as read: nothing left to the file.
struct DecidedLayout {
    RecordLayout layout;
    NumberFormat format;
    FieldSeparator separator = FieldSeparator::Comma;
    DecimalMark decimal = DecimalMark::Point;
    RecordUnits units;
    std::string sheet; // the name of the workbook's sheet read; empty for a text file
    // What the header lines call the two columns: the first name each is given, empty without one.
    std::string displacementName;
    std::string loadName;
    // The columns were left to the header, and it names neither: fields 1 and 2 are read.
    bool columnsUnnamed = false;
    // The sheets before the one read that hold no data, when the sheet was left to the workbook.
    std::vector<std::string> sheetsWithoutData;
};

// What a header names when it names its columns elsewhere: the columns that --columns auto finds (units
// first, then names) put the displacement in a field other than 1 or the load in a field other than 2.
struct NamedColumns {
    RecordColumns columns;
    std::string displacementName; // as the header line writes them; empty without a name
    std::string loadName;
    friend bool operator==(const NamedColumns&, const NamedColumns&) = default;
};
// From a layout decided with the columns left to the header; none when it names neither or names fields
// 1 and 2.
std::optional<NamedColumns> columnsNamedElsewhere(const DecidedLayout& decided);
// From a text file's text with nothing asked; none as well when its layout cannot be decided without
// being told (see decideRecordLayout).
std::optional<NamedColumns> columnsNamedElsewhere(std::string_view text);

// Whether two files are laid out alike, so that the choices made for one read the other: separator,
// decimal mark, header lines, columns, their names and units, and the sheet.
bool sameLayout(const DecidedLayout& one, const DecidedLayout& other);

// Decides what was left to the file from its first lines alone: a line that looks like data (it starts
// with a number) with a semicolon makes the record semicolon-separated, else one with a tab
// tab-separated, else one with a comma comma-separated, else blank-separated. A comma within the fields
// of a record separated otherwise is a decimal comma. A comma-separated record without a decimal point
// whose lines hold more than two fields ("1,5,10,25") could be either, and lines that disagree cannot
// be read as one: both throw Exception naming --separator and --decimal. So does a comma asked to
// separate fields and mark decimals at once.
DecidedLayout decideRecordLayout(std::string_view text, const RecordFileLayout& asked);

// The same for a workbook's sheet, whose cells leave no separator or decimal mark to decide: both stay
// Auto.
DecidedLayout decideSheetLayout(const SheetRows& sheet, const RecordFileLayout& asked);

// A record read as decided.
struct LaidOutRecord {
    DecidedLayout layout;
    TestRecord record;
};

class Workbook;

// The sheet a workbook is read at when the sheet is left to it: the first whose record, laid out as asked,
// holds a point. Throws Exception naming the workbook (as `path`) and its sheets when none does.
std::size_t firstSheetWithData(const Workbook& workbook, const std::string& path, const RecordFileLayout& asked);

LaidOutRecord readLaidOutText(std::string_view text, const RecordFileLayout& asked);
LaidOutRecord readLaidOutSheet(const SheetRows& sheet, const RecordFileLayout& asked);
// A workbook (told by its content, see workbookKind) read at the sheet asked for, or without one at the
// first sheet that holds data (see firstSheetWithData); any other file decoded as the standard import
// decodes. Throws FileError when the file cannot be opened or read or is a
// workbook that cannot be read, Exception for a sheet that does not exist or is empty and for a sheet
// asked of a text file.
LaidOutRecord readLaidOutFile(const std::string& path, const RecordFileLayout& asked);
// The layout a file's own lines or rows decide with nothing asked; none when it cannot be read or leaves
// the layout open.
std::optional<DecidedLayout> decidedLayoutOf(const std::string& path);
// The same for the file's bytes already read; the path names it in messages. Throws Cancelled when `stop`
// is asked for while a workbook is read.
LaidOutRecord readLaidOutBytes(std::string_view bytes, const std::string& path, const RecordFileLayout& asked,
                               std::stop_token stop = {});

// The columns as the header lines of a preview read for columns 1,2 tell them. Units first: the first
// column whose unit (in brackets after its name, or in a units row) is a length holds the displacement,
// the first other whose unit is a force the load. Then names (namesDisplacement, namesLoad), the first
// column of each, never the displacement's for the load. A column not found either way takes the first
// of fields 1 and 2 that the other does not hold; neither found, fields 1 and 2 are read and `named` is
// false.
struct HeaderColumns {
    RecordColumns columns;
    bool named = false;
};
HeaderColumns columnsFromHeaderLines(const RecordPreview& preview);

// The header line of a preview: the last of its header lines that is not a units row (a line of short
// words, one at least a length or a force, such as "s,mm,kN"). Column names come from it alone, never from
// a metadata line above it; none when every header line is a units row or there is none.
std::optional<std::size_t> headerNameLine(const RecordPreview& preview);
// The name the header line gives a column; empty without one.
std::string headerName(const RecordPreview& preview, int column);

// What the record's message says when the columns were left to a header that names neither.
inline constexpr std::string_view kUnnamedColumnsNote =
    "Note: the header names no displacement or load column; columns 1,2 are read (choose them with --columns)";

// The units the header names for the two columns: "Displacement (mm)" or "Force [kN]", else a row of
// short texts right below the line that names the columns ("mm,kN").
RecordUnits unitsFromHeader(const RecordPreview& preview, RecordColumns columns);

// The names the command line and the JSON use: "auto", "comma", "semicolon", "tab", "blank"; "auto",
// "point", "comma".
const char* separatorName(FieldSeparator separator);
const char* decimalName(DecimalMark decimal);

// "Displacement (mm)" with a unit, "Displacement" without one.
std::string withUnit(const std::string& name, const std::string& unit);

// A unit made of the load's and the displacement's, "kN·mm" or "kN/mm" with the joint given; nothing unless
// both are known, as half of it would mislead.
std::string combinedUnit(const RecordUnits& units, std::string_view joint);

// The unit of a stiffness, load per displacement: "kN/mm", or "1/mm" without a load unit; nothing without a
// displacement unit, as the stiffness's unit is then unknown.
std::string stiffnessUnit(const RecordUnits& units);

} // namespace quarvex
