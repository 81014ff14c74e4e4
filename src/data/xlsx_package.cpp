/*
 * Turns the XML parts of an .xlsx package into calls on a liborcus import factory. readXlsxPackage
 * follows relationships from the package root to the workbook part, and from there to the shared
 * strings, the styles and the sheets. The parts go through readXml into small readers with start,
 * end and text, which keep their place in the XML in flags between those calls. The order counts:
 * the shared strings enter the pool before a sheet adds texts of its own, and the date formats and
 * the workbook's date base must be known before the first cell is delivered.
 */
#include "data/xlsx_package.h"

#include "data/package_part_names.h"
#include "data/sheet_dates.h"
#include "data/xml_reading.h"
#include "data/zip_package.h"
#include "platform/errors.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quarvex {

namespace {

namespace ss = orcus::spreadsheet;

struct Relationship {
    std::string type;
    std::string part; // resolved; empty for a target outside the package or beyond its root
};

// The relationships of one part, by their Id.
class RelationshipsXml {
public:
    explicit RelationshipsXml(std::string_view source) : source_(source) {}

    void start(std::string_view name, const XmlAttributes& attributes) {
        if (name != "Relationship")
            return;
        Relationship relationship{std::string(attributes["Type"]), {}};
        // An external target keeps its entry with an empty part, as does one that does not
        // resolve, so callers test for an empty part as well as for a missing Id.
        if (attributes["TargetMode"] != "External")
            relationship.part = resolvePartTarget(source_, attributes["Target"]).value_or("");
        // An Id given twice keeps its last relationship.
        byId_.insert_or_assign(std::string(attributes["Id"]), std::move(relationship));
    }
    void end(std::string_view) {}
    void text(std::string_view) {}

    const std::map<std::string, Relationship>& byId() const { return byId_; }

private:
    // A view, not a copy: the source name must outlive the reading.
    std::string_view source_;
    std::map<std::string, Relationship> byId_;
};

// The workbook part's list of sheets, and which day its date numbers count from.
class WorkbookXml {
public:
    struct Sheet {
        std::string name;
        std::string relationshipId;
    };

    void start(std::string_view name, const XmlAttributes& attributes) {
        if (name == "workbookPr") {
            const std::string_view date1904 = attributes["date1904"];
            date1904_ = date1904 == "1" || date1904 == "true";
        } else if (name == "sheet") {
            // Attributes go by local name, so "id" finds the prefixed r:id that points into the
            // workbook's relationships, and not the separate sheetId.
            sheets_.push_back({std::string(attributes["name"]), std::string(attributes["id"])});
        }
    }
    void end(std::string_view) {}
    void text(std::string_view) {}

    const std::vector<Sheet>& sheets() const { return sheets_; }
    bool date1904() const { return date1904_; }

private:
    std::vector<Sheet> sheets_;
    bool date1904_ = false;
};

// The text of a string item (<si>, or a cell's <is>): its runs joined, without the phonetic guides that
// East Asian text carries beside it.
class StringItemText {
public:
    void start(std::string_view name) {
        // Counts depth rather than setting a flag; a <t> met while the count is above zero never
        // switches inText_ on, which is how the guides drop out.
        if (name == "rPh")
            ++phonetic_;
        else if (name == "t" && phonetic_ == 0)
            inText_ = true;
    }
    void end(std::string_view name) {
        if (name == "rPh")
            --phonetic_;
        else if (name == "t")
            inText_ = false;
    }
    void text(std::string_view characters) {
        if (inText_)
            text_ += characters;
    }
    // Hands over the joined text and resets the whole state, so one object serves item after item.
    // The clear() is needed because a moved-from string has no promised content.
    std::string take() {
        std::string taken = std::move(text_);
        text_.clear();
        phonetic_ = 0;
        inText_ = false;
        return taken;
    }

private:
    std::string text_;
    int phonetic_ = 0;
    bool inText_ = false;
};

// Feeds the pool one string per <si>, in file order. Cells name a shared string by its position,
// so an empty item is appended too: skipping it would shift every later index by one.
class SharedStringsXml {
public:
    explicit SharedStringsXml(ss::iface::import_shared_strings& strings) : strings_(strings) {}

