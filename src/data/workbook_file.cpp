#include "data/workbook_file.h"

#include "data/file_contents.h"
#include "data/ods_package.h"
#include "data/reader_memory.h"
#include "data/xlsx_package.h"
#include "data/zip_directory.h"
#include "data/zip_package.h"
#include "platform/errors.h"
#include "platform/grouped_number.h"
#include "platform/helper_process.h"
#include "platform/program_folder.h"

#include <orcus/spreadsheet/import_interface.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

namespace quarvex {

namespace {

namespace ss = orcus::spreadsheet;

constexpr std::string_view kCompoundMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
constexpr std::string_view kZipMagic("PK\x03\x04", 4);
// An OpenDocument file stores its mimetype uncompressed as its first member, right after that member's
// 30-byte header and its name.
constexpr std::string_view kOdsMimetype("mimetypeapplication/vnd.oasis.opendocument.spreadsheet");
constexpr std::size_t kZipHeaderSize = 30;
// The stream that describes a workbook's encryption, named in UTF-16 in the compound file's directory.
constexpr std::string_view kEncryptionInfo("E\0n\0c\0r\0y\0p\0t\0i\0o\0n\0I\0n\0f\0o\0", 28);

// The largest sheet the two formats allow.
constexpr ss::row_t kRows = 1048576;
constexpr ss::col_t kColumns = 16384;

enum class Held { Cells, Text };

// A limit of WorkbookLimits passed while reading: thrown out of liborcus, which lets it through.
class LimitPassed : public std::exception {
public:
    explicit LimitPassed(Held held) : held_(held) {}
    Held held() const { return held_; }
    const char* what() const noexcept override { return "a limit of the reader passed"; }

private:
    Held held_;
};

// What the reader holds of the workbook, weighed against its limits as it grows.
class Holdings {
public:
    explicit Holdings(const WorkbookLimits& limits) : limits_(limits) {}

    void addCells(std::size_t count) {
        cells_ += count;
        if (cells_ > limits_.cells)
            throw LimitPassed(Held::Cells);
    }
    void addText(std::size_t bytes) {
        textBytes_ += bytes;
        if (textBytes_ > limits_.textBytes)
            throw LimitPassed(Held::Text);
    }

private:
    const WorkbookLimits& limits_;
    std::size_t cells_ = 0;
    std::size_t textBytes_ = 0;
};

// The strings a workbook shares between its cells, by the index the cells name them with.
class SharedStrings : public ss::iface::import_shared_strings {
public:
    explicit SharedStrings(Holdings& holdings) : holdings_(holdings) {}

    const std::string& at(std::size_t index) const {
        static const std::string none;
        return index < strings_.size() ? strings_[index] : none;
    }

    std::size_t append(std::string_view s) override {
        holdings_.addText(s.size());
        strings_.emplace_back(s);
        return strings_.size() - 1;
    }
    std::size_t add(std::string_view s) override {
        const auto found = std::find(strings_.begin(), strings_.end(), s);
        return found != strings_.end() ? static_cast<std::size_t>(found - strings_.begin()) : append(s);
    }
    // Formatted text keeps its characters; the formatting means nothing here.
    void set_segment_font(std::size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
    void append_segment(std::string_view s) override {
        holdings_.addText(s.size());
        segments_ += s;
    }
    std::size_t commit_segments() override {
        const std::size_t index = append(segments_);
        segments_.clear();
        return index;
    }

private:
    Holdings& holdings_;
    std::vector<std::string> strings_;
    std::string segments_;
};

// A number cell. One that is no finite number (a value beyond the range of a double, written so in the file)
// is kept as text, as a text file's field of that kind is no number either, and the record stops there.
SheetCell numberCell(double value) {
    if (std::isfinite(value))
        return {value, {}};
    return {std::nullopt, std::isnan(value) ? "NaN" : value > 0 ? "INF" : "-INF"};
}

class SheetReader : public ss::iface::import_sheet {
public:
    SheetReader(std::string_view name, const SharedStrings& strings, Holdings& holdings)
        : rows_{std::string(name), {}}, strings_(strings), holdings_(holdings) {}

