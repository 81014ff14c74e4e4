#include "data/workbook_file.h"
#include "data/zip_directory.h"
#include "platform/errors.h"
#include "support/workbook_maker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stop_token>
#include <string>
#include <vector>

namespace quarvex {
namespace {

using testing_support::odsMembers;
using testing_support::xlsxMembers;
using testing_support::zipOf;

// The message the workbook's reading ends with; empty when it reads.
std::string refusal(const std::string& bytes, const WorkbookLimits& limits = {}) {
    try {
        const Workbook workbook(bytes, "made.xlsx", limits);
    } catch (const Exception& error) {
        return error.message();
    }
    return {};
}

// One long text repeated across every column of a row: a file of a few kilobytes unpacks to gigabytes.
std::string odsOfOneTextInEveryColumn() {
    return zipOf(odsMembers("<table:table-row><table:table-cell table:number-columns-repeated=\"16384\" "
                            "office:value-type=\"string\"><text:p>" +
                            std::string(65536, 'x') + "</text:p></table:table-cell></table:table-row>"));
}

// One long shared string that many cells name.
std::string xlsxOfOneSharedStringInManyCells() {
    std::string rows;
    for (int r = 1; r <= 20000; ++r)
        rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) + "\" t=\"s\"><v>0</v></c></row>";
    return zipOf(xlsxMembers(rows, {std::string(1 << 20, 'y')}));
}

// A number in the last column of every row: every row is as wide as the sheet.
std::string xlsxOfTheLastColumnInEveryRow(int rowCount) {
    std::string rows;
    for (int r = 1; r <= rowCount; ++r)
        rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"XFD" + std::to_string(r) + "\"><v>1</v></c></row>";
    return zipOf(xlsxMembers(rows, {}));
}

// A member claiming as many bytes as deflate could give for its packed size, and that many together
// beyond what the reader unpacks.
std::string xlsxWithAMemberClaimingTheMostItMay() {
    std::vector<testing_support::ZipMember> members = xlsxMembers("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>", {});
    const std::size_t packed = (std::size_t{1} << 20) + 1;
    members.emplace_back("xl/media/image1.bin", std::string(packed, 'z'));
    return zipOf(members, {{members.size() - 1, static_cast<std::uint32_t>(packed * 1032)}});
}

struct LimitCase {
    const char* name;
    std::string (*bytes)();
    WorkbookLimits limits;
    const char* message;
};

// The workbooks made to grow: each stops at the first limit it passes, with the limit named, long before
// the memory runs out.
TEST(WorkbookLimits, EachWorkbookMadeToGrowStopsAtItsLimit) {
    WorkbookLimits fewerCells; // the default would let the reader hold half a gigabyte before it stops
    fewerCells.cells = 100'000;
    const LimitCase cases[] = {
        {"one 64 kB text in 16,384 columns (.ods)",
         odsOfOneTextInEveryColumn,
         {},
         "Cannot read the workbook \"made.xlsx\": its cells hold more than 64 MB of text; the reader keeps no more"},
        {"one 1 MB shared string in 20,000 cells",
         xlsxOfOneSharedStringInManyCells,
         {},
         "Cannot read the workbook \"made.xlsx\": its cells hold more than 64 MB of text; the reader keeps no more"},
        {"a cell in column XFD of 2,000 rows", [] { return xlsxOfTheLastColumnInEveryRow(2000); }, fewerCells,
         "Cannot read the workbook \"made.xlsx\": it holds more than 100,000 cells, counting every row up to its "
         "last cell; the reader keeps no more"},
        {"a member claiming 1,032 times its packed size",
         xlsxWithAMemberClaimingTheMostItMay,
         {},
         "Cannot read the workbook \"made.xlsx\": its members unpack to 1,082,133,516 bytes, more than the 1,024 MB "
         "the reader unpacks"},
    };
    for (const LimitCase& c : cases)
        EXPECT_EQ(refusal(c.bytes(), c.limits), c.message) << c.name;
}

// Within the limits the same kinds of workbook read as ever: the limits count what is held, not how.
TEST(WorkbookLimits, AWorkbookWithinThemReads) {
    WorkbookLimits limits;
    limits.cells = 16384 * 6;
    EXPECT_EQ(refusal(xlsxOfTheLastColumnInEveryRow(6), limits), "");
    const Workbook workbook(xlsxOfTheLastColumnInEveryRow(6), "made.xlsx", limits);
    ASSERT_EQ(workbook.sheets().size(), 1u);
    ASSERT_EQ(workbook.sheets()[0].rows.size(), 6u);
    EXPECT_EQ(workbook.sheets()[0].rows[5].size(), 16384u);
    EXPECT_EQ(workbook.sheets()[0].rows[5].back().number, 1.0);
}

TEST(WorkbookLimits, TheMemoryTheReaderTakesIsBounded) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a sanitizer's shadow memory leaves the address space unbounded";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "a sanitizer's shadow memory leaves the address space unbounded";
#endif
#endif
    WorkbookLimits limits;
    limits.textBytes = std::size_t{1} << 40;
    limits.memoryBytes = std::uint64_t{64} << 20;
    EXPECT_EQ(refusal(xlsxOfOneSharedStringInManyCells(), limits),
              "Cannot read the workbook \"made.xlsx\": the reader needed more than the 64 MB of memory it may take");
}

// A window's Cancel reaches the reader through the stop token: the child is killed and nothing is read.
TEST(WorkbookLimits, AStopAskedForCancelsTheReading) {
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(Workbook(xlsxOfTheLastColumnInEveryRow(2), "made.xlsx", {}, stop.get_token()), Cancelled);
}

TEST(ZipDirectory, AddsUpWhatTheMembersClaim) {
    const ZipClaims claims = weighZipDirectory(zipOf({{"a", "12345"}, {"b", "678"}}, {{1, 3000}}));
    EXPECT_FALSE(claims.fault) << *claims.fault;
    EXPECT_EQ(claims.unpackedBytes, 3005u);
}

TEST(ZipDirectory, RefusesTwoMembersOfOneName) {
    // One program reads the first of them, another the last: the file shows two different curves.
    const ZipClaims claims =
        weighZipDirectory(zipOf({{"xl/worksheets/sheet1.xml", "1"}, {"xl/worksheets/sheet1.xml", "2"}}));
    ASSERT_TRUE(claims.fault);
    EXPECT_EQ(*claims.fault, "its zip directory lists two members named \"xl/worksheets/sheet1.xml\"");
}

TEST(ZipDirectory, RefusesAWorkbookWithTwoSheetsOfOneMemberName) {
    std::vector<testing_support::ZipMember> members = xlsxMembers({"<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"}, {});
    const auto sheet = std::find_if(members.begin(), members.end(), [](const auto& member) {
        return member.first.find("worksheets/") != std::string::npos;
    });
    ASSERT_NE(sheet, members.end());
    testing_support::ZipMember second = *sheet;
    second.second.replace(second.second.find("<v>1</v>"), 8, "<v>2</v>");
    members.push_back(second);
    try {
        Workbook(zipOf(members), "twice.xlsx");
        FAIL() << "a workbook with two members of one name was read";
    } catch (const FileError& error) {
        EXPECT_NE(error.message().find("two members named"), std::string::npos) << error.message();
    }
}

} // namespace
} // namespace quarvex