    void start(std::string_view name, const XmlAttributes&) {
        if (name == "si")
            inItem_ = true;
        else if (inItem_)
            item_.start(name);
    }
    void end(std::string_view name) {
        if (name == "si") {
            inItem_ = false;
            strings_.append(item_.take());
        } else if (inItem_) {
            item_.end(name);
        }
    }
    // Needs no test of inItem_: outside an item no <t> reaches item_, so the white space between
    // items is dropped there.
    void text(std::string_view characters) { item_.text(characters); }

private:
    ss::iface::import_shared_strings& strings_;
    StringItemText item_;
    bool inItem_ = false;
};

// Which cell formats (by their index, as cells name them) show numbers as dates or times.
class StylesXml {
public:
    void start(std::string_view name, const XmlAttributes& attributes) {
        if (name == "numFmt") {
            codes_.insert_or_assign(number(attributes["numFmtId"]), std::string(attributes["formatCode"]));
        } else if (name == "cellXfs") {
            // Other lists in the styles part hold <xf> elements too, such as cellStyleXfs.
            // Counting those would shift the indexes, since a cell's style number is a position in
            // cellXfs alone.
            inCellFormats_ = true;
        } else if (name == "xf" && inCellFormats_) {
            const std::size_t id = number(attributes["numFmtId"]);
            // Looks the code up at once, so the numFmt elements have to come before cellXfs. An id
            // without a code of its own is judged by the id alone, with an empty code.
            const auto code = codes_.find(id);
            dates_.push_back(isDateFormat(id, code == codes_.end() ? std::string_view() : code->second));
        }
    }
    void end(std::string_view name) {
        if (name == "cellXfs")
            inCellFormats_ = false;
    }
    void text(std::string_view) {}

    std::vector<bool> takeDates() { return std::move(dates_); }

private:
    // Gives 0 for text that is missing or does not start with a number, as from_chars then leaves
    // the value untouched.
    static std::size_t number(std::string_view text) {
        std::size_t value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    }

    std::map<std::size_t, std::string> codes_;
    std::vector<bool> dates_;
    bool inCellFormats_ = false;
};

// No sheet holds more rows. A row number beyond it stays just past the sheet, so that its cell lies outside
// the sheet rather than back inside it once the number no longer fits a row.
constexpr long kMostRows = 1048576;

// Turns a row number from 1 into an index from 0: 7 gives 6, 1048576 gives 1048575, the last row,
// and 5000000 gives 1048576, one past it. Clamping comes before the cast, which could otherwise
// wrap a large number.
ss::row_t rowIndex(long number) {
    return static_cast<ss::row_t>(std::min(number, kMostRows + 1) - 1);
}

// A cell's place from its reference ("B7"): column and row from 0.
struct CellPlace {
    ss::row_t row;
    ss::col_t column;
};

// Letters count in base 26 with A as 1: "B7" gives column 1, row 6, and "AA10" gives 1 * 26 + 1 =
// 27, so column 26, row 9. At most three letters are taken, which keeps the column small; in
// "ABCD1" the D is then left for the row number and the reference is refused.
std::optional<CellPlace> cellPlace(std::string_view reference) {
    long column = 0;
    std::size_t at = 0;
    for (; at < reference.size() && reference[at] >= 'A' && reference[at] <= 'Z' && at < 3; ++at)
        column = column * 26 + (reference[at] - 'A' + 1);
    long row = 0;
    const auto [end, fault] = std::from_chars(reference.data() + at, reference.data() + reference.size(), row);
    // The number must run to the end of the reference, and from_chars accepts a minus sign, so
    // "B0" and "B-2" are caught by the test for a row below 1.
    if (at == 0 || fault != std::errc() || end != reference.data() + reference.size() || row < 1)
        return std::nullopt;
    return CellPlace{rowIndex(row), static_cast<ss::col_t>(column - 1)};
}

FileError noCell(std::string_view reference) {
    return FileError("\"" + std::string(reference) + "\" is no cell");
}

// Follows one sheet's XML and delivers each cell at its closing tag, once its type, style and
// value are all known. It keeps references to the sheet, the string pool and the date formats,
// which must outlive it.
class SheetXml {
public:
    SheetXml(ss::iface::import_sheet& sheet, ss::iface::import_shared_strings& strings,
             const std::vector<bool>& dateFormats, bool date1904)
        : sheet_(sheet), strings_(strings), dateFormats_(dateFormats), date1904_(date1904) {}