    const std::string& name() const { return rows_.name; }
    SheetRows take() { return std::move(rows_); }

    void put(ss::row_t row, ss::col_t col, SheetCell cell) {
        if (row < 0 || col < 0 || row >= kRows || col >= kColumns)
            throw FileError("A cell lies outside the sheet");
        auto& rows = rows_.rows;
        const auto r = static_cast<std::size_t>(row);
        const auto c = static_cast<std::size_t>(col);
        if (rows.size() <= r)
            rows.resize(r + 1);
        if (rows[r].size() <= c) {
            holdings_.addCells(c + 1 - rows[r].size());
            rows[r].resize(c + 1);
        }
        // A cell written over gives back the text it held only to the memory, not to the limit: a
        // workbook writes a cell once.
        holdings_.addText(cell.text.size());
        rows[r][c] = std::move(cell);
    }

    void set_auto(ss::row_t row, ss::col_t col, std::string_view s) override { put(row, col, {{}, std::string(s)}); }
    void set_string(ss::row_t row, ss::col_t col, ss::string_id_t index) override {
        put(row, col, {{}, strings_.at(index)});
    }
    void set_value(ss::row_t row, ss::col_t col, double value) override { put(row, col, numberCell(value)); }
    void set_bool(ss::row_t row, ss::col_t col, bool value) override { put(row, col, {{}, value ? "TRUE" : "FALSE"}); }
    // A date is no displacement or load; it is kept as text for the preview.
    void set_date_time(ss::row_t row, ss::col_t col, int year, int month, int day, int hour, int minute,
                       double second) override {
        put(row, col,
            {{},
             std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day) + " " +
                 std::to_string(hour) + ":" + std::to_string(minute) + ":" + std::to_string(second)});
    }
    void set_format(ss::row_t, ss::col_t, std::size_t) override {}
    void set_format(ss::row_t, ss::col_t, ss::row_t, ss::col_t, std::size_t) override {}
    void fill_down_cells(ss::row_t row, ss::col_t col, ss::row_t count) override {
        const auto r = static_cast<std::size_t>(row);
        const auto c = static_cast<std::size_t>(col);
        if (row < 0 || col < 0 || r >= rows_.rows.size() || c >= rows_.rows[r].size())
            return; // nothing to copy
        const SheetCell cell = rows_.rows[r][c];
        for (ss::row_t below = 1; below <= count; ++below)
            put(row + below, col, cell);
    }
    ss::range_size_t get_sheet_size() const override { return {kRows, kColumns}; }

private:
    SheetRows rows_;
    const SharedStrings& strings_;
    Holdings& holdings_;
};

class WorkbookReader : public ss::iface::import_factory {
public:
    explicit WorkbookReader(const WorkbookLimits& limits) : holdings_(limits), strings_(holdings_) {}

    std::vector<SheetRows> takeSheets() {
        std::vector<SheetRows> sheets;
        for (const auto& reader : readers_)
            sheets.push_back(reader->take());
        return sheets;
    }

