#include "data/ods_package.h"

#include "data/sheet_dates.h"
#include "data/xml_reading.h"
#include "data/zip_package.h"
#include "platform/errors.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace quarvex {

namespace {

namespace ss = orcus::spreadsheet;

// No sheet holds more; a repeat count beyond it is the writer's way of saying "to the end".
constexpr long kMostRows = 1048576;
constexpr long kMostColumns = 16384;

long repeatCount(std::string_view text, long most) {
    long count = 1;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (text.empty() || fault != std::errc() || end != text.data() + text.size() || count < 1)
        return 1;
    return std::min(count, most);
}

// What a cell holds, taken from its attributes and paragraphs when the cell ends.
struct CellContent {
    std::string type;      // office:value-type, empty for none
    std::string value;     // office:value
    std::string dateValue; // office:date-value
    std::string booleanValue;
    std::optional<std::string> stringValue;
    std::string text; // the paragraphs
    int paragraphs = 0;
};

class ContentXml {
public:
    explicit ContentXml(ss::iface::import_factory& factory) : factory_(factory) {
        strings_ = factory.get_shared_strings();
        if (strings_ == nullptr)
            throw Exception("The workbook reader keeps no strings");
    }

    // Within a cell only its text counts: a spreadsheet or table there, as a damaged file can hold, must not
    // end the table the cell belongs to while the cell is open.
    void start(std::string_view name, const XmlAttributes& attributes) {
        ++depth_;
        if (cellDepth_ != 0) {
            startInCell(name, attributes);
        } else if (name == "spreadsheet") {
            spreadsheetDepth_ = depth_;
        } else if (name == "table" && depth_ == spreadsheetDepth_ + 1) {
            sheet_ = factory_.append_sheet(sheetCount_++, attributes["name"]);
            if (sheet_ == nullptr)
                throw Exception("The workbook reader takes no sheet \"" + std::string(attributes["name"]) + "\"");
            row_ = 0;
        } else if (sheet_ == nullptr) {
        } else if (name == "table-row") {
            rowRepeat_ = repeatCount(attributes["number-rows-repeated"], kMostRows);
            column_ = 0;
            valueColumns_.clear();
        } else if (name == "table-cell" || name == "covered-table-cell") {
            cellDepth_ = depth_;
            columnRepeat_ = repeatCount(attributes["number-columns-repeated"], kMostColumns);
            cell_ = CellContent{std::string(attributes["value-type"]),
                                std::string(attributes["value"]),
                                std::string(attributes["date-value"]),
                                std::string(attributes["boolean-value"]),
                                std::nullopt,
                                {},
                                0};
            if (const std::string_view text = attributes["string-value"]; !text.empty())
                cell_.stringValue = std::string(text);
        }
    }

    void end(std::string_view name) {
        if (cellDepth_ != 0) {
            if (depth_ == cellDepth_) {
                endCell();
                cellDepth_ = 0;
            } else if (depth_ == paragraphDepth_) {
                paragraphDepth_ = 0;
            }
        } else if (name == "table-row" && sheet_ != nullptr) {
            endRow();
        } else if (name == "table" && depth_ == spreadsheetDepth_ + 1) {
            sheet_ = nullptr;
        }
        --depth_;
    }

    void text(std::string_view characters) {
        if (paragraphDepth_ != 0)
            cell_.text += characters;
    }

private:
    // A paragraph directly in the cell is its text; one of a note on the cell is not.
    void startInCell(std::string_view name, const XmlAttributes& attributes) {
        if (name == "p" && depth_ == cellDepth_ + 1) {
            if (cell_.paragraphs++ > 0)
                cell_.text += '\n';
            paragraphDepth_ = depth_;
        } else if (paragraphDepth_ != 0 && name == "s") {
            cell_.text.append(static_cast<std::size_t>(repeatCount(attributes["c"], 1024)), ' ');
        } else if (paragraphDepth_ != 0 && name == "tab") {
            cell_.text += '\t';
        } else if (paragraphDepth_ != 0 && name == "line-break") {
            cell_.text += '\n';
        }
    }

    void endCell() {
        stringIndex_.reset();
        const long last = std::min(column_ + columnRepeat_, kMostColumns);
        for (long column = column_; column < last && putCell(column); ++column)
            valueColumns_.push_back(column);
        column_ += columnRepeat_;
    }

    // Puts the cell's value into the column; whether it held any.
    bool putCell(long column) {
        const auto row = static_cast<ss::row_t>(row_);
        const auto col = static_cast<ss::col_t>(column);
        const std::string& type = cell_.type;
        if (type == "float" || type == "percentage" || type == "currency") {
            double value = 0;
            const char* const end = cell_.value.data() + cell_.value.size();
            if (!cell_.value.empty() && fast_float::from_chars(cell_.value.data(), end, value).ptr == end) {
                sheet_->set_value(row, col, value);
                return true;
            }
        } else if (type == "date") {
            if (const std::optional<SheetDate> date = dateFromIso(cell_.dateValue)) {
                sheet_->set_date_time(row, col, date->year, date->month, date->day, date->hour, date->minute,
                                      date->second);
                return true;
            }
        } else if (type == "boolean") {
            sheet_->set_bool(row, col, cell_.booleanValue == "true");
            return true;
        }
        const std::string& text = type == "string" && cell_.stringValue ? *cell_.stringValue : cell_.text;
        if (text.empty())
            return false;
        // A text repeated over columns is kept once.
        if (!stringIndex_)
            stringIndex_ = strings_->append(text);
        sheet_->set_string(row, col, *stringIndex_);
        return true;
    }

    void endRow() {
        if (rowRepeat_ > 1)
            for (const long column : valueColumns_)
                sheet_->fill_down_cells(static_cast<ss::row_t>(row_), static_cast<ss::col_t>(column),
                                        static_cast<ss::row_t>(std::min(rowRepeat_, kMostRows - row_) - 1));
        // Rows repeated beyond the sheet's end stay there, so that a cell after them falls outside the sheet
        // rather than back into it once the count no longer fits a row number.
        row_ = std::min(row_ + rowRepeat_, kMostRows);
    }

    ss::iface::import_factory& factory_;
    ss::iface::import_shared_strings* strings_ = nullptr;
    ss::iface::import_sheet* sheet_ = nullptr;
    ss::sheet_t sheetCount_ = 0;
    int depth_ = 0;
    int spreadsheetDepth_ = -1;
    int cellDepth_ = 0;
    int paragraphDepth_ = 0;
    long row_ = 0;
    long rowRepeat_ = 1;
    long column_ = 0;
    long columnRepeat_ = 1;
    std::vector<long> valueColumns_;
    CellContent cell_;
    std::optional<std::size_t> stringIndex_;
};

} // namespace

void readOdsPackage(const ZipPackage& zip, ss::iface::import_factory& factory) {
    const std::optional<std::string> content = zip.member("content.xml");
    if (!content)
        return;
    ContentXml reader(factory);
    readXml(*content, reader);
}

} // namespace quarvex