    void start(std::string_view name, const XmlAttributes& attributes) {
        // Elements outside sheetData are ignored. Inside it, a formula's <f> sets no flag, so its
        // text is dropped and only the cached <v> counts.
        if (name == "sheetData") {
            inData_ = true;
        } else if (!inData_) {
        } else if (name == "row") {
            startRow(attributes["r"]);
        } else if (name == "c") {
            startCell(attributes);
        } else if (name == "v") {
            inValue_ = true;
            hasValue_ = true;
        } else if (name == "is") {
            inInline_ = true;
            hasValue_ = true;
        } else if (inInline_) {
            inline_.start(name);
        }
    }

    void end(std::string_view name) {
        if (name == "sheetData")
            inData_ = false;
        else if (name == "v")
            inValue_ = false;
        else if (name == "is")
            inInline_ = false;
        else if (name == "c")
            endCell();
        else if (inInline_)
            inline_.end(name);
    }

    void text(std::string_view characters) {
        // Appends, so a value that arrives in several pieces is joined before endCell looks at it.
        if (inValue_)
            value_ += characters;
        else if (inInline_)
            inline_.text(characters);
    }

private:
    void startRow(std::string_view number) {
        if (number.empty()) {
            // A row without a number follows the one before it; starting from -1, the first such
            // row is row 0.
            ++row_;
        } else {
            long row = 0;
            const auto [end, fault] = std::from_chars(number.data(), number.data() + number.size(), row);
            if (fault != std::errc() || end != number.data() + number.size() || row < 1)
                throw FileError("\"" + std::string(number) + "\" is no row");
            row_ = rowIndex(row);
        }
        // One before the first column, so that a first cell without a reference lands in column 0.
        column_ = -1;
    }

    void startCell(const XmlAttributes& attributes) {
        const std::string_view reference = attributes["r"];
        if (reference.empty()) {
            ++column_;
        } else {
            const std::optional<CellPlace> place = cellPlace(reference);
            if (!place)
                throw noCell(reference);
            // The cell's own reference wins over the row element's number, and later cells without
            // one count on from it: after "D2" (column 3) the next goes to column 4.
            row_ = place->row;
            column_ = place->column;
        }
        // Copied because the attribute strings are reused for later elements, such as the cell's
        // <v>, while the type is needed only in endCell.
        type_.assign(attributes["t"]);
        // A cell without a style uses format 0, the first; an index past the list counts as no
        // date.
        std::size_t style = 0;
        const std::string_view s = attributes["s"];
        std::from_chars(s.data(), s.data() + s.size(), style);
        dateStyle_ = style < dateFormats_.size() && dateFormats_[style];
        value_.clear();
        // Called only for its reset, so that nothing of an earlier cell's inline text leaks into
        // this one.
        inline_.take();
        hasValue_ = false;
    }

    void endCell() {
        if (!hasValue_)
            return; // a cell with a style alone
        if (type_ == "inlineStr") {
            putText(inline_.take());
        } else if (type_ == "s") {
            std::size_t index = 0;
            const auto [end, fault] = std::from_chars(value_.data(), value_.data() + value_.size(), index);
            // A value that is not wholly an index is kept as the text it is, rather than lost.
            if (fault != std::errc() || end != value_.data() + value_.size())
                putText(value_);
            else
                sheet_.set_string(row_, column_, index);
        } else if (type_ == "b") {
            sheet_.set_bool(row_, column_, value_ != "0" && value_ != "false");
        } else if (type_ == "str" || type_ == "e" || type_ == "d") {
            // A formula's text, an error ("#DIV/0!") and a date written as text are all no number.
            putText(value_);
        } else {
            putNumber();
        }
    }

    void putNumber() {
        double value = 0;
        const char* const end = value_.data() + value_.size();
        const auto parsed = fast_float::from_chars(value_.data(), end, value);
        // The empty test is needed: for empty input the parser stops at its start, which is also
        // the end, and the cell would pass for a 0. Text with something after the number, such as
        // "12abc", stays text as a whole.
        if (value_.empty() || parsed.ptr != end) {
            putText(value_);
            return;
        }
        if (dateStyle_) {
            // A number that gives no date falls through and is delivered as a plain value.
            if (const std::optional<SheetDate> date = dateFromSerial(value, date1904_)) {
                sheet_.set_date_time(row_, column_, date->year, date->month, date->day, date->hour, date->minute,
                                     date->second);
                return;
            }
        }
        sheet_.set_value(row_, column_, value);
    }