    ss::iface::import_shared_strings* get_shared_strings() override { return &strings_; }
    ss::iface::import_sheet* append_sheet(ss::sheet_t index, std::string_view name) override {
        if (index < 0 || static_cast<std::size_t>(index) != readers_.size())
            throw FileError("The sheets are out of order");
        readers_.push_back(std::make_unique<SheetReader>(name, strings_, holdings_));
        return readers_.back().get();
    }
    ss::iface::import_sheet* get_sheet(std::string_view name) override {
        const auto found =
            std::find_if(readers_.begin(), readers_.end(), [&](const auto& reader) { return reader->name() == name; });
        return found == readers_.end() ? nullptr : found->get();
    }
    ss::iface::import_sheet* get_sheet(ss::sheet_t index) override {
        return index >= 0 && static_cast<std::size_t>(index) < readers_.size()
                   ? readers_[static_cast<std::size_t>(index)].get()
                   : nullptr;
    }
    void finalize() override {}

private:
    Holdings holdings_;
    SharedStrings strings_;
    std::vector<std::unique_ptr<SheetReader>> readers_;
};

std::string quotedPath(const std::string& path) {
    return "\"" + path + "\"";
}

FileError damaged(const std::string& path, const std::string& reason) {
    return FileError("Cannot read the workbook " + quotedPath(path) + ": it is damaged" +
                     (reason.empty() ? std::string() : " (" + reason + ")"));
}

FileError beyondLimit(const std::string& path, const std::string& limit) {
    return FileError("Cannot read the workbook " + quotedPath(path) + ": " + limit);
}

// "64 MB" for whole megabytes, else "1,000 bytes".
std::string byteCount(std::uint64_t bytes) {
    constexpr std::uint64_t kMegabyte = std::uint64_t{1} << 20;
    return bytes % kMegabyte == 0 && bytes > 0
               ? withThousandsSeparators(static_cast<std::int64_t>(bytes / kMegabyte)) + " MB"
               : withThousandsSeparators(static_cast<std::int64_t>(bytes)) + " bytes";
}

// "120 s" for whole seconds, else "250 ms".
std::string duration(std::chrono::milliseconds time) {
    return time.count() % 1000 == 0 ? std::to_string(time.count() / 1000) + " s" : std::to_string(time.count()) + " ms";
}

// The reader's answer starts with what it came to: the sheets it read, or the limit it passed.
constexpr char kSheetsRead = 'S';
constexpr char kCellsPassed = 'C';
constexpr char kTextPassed = 'T';

// liborcus tells of some faults by writing to the console, where on standard output they would break a
// --json document. What it writes while it reads is kept for the message instead.
class ConsoleCapture {
public:
    ConsoleCapture() : out_(std::cout.rdbuf(captured_.rdbuf())), err_(std::cerr.rdbuf(captured_.rdbuf())) {}
    ~ConsoleCapture() {
        std::cout.rdbuf(out_);
        std::cerr.rdbuf(err_);
    }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::string firstLine() const {
        const std::string text = captured_.str();
        return text.substr(0, text.find('\n'));
    }

private:
    std::ostringstream captured_;
    std::streambuf* out_;
    std::streambuf* err_;
};

void trimEmptyRows(SheetRows& sheet) {
    const auto empty = [](const SheetRow& row) {
        return std::all_of(row.begin(), row.end(),
                           [](const SheetCell& cell) { return !cell.number && cell.text.empty(); });
    };
    while (!sheet.rows.empty() && empty(sheet.rows.back()))
        sheet.rows.pop_back();
}

// What the reader comes to in this process: its answer, to be unpacked by Workbook::takeAnswer.
std::string readerAnswer(std::string_view bytes, const WorkbookLimits& limits) {
    const WorkbookKind kind = workbookKind(bytes);
    const ZipClaims claims = weighZipDirectory(bytes);
    if (claims.fault)
        throw FileError(*claims.fault);
    const ConsoleCapture capture;
    WorkbookReader reader(limits);
    try {
        const ZipPackage zip(bytes, claims.members);
        if (kind == WorkbookKind::Xlsx)
            readXlsxPackage(zip, reader);
        else if (kind == WorkbookKind::Ods)
            readOdsPackage(zip, reader);
        else
            throw FileError("it is no .xlsx or .ods file");
    } catch (const LimitPassed& passed) {
        return std::string(1, passed.held() == Held::Cells ? kCellsPassed : kTextPassed);
    }
    std::vector<SheetRows> sheets = reader.takeSheets();
    if (sheets.empty())
        throw FileError(capture.firstLine().empty() ? "it holds no sheet"
                                                    : "it holds no sheet: " + capture.firstLine());
    std::string answer(1, kSheetsRead);
    answer += packSheets(sheets);
    return answer;
}

// The reader's limits, as the helper program's arguments.
constexpr std::string_view kCellsArgument = "--cells=";
constexpr std::string_view kTextArgument = "--text-bytes=";

bool numberAfter(std::string_view argument, std::string_view name, std::size_t& number) {
    if (!argument.starts_with(name))
        return false;
    argument.remove_prefix(name.size());
    const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), number);
    return error == std::errc() && end == argument.data() + argument.size();
}

} // namespace

