#pragma once

#include "data/sheet_rows.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Workbooks (.xlsx, .ods) as a source of test records, read through liborcus.
namespace quarvex {

enum class WorkbookKind {
    None,     // anything else, such as text
    Xlsx,     // a zip holding an Office Open XML workbook
    Ods,      // a zip holding an OpenDocument spreadsheet
    Compound, // an OLE compound file: a workbook with a password to open, or one of the old binary format
};

// What the bytes hold, told by their content alone, whatever the file's name says.
WorkbookKind workbookKind(std::string_view bytes);

// What the reader may take of a workbook. A workbook made to grow (one long text repeated in every column,
// a cell in the last column of every row, a member that claims gigabytes) is refused at the first limit
// it passes, with a message naming it, long before the machine runs out of memory.
struct WorkbookLimits {
    // Cells held: every row as wide as its last cell, the empty ones before it included.
    std::size_t cells = 10'000'000;
    // Bytes of text held, in the cells and in the strings the cells share.
    std::size_t textBytes = std::size_t{64} << 20;
    // Bytes the zip's members claim to unpack to, all together.
    std::uint64_t unpackedBytes = std::uint64_t{1} << 30;
    // Memory the reader may take beyond what the program holds when it starts it; taken from the budget
    // all readers share (see workbookReaderMemory) before it starts.
    std::uint64_t memoryBytes = std::uint64_t{1} << 30;
    std::chrono::seconds processorTime{60};
    std::chrono::milliseconds wallTime{std::chrono::seconds(120)};
};

// Every sheet of a workbook, read at once, so that choosing another sheet reads nothing again.
class Workbook {
public:
    // Throws FileError naming the path when the bytes are no workbook liborcus reads: damaged, protected
    // by a password, or of the old binary format; or when reading them passes one of the limits, which the
    // message names. Throws Cancelled when `stop` is asked for before the reading ends, while it waits for
    // its share of the readers' memory included.
    Workbook(std::string_view bytes, const std::string& path, const WorkbookLimits& limits = {},
             std::stop_token stop = {});

    // The same read in this process, with the limits of cells, text and unpacked bytes only: for a fuzzer,
    // which wants to see a fault where it happens. A failed assertion of liborcus ends the process.
    static Workbook readInPlace(std::string_view bytes, const std::string& path, const WorkbookLimits& limits = {});

    const std::vector<SheetRows>& sheets() const { return sheets_; }

    // The index of the sheet asked for: the first for an empty text; else the sheet of that name; else,
    // for a text of digits only, the sheet of that number counted from 1. A sheet's name thus wins over
    // a number: in a workbook whose third sheet is named "1", "1" is the third sheet. Throws Exception
    // naming the sheets when there is no such sheet.
    std::size_t sheetIndex(const std::string& asked) const;

    // The sheet asked for (see sheetIndex); throws Exception when it holds no cell.
    const SheetRows& sheet(const std::string& asked) const;

private:
    explicit Workbook(std::string path) : path_(std::move(path)) {}
    static void checkBeforeReading(std::string_view bytes, const std::string& path, const WorkbookLimits& limits);
    void takeAnswer(std::string_view answer, const WorkbookLimits& limits);

    std::string path_;
    std::vector<SheetRows> sheets_;
};

// The program that reads a workbook for Workbook, found beside the program or among its modules.
inline constexpr const char* kWorkbookReaderProgram = "quarvex-workbook-reader";

// That program's work: reads the workbook `bytes` in its own process, within the cells and text limits the
// arguments Workbook gave it name, and gives its answer for Workbook to unpack. Throws on a workbook it
// cannot read.
std::string readWorkbookAsHelper(std::string_view bytes, const std::vector<std::string>& arguments);

// Throws FileError when the file cannot be read or is no workbook liborcus reads.
Workbook readWorkbookFile(const std::string& path);

} // namespace quarvex