    // Adds the text to the pool that also holds the shared strings and gives the cell the index it
    // got.
    void putText(const std::string& text) { sheet_.set_string(row_, column_, strings_.append(text)); }

    ss::iface::import_sheet& sheet_;
    ss::iface::import_shared_strings& strings_;
    const std::vector<bool>& dateFormats_;
    const bool date1904_;
    bool inData_ = false;
    ss::row_t row_ = -1;
    ss::col_t column_ = -1;
    std::string type_;
    bool dateStyle_ = false;
    std::string value_;
    bool inValue_ = false;
    bool inInline_ = false;
    bool hasValue_ = false;
    StringItemText inline_;
};

bool endsWith(std::string_view text, std::string_view end) {
    // The size test comes first because the subtraction would wrap round for a shorter text.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

class Package {
public:
    explicit Package(const ZipPackage& zip) : zip_(zip) {}

    std::optional<std::string> part(const std::string& name) const { return zip_.member(name); }

    std::string requiredPart(const std::string& name) const {
        std::optional<std::string> bytes = part(name);
        if (!bytes)
            throw FileError("its part \"" + name + "\" is missing");
        return std::move(*bytes);
    }

    // An empty source stands for the package itself. A part without a relationships part gives an
    // empty map, not an error.
    std::map<std::string, Relationship> relationships(const std::string& source) const {
        RelationshipsXml reader(source);
        if (const std::optional<std::string> xml = part(relationshipsPart(source)))
            readXml(*xml, reader);
        return reader.byId();
    }

private:
    const ZipPackage& zip_;
};

// The part of the first relationship of that kind (the type's last word: a transitional and a strict
// workbook name the same kinds under different addresses).
std::string partOfKind(const std::map<std::string, Relationship>& relationships, std::string_view kind) {
    // The map is ordered by Id as text, so "first" means "rId10" before "rId2", not the order in
    // the file. The slash that callers put before the kind makes it match a whole last word.
    for (const auto& [id, relationship] : relationships)
        if (endsWith(relationship.type, kind) && !relationship.part.empty())
            return relationship.part;
    return {};
}

} // namespace

void readXlsxPackage(const ZipPackage& zip, ss::iface::import_factory& factory) {
    const Package package(zip);
    const std::string workbookPart = partOfKind(package.relationships(""), "/officeDocument");
    if (workbookPart.empty())
        throw FileError("it names no workbook part");
    const std::map<std::string, Relationship> workbookRelationships = package.relationships(workbookPart);

    ss::iface::import_shared_strings* const strings = factory.get_shared_strings();
    if (strings == nullptr)
        throw Exception("The workbook reader keeps no strings");
    // Has to run before any sheet: putText appends to the same pool, and a text added earlier
    // would take an index that belongs to a shared string. A workbook without this part is still
    // read.
    if (const std::string part = partOfKind(workbookRelationships, "/sharedStrings"); !part.empty()) {
        if (const std::optional<std::string> xml = package.part(part)) {
            SharedStringsXml reader(*strings);
            readXml(*xml, reader);
        }
    }
    // Stays empty when there is no styles part, and date cells then come out as plain numbers.
    std::vector<bool> dateFormats;
    if (const std::string part = partOfKind(workbookRelationships, "/styles"); !part.empty()) {
        if (const std::optional<std::string> xml = package.part(part)) {
            StylesXml reader;
            readXml(*xml, reader);
            dateFormats = reader.takeDates();
        }
    }

    WorkbookXml workbook;
    // Read to its end before the first sheet, so that the date base is settled whatever the order
    // of its elements.
    readXml(package.requiredPart(workbookPart), workbook);
    ss::sheet_t index = 0;
    for (const WorkbookXml::Sheet& listed : workbook.sheets()) {
        ss::iface::import_sheet* const sheet = factory.append_sheet(index++, listed.name);
        if (sheet == nullptr)
            throw Exception("The workbook reader takes no sheet \"" + listed.name + "\"");
        // The sheet list gives names and order, the relationships give the parts. Unlike strings
        // and styles, a sheet whose part cannot be found ends the reading.
        const auto relationship = workbookRelationships.find(listed.relationshipId);
        if (relationship == workbookRelationships.end() || relationship->second.part.empty())
            throw FileError("its sheet \"" + listed.name + "\" names no part");
        SheetXml reader(*sheet, *strings, dateFormats, workbook.date1904());
        readXml(package.requiredPart(relationship->second.part), reader);
    }
}

} // namespace quarvex