WorkbookKind workbookKind(std::string_view bytes) {
    if (bytes.starts_with(kCompoundMagic))
        return WorkbookKind::Compound;
    if (!bytes.starts_with(kZipMagic))
        return WorkbookKind::None;
    if (bytes.size() > kZipHeaderSize && bytes.substr(kZipHeaderSize).starts_with(kOdsMimetype))
        return WorkbookKind::Ods;
    // A member's name is stored uncompressed in its header, whichever member comes first.
    return bytes.find("xl/workbook") != std::string_view::npos ? WorkbookKind::Xlsx : WorkbookKind::None;
}

Workbook::Workbook(std::string_view bytes, const std::string& path, const WorkbookLimits& limits, std::stop_token stop)
    : path_(path) {
    checkBeforeReading(bytes, path, limits);
    // liborcus ends the process on some damaged files (a failed assertion in its parser), and grows as a
    // workbook asks it to: it reads in a helper program of its own, on a leash, and the readers that run at
    // once (one per core under -j) share one budget of memory, each waiting for room in turn. The answer
    // cannot be larger than the memory the reader may take to build it.
    const MemoryBudget::Share memory = workbookReaderMemory().take(limits.memoryBytes, stop);
    const HelperLimits leash{limits.memoryBytes, limits.processorTime, limits.wallTime, limits.memoryBytes};
    const std::vector<std::string> arguments{std::string(kCellsArgument) + std::to_string(limits.cells),
                                             std::string(kTextArgument) + std::to_string(limits.textBytes)};
    const HelperOutcome outcome =
        runHelper(modulePath(kWorkbookReaderProgram), arguments, bytes, leash, std::move(stop));
    switch (outcome.end) {
    case HelperEnd::Returned:
        break;
    case HelperEnd::Stopped:
        throw Cancelled();
    case HelperEnd::OutOfMemory:
        throw beyondLimit(path, "the reader needed more than the " + byteCount(limits.memoryBytes) +
                                    " of memory it may take");
    case HelperEnd::OutOfTime:
        throw beyondLimit(path, "the reader used up the " + std::to_string(limits.processorTime.count()) +
                                    " s of processor time it may take");
    case HelperEnd::TimedOut:
        throw beyondLimit(path, "the reader took longer than " + duration(limits.wallTime) + " and was stopped");
    // liborcus's own exceptions, whatever their kind, and the reader's: the file is not the workbook it
    // claims to be.
    case HelperEnd::Threw:
        throw damaged(path, outcome.failure);
    case HelperEnd::Crashed:
        throw damaged(path, "the reader stopped on it (" + outcome.failure + ")");
    case HelperEnd::Damaged:
        throw damaged(path, "the reader's answer " + outcome.failure);
    }
    takeAnswer(*outcome.output, limits);
}

Workbook Workbook::readInPlace(std::string_view bytes, const std::string& path, const WorkbookLimits& limits) {
    checkBeforeReading(bytes, path, limits);
    std::string answer;
    try {
        answer = readerAnswer(bytes, limits);
    } catch (const std::exception& error) {
        throw damaged(path, error.what());
    }
    Workbook workbook(path);
    workbook.takeAnswer(answer, limits);
    return workbook;
}

void Workbook::checkBeforeReading(std::string_view bytes, const std::string& path, const WorkbookLimits& limits) {
    const WorkbookKind kind = workbookKind(bytes);
    if (kind == WorkbookKind::Compound) {
        if (bytes.find(kEncryptionInfo) != std::string_view::npos)
            throw FileError("Cannot read the workbook " + quotedPath(path) +
                            ": it is protected by a password. Save it without one to import it");
        throw FileError("Cannot read the workbook " + quotedPath(path) +
                        ": it is of the old binary format (.xls). Save it as .xlsx or .ods to import it");
    }
    if (kind == WorkbookKind::None)
        throw FileError("Cannot read " + quotedPath(path) + " as a workbook: it is no .xlsx or .ods file");
    const ZipClaims claims = weighZipDirectory(bytes);
    if (claims.fault)
        throw damaged(path, *claims.fault);
    if (claims.unpackedBytes > limits.unpackedBytes)
        throw beyondLimit(path, "its members unpack to " + byteCount(claims.unpackedBytes) + ", more than the " +
                                    byteCount(limits.unpackedBytes) + " the reader unpacks");
}

void Workbook::takeAnswer(std::string_view answer, const WorkbookLimits& limits) {
    if (answer == std::string_view(&kCellsPassed, 1))
        throw beyondLimit(path_, "it holds more than " +
                                     withThousandsSeparators(static_cast<std::int64_t>(limits.cells)) +
                                     " cells, counting every row up to its last cell; the reader keeps no more");
    if (answer == std::string_view(&kTextPassed, 1))
        throw beyondLimit(path_, "its cells hold more than " + byteCount(limits.textBytes) +
                                     " of text; the reader keeps no more");
    if (!answer.starts_with(kSheetsRead))
        throw damaged(path_, "the reader's answer came back garbled");
    // The answer comes from another process, which the workbook may have led astray: every length in it is
    // checked before it is believed.
    try {
        sheets_ = unpackSheets(answer.substr(1));
    } catch (const Exception& error) {
        throw damaged(path_, error.what());
    }
    for (SheetRows& sheet : sheets_)
        trimEmptyRows(sheet);
}

std::string readWorkbookAsHelper(std::string_view bytes, const std::vector<std::string>& arguments) {
    WorkbookLimits limits;
    if (arguments.size() != 2 || !numberAfter(arguments[0], kCellsArgument, limits.cells) ||
        !numberAfter(arguments[1], kTextArgument, limits.textBytes))
        throw Exception("the reader was started with arguments it does not know");
    return readerAnswer(bytes, limits);
}

std::size_t Workbook::sheetIndex(const std::string& asked) const {
    if (asked.empty())
        return 0;
    const auto named =
        std::find_if(sheets_.begin(), sheets_.end(), [&](const SheetRows& sheet) { return sheet.name == asked; });
    if (named != sheets_.end())
        return static_cast<std::size_t>(named - sheets_.begin());
    if (asked.size() <= 9 && asked.find_first_not_of("0123456789") == std::string::npos) {
        const std::size_t number = std::stoul(asked);
        if (number >= 1 && number <= sheets_.size())
            return number - 1;
    }
    std::string names;
    for (const SheetRows& sheet : sheets_)
        names += (names.empty() ? "\"" : ", \"") + sheet.name + "\"";
    throw Exception("The workbook " + quotedPath(path_) + " has no sheet \"" + asked + "\": its sheets are " + names +
                    ", numbered from 1");
}

const SheetRows& Workbook::sheet(const std::string& asked) const {
    const SheetRows& sheet = sheets_[sheetIndex(asked)];
    if (sheet.rows.empty())
        throw Exception("The sheet \"" + sheet.name + "\" of the workbook " + quotedPath(path_) + " is empty");
    return sheet;
}

Workbook readWorkbookFile(const std::string& path) {
    const FileContents file(path);
    return Workbook(file.bytes(), path);
}

} // namespace quarvex
