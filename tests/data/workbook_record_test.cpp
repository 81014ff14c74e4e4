#include "data/record_layout.h"
#include "data/workbook_file.h"
#include "data/zip_directory.h"

#include "data/file_contents.h"
#include "platform/errors.h"
#include "support/workbook_maker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace quarvex {
namespace {

std::string fixture(const std::string& file) {
    return std::string(QUARVEX_FIXTURES "/workbooks/") + file;
}

struct SameAsCsvCase {
    const char* file;
    const char* sheet;     // as asked
    const char* sheetName; // as read
};

void PrintTo(const SameAsCsvCase& c, std::ostream* out) {
    *out << c.file << " sheet '" << c.sheet << "'";
}

class WorkbookSameAsCsv : public ::testing::TestWithParam<SameAsCsvCase> {};

// The workbooks hold the CSV's record cell for cell: whatever the workbook's make, the record read must be
// the CSV's, from the columns and units the header names to every point.
TEST_P(WorkbookSameAsCsv, ReadsTheCsvsRecord) {
    const SameAsCsvCase& c = GetParam();
    const LaidOutRecord csv = readLaidOutFile(fixture("record.csv"), {});
    RecordFileLayout asked;
    asked.sheet = c.sheet;
    const LaidOutRecord book = readLaidOutFile(fixture(c.file), asked);

    EXPECT_EQ(book.layout.sheet, c.sheetName);
    EXPECT_EQ(csv.layout.sheet, "");
    EXPECT_EQ(book.layout.layout.columns, (RecordColumns{3, 2}));
    EXPECT_EQ(book.layout.layout.columns, csv.layout.layout.columns);
    EXPECT_EQ(book.layout.units, (RecordUnits{"mm", "kN"}));
    EXPECT_EQ(book.layout.units, csv.layout.units);
    EXPECT_EQ(book.record.headerLines, 2u);
    EXPECT_EQ(book.record.headerLines, csv.record.headerLines);
    EXPECT_EQ(book.record.lineCount, csv.record.lineCount);
    EXPECT_EQ(book.record.stoppedAtLine, csv.record.stoppedAtLine);
    ASSERT_EQ(book.record.points.size(), csv.record.points.size());
    ASSERT_FALSE(book.record.points.empty());
    for (std::size_t i = 0; i < csv.record.points.size(); ++i) {
        EXPECT_EQ(book.record.points[i].x, csv.record.points[i].x) << i;
        EXPECT_EQ(book.record.points[i].y, csv.record.points[i].y) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, WorkbookSameAsCsv,
                         ::testing::Values(SameAsCsvCase{"record.xlsx", "", "Record"},
                                           SameAsCsvCase{"record.ods", "", "Record"},
                                           SameAsCsvCase{"formulas.xlsx", "", "Record"},
                                           // As each writer writes it (make_writer_workbooks.py): strings
                                           // inline or shared, targets absolute or relative, styled cells.
                                           SameAsCsvCase{"writer_openpyxl.xlsx", "", "Record"},
                                           SameAsCsvCase{"writer_xlsxwriter.xlsx", "", "Record"},
                                           SameAsCsvCase{"writer_pandas.xlsx", "", "Record"},
                                           SameAsCsvCase{"writer_libreoffice.xlsx", "", "record"},
                                           SameAsCsvCase{"writer_libreoffice.ods", "", "record"},
                                           SameAsCsvCase{"writer_gnumeric.xlsx", "", "record.csv"},
                                           SameAsCsvCase{"writer_gnumeric.ods", "", "record.csv"},
                                           SameAsCsvCase{"second_sheet.xlsx", "Test 7", "Test 7"},
                                           SameAsCsvCase{"second_sheet.xlsx", "2", "Test 7"}));

TEST(WorkbookSheets, ANameWinsOverANumber) {
    const Workbook workbook = readWorkbookFile(fixture("second_sheet.xlsx"));
    ASSERT_EQ(workbook.sheets().size(), 3u);
    const struct {
        const char* asked;
        std::size_t index;
    } cases[] = {{"", 0}, {"Notes", 0}, {"Test 7", 1}, {"2", 1}, {"3", 2}, {"1", 2}};
    for (const auto& c : cases)
        EXPECT_EQ(workbook.sheetIndex(c.asked), c.index) << c.asked;
}

struct RefusalCase {
    const char* file;
    const char* sheet;
    bool fileError; // else a plain Exception
    const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.file << " sheet '" << c.sheet << "'";
}

class WorkbookRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(WorkbookRefusal, SaysWhy) {
    const RefusalCase& c = GetParam();
    RecordFileLayout asked;
    asked.sheet = c.sheet;
    try {
        readLaidOutFile(fixture(c.file), asked);
        FAIL() << "read without a word";
    } catch (const Exception& error) {
        EXPECT_EQ(dynamic_cast<const FileError*>(&error) != nullptr, c.fileError) << typeid(error).name();
        const std::string expected = std::string(c.message);
        const std::string path = fixture(c.file);
        std::string message = error.message();
        // The path is the fixture's; the rest of the message is fixed.
        for (std::size_t at = message.find(path); at != std::string::npos; at = message.find(path))
            message.replace(at, path.size(), "FILE");
        EXPECT_EQ(message.substr(0, expected.size()), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, WorkbookRefusal,
    ::testing::Values(
        RefusalCase{"damaged.xlsx", "", true, "Cannot read the workbook \"FILE\": it is damaged"},
        RefusalCase{"oversized_member.xlsx", "", true,
                    "Cannot read the workbook \"FILE\": it is damaged (its member \"[Content_Types].xml\" claims "
                    "2147483647 packed bytes, more than the file holds)"},
        RefusalCase{"no_content.ods", "", true, "Cannot read the workbook \"FILE\": it is damaged (it holds no sheet)"},
        // On this file, found by fuzzing, liborcus's threaded parser now and then fails an assertion that
        // ends the process, else it throws: either way the file is refused and the program goes on.
        RefusalCase{"reader_abort.xlsx", "", true, "Cannot read the workbook \"FILE\": it is damaged ("},
        RefusalCase{"encrypted.xlsx", "", true,
                    "Cannot read the workbook \"FILE\": it is protected by a password. Save it without one to "
                    "import it"},
        RefusalCase{"second_sheet.xlsx", "Nope", false,
                    "The workbook \"FILE\" has no sheet \"Nope\": its sheets are \"Notes\", \"Test 7\", \"1\", "
                    "numbered from 1"},
        RefusalCase{"second_sheet.xlsx", "4", false, "The workbook \"FILE\" has no sheet \"4\""},
        RefusalCase{"second_sheet.xlsx", "0", false, "The workbook \"FILE\" has no sheet \"0\""},
        RefusalCase{"second_sheet.xlsx", "1", false, "The sheet \"1\" of the workbook \"FILE\" is empty"},
        RefusalCase{"record.csv", "2", false, "\"FILE\" is a text file, not a workbook: it has no sheet \"2\""}));

// A number beyond the range of a double is no number in a workbook, as in a text file: the record stops at
// its row, keeping the rows before it, and never takes an infinite load.
TEST(WorkbookSheets, ANumberBeyondRangeStopsTheRecordAtItsRow) {
    const LaidOutRecord csv = readLaidOutFile(fixture("record.csv"), {});
    const LaidOutRecord book = readLaidOutFile(fixture("overflow.xlsx"), {});
    ASSERT_EQ(book.record.points.size(), 5u);
    for (std::size_t i = 0; i < book.record.points.size(); ++i)
        EXPECT_EQ(book.record.points[i], csv.record.points[i]) << i;
    EXPECT_EQ(book.record.stoppedAtLine, std::optional<std::size_t>(8));
}

// A row repeated over rows stands for each of them, as the office program that writes it reads it back;
// the blank rows it repeats to the sheet's end are nothing.
TEST(WorkbookSheets, ARepeatedRowGivesItsPointOnceForEachRowItStandsFor) {
    const LaidOutRecord book = readLaidOutFile(fixture("repeated_rows.ods"), {});
    EXPECT_EQ(book.layout.layout.columns, (RecordColumns{3, 2}));
    EXPECT_EQ(book.record.points,
              (std::vector<Point>{{0, 0}, {0.1, 1.25}, {2.5, 2.5}, {2.5, 2.5}, {2.5, 2.5}, {0.35, 3.1}}));
    EXPECT_EQ(book.record.stoppedAtLine, std::nullopt);
}

// A spreadsheet and its table inside a cell, as a damaged file can hold, is no sheet, and its end ends
// neither the cell nor the table the cell stands in.
TEST(WorkbookSheets, ATableInsideACellIsNoSheet) {
    const std::string bytes = testing_support::zipOf(testing_support::odsMembers(
        "<table:table-row><table:table-cell office:value-type=\"string\"><office:spreadsheet>"
        "<table:table table:name=\"Inner\"></table:table></office:spreadsheet><text:p>Force</text:p>"
        "</table:table-cell></table:table-row>"
        "<table:table-row><table:table-cell office:value-type=\"float\" office:value=\"2.5\"/></table:table-row>"));
    const Workbook workbook(bytes, "made.ods");
    ASSERT_EQ(workbook.sheets().size(), 1u);
    EXPECT_EQ(workbook.sheets()[0].name, "Record");
    EXPECT_EQ(workbook.sheets()[0].rows.size(), 2u);
}

// Rows repeated past the sheet's end, 2^32 of them, leave a cell after them outside the sheet, not back in
// its first row.
TEST(WorkbookSheets, ACellAfterRowsRepeatedPastTheSheetsEndIsOutsideIt) {
    std::string rows;
    for (int i = 0; i < 4096; ++i)
        rows += "<table:table-row table:number-rows-repeated=\"1048576\"/>";
    rows += "<table:table-row><table:table-cell office:value-type=\"float\" office:value=\"2.5\"/></table:table-row>";
    try {
        const Workbook workbook(testing_support::zipOf(testing_support::odsMembers(rows)), "made.ods");
        ADD_FAILURE() << "read, with " << workbook.sheets()[0].rows.size() << " rows";
    } catch (const Exception& error) {
        EXPECT_NE(error.message().find("outside the sheet"), std::string::npos) << error.message();
    }
}

const std::string kRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const std::string kSpreadsheet = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// The members with the one named `name` given other bytes, or added when there is none of that name.
std::vector<testing_support::ZipMember> withMember(std::vector<testing_support::ZipMember> members,
                                                   const std::string& name, const std::string& bytes) {
    for (auto& member : members) {
        if (member.first == name) {
            member.second = bytes;
            return members;
        }
    }
    members.emplace_back(name, bytes);
    return members;
}

// The workbook part's relationships: the sheet, the shared strings and the styles.
std::string workbookRelationshipsWithStyles() {
    return "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" Type=\"" +
           kRelationships + "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" +
           kRelationships + "/sharedStrings\" Target=\"sharedStrings.xml\"/><Relationship Id=\"rId3\" Type=\"" +
           kRelationships + "/styles\" Target=\"styles.xml\"/></Relationships>";
}

// A cell names its format by its place among the cell formats alone: the formats of the named styles, listed
// before them, are not counted, nor are the number formats.
TEST(WorkbookSheets, ACellsFormatIsCountedAmongTheCellFormatsAlone) {
    const std::string styles =
        "<styleSheet xmlns=\"" + kSpreadsheet +
        "\"><numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"yyyy-mm-dd\"/></numFmts>"
        "<fonts count=\"1\"><font/></fonts><fills count=\"1\"><fill/></fills><borders count=\"1\"><border/></borders>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\"/></cellStyleXfs>"
        "<cellXfs count=\"3\"><xf numFmtId=\"0\" xfId=\"0\"/><xf numFmtId=\"164\" xfId=\"0\" applyNumberFormat=\"1\"/>"
        "<xf numFmtId=\"2\" xfId=\"0\" applyNumberFormat=\"1\"/></cellXfs>"
        "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles></styleSheet>";
    std::vector<testing_support::ZipMember> members = testing_support::xlsxMembers(
        "<row r=\"1\"><c r=\"A1\" s=\"0\"><v>45000</v></c><c r=\"B1\" s=\"1\"><v>45000</v></c>"
        "<c r=\"C1\" s=\"2\"><v>45000.5</v></c></row>",
        {});
    members =
        withMember(withMember(std::move(members), "xl/_rels/workbook.xml.rels", workbookRelationshipsWithStyles()),
                   "xl/styles.xml", styles);
    const Workbook workbook(testing_support::zipOf(members), "made.xlsx");
    const SheetRow& row = workbook.sheets().at(0).rows.at(0);
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(row[0].number, 45000.0);
    EXPECT_EQ(row[1].number, std::nullopt);
    EXPECT_EQ(row[1].text.substr(0, 10), "2023-3-15 ");
    EXPECT_EQ(row[2].number, 45000.5);
}

// The reading guides that East Asian text carries beside it are no part of the text, in a shared string and
// in a cell's own.
TEST(WorkbookSheets, ATextIsReadWithoutItsPhoneticGuide) {
    std::vector<testing_support::ZipMember> members = testing_support::xlsxMembers(
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"inlineStr\"><is>"
        "<t>\xE8\x8D\xB7\xE9\x87\x8D</t><rPh sb=\"0\" eb=\"2\"><t>\xE3\x82\xAB\xE3\x82\xB8\xE3\x83\xA5\xE3\x82\xA6</t>"
        "</rPh></is></c></row>",
        {});
    members = withMember(std::move(members), "xl/sharedStrings.xml",
                         "<sst xmlns=\"" + kSpreadsheet +
                             "\"><si><t>\xE5\xA4\x89\xE4\xBD\x8D</t><rPh sb=\"0\" eb=\"2\">"
                             "<t>\xE3\x83\x98\xE3\x83\xB3\xE3\x82\xA4</t></rPh><phoneticPr fontId=\"1\"/></si></sst>");
    const Workbook workbook(testing_support::zipOf(members), "made.xlsx");
    const SheetRow& row = workbook.sheets().at(0).rows.at(0);
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(row[0].text, "\xE5\xA4\x89\xE4\xBD\x8D"); // 変位, without ヘンイ
    EXPECT_EQ(row[1].text, "\xE8\x8D\xB7\xE9\x87\x8D"); // 荷重, without カジュウ
}

// A package's first relationship to a workbook part may lead outside the package, to a web address or above
// its root; the workbook is the first that leads to a part within it.
TEST(WorkbookSheets, AWorkbookRelationshipLeadingOutsideThePackageIsPassedOver) {
    for (const char* outside :
         {"Target=\"https://example.org/book.xlsx\" TargetMode=\"External\"", "Target=\"../book/workbook.xml\""}) {
        SCOPED_TRACE(outside);
        const std::string packageRelationships =
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"" +
            kRelationships + "/officeDocument\" " + std::string(outside) + "/><Relationship Id=\"rId2\" Type=\"" +
            kRelationships + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
        const std::vector<testing_support::ZipMember> members =
            withMember(testing_support::xlsxMembers("<row r=\"1\"><c r=\"A1\"><v>2.5</v></c></row>", {}), "_rels/.rels",
                       packageRelationships);
        const Workbook workbook(testing_support::zipOf(members), "made.xlsx");
        ASSERT_EQ(workbook.sheets().size(), 1u);
        EXPECT_EQ(workbook.sheets()[0].rows.at(0).at(0).number, 2.5);
    }
}

// A row past the sheet's last, 1,048,576, whether a cell's reference or a row's number gives it, lies outside
// the sheet: taken as a 32-bit row, 4294967298 would land in row 2 and replace its value.
TEST(WorkbookSheets, AnXlsxRowPastTheSheetsLastIsOutsideIt) {
    const struct {
        const char* name;
        const char* row; // the XML of a third row, after A1 = 1 and A2 = 2
    } cases[] = {
        {"reference wrapping to row 2", "<row r=\"3\"><c r=\"A4294967298\"><v>9</v></c></row>"},
        {"row number wrapping to row 2", "<row r=\"4294967298\"><c><v>9</v></c></row>"},
        {"reference one past the last row", "<row r=\"3\"><c r=\"A1048577\"><v>9</v></c></row>"},
        {"row number one past the last row", "<row r=\"1048577\"><c><v>9</v></c></row>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string rows = std::string("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                                             "<row r=\"2\"><c r=\"A2\"><v>2</v></c></row>") +
                                 c.row;
        try {
            const Workbook workbook(testing_support::zipOf(testing_support::xlsxMembers(rows, {})), "made.xlsx");
            const auto& read = workbook.sheets()[0].rows;
            ADD_FAILURE() << "read, with " << read.size() << " rows; A2 = "
                          << (read.size() > 1 && !read[1].empty() && read[1][0].number ? *read[1][0].number : 0.0);
        } catch (const Exception& error) {
            EXPECT_NE(error.message().find("outside the sheet"), std::string::npos) << error.message();
        }
    }
}

// The sheet's last row still holds a cell.
TEST(WorkbookSheets, AnXlsxCellInTheSheetsLastRowIsRead) {
    const Workbook workbook(testing_support::zipOf(testing_support::xlsxMembers(
                                "<row r=\"1048576\"><c r=\"B1048576\"><v>7</v></c></row>", {})),
                            "made.xlsx");
    const auto& read = workbook.sheets()[0].rows;
    ASSERT_EQ(read.size(), 1048576u);
    ASSERT_EQ(read.back().size(), 2u);
    EXPECT_EQ(read.back()[1].number, 7.0);
}

// A date or a boolean where the record's numbers stand ends the record there, as a text does; a cell with a
// style and no value is no cell.
TEST(WorkbookSheets, ADateOrABooleanInTheDataEndsTheRecordAtItsRow) {
    const struct {
        const char* file;
        const char* sheet;
        const char* stopText;
    } cases[] = {
        {"dates_and_booleans.xlsx", "Date", "2023-3-15 0:0:0.000000,3"},
        {"dates_and_booleans.xlsx", "Boolean", "1.5,TRUE"},
        {"date.ods", "Date", "2023-3-15 10:30:0.000000,3"},
    };
    for (const auto& c : cases) {
        RecordFileLayout asked;
        asked.sheet = c.sheet;
        const LaidOutRecord book = readLaidOutFile(fixture(c.file), asked);
        EXPECT_EQ(book.record.points, (std::vector<Point>{{0, 0}, {0.5, 1.25}, {1, 2.5}})) << c.file << " " << c.sheet;
        EXPECT_EQ(book.record.stoppedAtLine, std::optional<std::size_t>(5)) << c.file << " " << c.sheet;
        EXPECT_EQ(book.record.stopLineText, c.stopText) << c.file << " " << c.sheet;
    }
}

// What the workbook reader writes to the console while it reads goes into the message, never onto standard
// output, where it would break a --json document.
TEST(WorkbookRefusal, LeavesTheConsoleAlone) {
    for (const char* file : {"no_content.ods", "damaged.xlsx", "record.xlsx"}) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        try {
            readLaidOutFile(fixture(file), {});
        } catch (const Exception&) {
        }
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << file;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << file;
    }
}

// A zip's directory is weighed against the file before the reader sets memory aside for what it claims.
TEST(ZipDirectory, WeighsEveryMembersClaimsAgainstTheFile) {
    const FileContents file(fixture("record.xlsx"));
    const std::string whole(file.bytes());
    const std::size_t entry = whole.find("PK\x01\x02");
    const std::size_t end = whole.find("PK\x05\x06");
    ASSERT_NE(entry, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    const auto patchedIn = [](std::string bytes, std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        return bytes;
    };
    const auto patched = [&](std::size_t at, std::uint32_t value) { return patchedIn(whole, at, value); };
    const std::uint32_t packed =
        static_cast<unsigned char>(whole[entry + 20]) | static_cast<unsigned char>(whole[entry + 21]) << 8;
    // The last member claims nearly 4 GB, and the end record counts every member but that one.
    // A sound end record after this one, pointing at no directory, is one the reader overlooks in these
    // cases; it takes this one.
    const std::string overclaimed = patched(entry + 24, 1'700'000'000);
    const std::uint32_t allButOne = (static_cast<unsigned char>(whole[end + 10]) - 1) * 0x10001u;
    const std::string uncounted = patchedIn(patched(whole.rfind("PK\x01\x02") + 24, 0xFFFFFFB0), end + 8, allButOne);
    const struct {
        const char* name;
        std::string bytes;
        const char* fault; // empty: none
    } cases[] = {
        {"a sound workbook", whole, ""},
        {"no directory at all", whole.substr(0, entry), ""},
        {"not even an end record", "PK", ""},
        {"more unpacked than deflate can give", patched(entry + 24, packed * 1032 + 1025), "packed bytes can hold"},
        {"as much unpacked as deflate can give", patched(entry + 24, packed * 1032 + 1024), ""},
        {"packed bytes beyond the file", patched(entry + 20, static_cast<std::uint32_t>(whole.size())),
         "packed bytes, more than the file holds"},
        {"a directory beyond the file", patched(end + 16, static_cast<std::uint32_t>(whole.size())),
         "its zip directory does not hold the members it counts"},
        {"a zip64 member's mark", patched(entry + 20, 0xFFFFFFFF), "packed bytes, more than the file holds"},
        {"an end record further back than a comment reaches",
         patched(entry + 24, 1'700'000'000) + std::string(70'000, '\0'), "packed bytes can hold"},
        {"a member beyond the count of the end record", uncounted, "packed bytes can hold"},
        {"an end record overlooked for the 6 after it, with one further back the reader takes",
         overclaimed + std::string("PK\x05\x06\x06", 5) + std::string(17, '\0'), "packed bytes can hold"},
        {"an end record overlooked across the reader's search stretches, with one further back it takes",
         overclaimed + std::string("PK\x05\x06", 4) + std::string(18 + 65536, '\0'), "packed bytes can hold"},
        {"an end record just within the reader's last search stretch", whole + std::string(65535, '\0'), ""},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> fault = weighZipDirectory(c.bytes).fault;
        if (std::string(c.fault).empty())
            EXPECT_FALSE(fault) << c.name << ": " << fault.value_or("");
        else
            EXPECT_NE(fault.value_or("").find(c.fault), std::string::npos) << c.name << ": " << fault.value_or("");
    }
}

// A bit flipped in a member's deflated bytes mostly breaks the stream, but sometimes only changes its text:
// a number read from it would be taken without a word. Each flip in the sheet's member either reads the
// sheet as it was or is refused.
TEST(ZipDirectory, AMemberChangedOnTheWayIsRefused) {
    const FileContents file(fixture("record.xlsx"));
    const std::string whole(file.bytes());
    const std::string sound = packSheets(Workbook(whole, "record.xlsx").sheets());
    const std::string member = "xl/worksheets/sheet1.xml";
    const std::size_t name = whole.find(member);
    ASSERT_NE(name, std::string::npos);
    const std::size_t header = name - 30;
    const auto little = [&](std::size_t at) {
        return static_cast<unsigned char>(whole[at]) | static_cast<unsigned char>(whole[at + 1]) << 8;
    };
    const std::size_t data = name + member.size() + little(header + 28);
    const std::size_t packed = little(header + 18);
    int refused = 0;
    for (std::size_t at = data; at < data + packed; ++at) {
        std::string bytes = whole;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
        try {
            EXPECT_EQ(packSheets(Workbook(bytes, "record.xlsx").sheets()), sound) << "bit flipped at " << at;
        } catch (const FileError&) {
            ++refused;
        }
    }
    EXPECT_GT(refused, 0);
}

TEST(WorkbookKinds, ToldByContentNotName) {
    const struct {
        const char* file;
        WorkbookKind kind;
    } cases[] = {{"record.xlsx", WorkbookKind::Xlsx},  {"formulas.xlsx", WorkbookKind::Xlsx},
                 {"record.ods", WorkbookKind::Ods},    {"encrypted.xlsx", WorkbookKind::Compound},
                 {"damaged.xlsx", WorkbookKind::Xlsx}, {"record.csv", WorkbookKind::None}};
    for (const auto& c : cases) {
        const FileContents file(fixture(c.file));
        EXPECT_EQ(workbookKind(file.bytes()), c.kind) << c.file;
    }
    EXPECT_EQ(workbookKind("PK\x03\x04 a zip of something else"), WorkbookKind::None);
    EXPECT_EQ(workbookKind(""), WorkbookKind::None);
}

SheetCell number(double value) {
    return {value, {}};
}
SheetCell text(const char* value) {
    return {std::nullopt, value};
}

struct SheetStopCase {
    const char* name;
    std::vector<SheetRow> rows;
    std::size_t points;
    std::optional<std::size_t> stoppedAt;
    const char* stopText;
};

void PrintTo(const SheetStopCase& c, std::ostream* out) {
    *out << c.name;
}

class SheetStops : public ::testing::TestWithParam<SheetStopCase> {};

// A sheet's rows end a record as a text's lines do: a remark or blank rows at the end quietly, a row that
// is no data with more after it as a stop that is reported.
TEST_P(SheetStops, AsTextLinesDo) {
    const SheetStopCase& c = GetParam();
    const TestRecord record = parseSheetRecord(SheetRows{"S", c.rows}, {1, 2}, std::nullopt);
    EXPECT_EQ(record.headerLines, 1u);
    EXPECT_EQ(record.points.size(), c.points);
    EXPECT_EQ(record.lineCount, c.rows.size());
    EXPECT_EQ(record.stoppedAtLine, c.stoppedAt);
    EXPECT_EQ(record.stopLineText, c.stopText);
}

const SheetRow kNames = {text("d"), text("f")};

INSTANTIATE_TEST_SUITE_P(
    Rows, SheetStops,
    ::testing::Values(
        SheetStopCase{"plain", {kNames, {number(1), number(2)}, {number(2), number(3)}}, 2, std::nullopt, ""},
        SheetStopCase{"closing remark", {kNames, {number(1), number(2)}, {text("end")}}, 1, std::nullopt, ""},
        SheetStopCase{"empty row then data",
                      {kNames, {number(1), number(2)}, {text(""), text("")}, {number(2), number(3)}},
                      1,
                      3,
                      ","},
        // A number typed as text is text: nothing is converted, so no decimal mark is guessed.
        SheetStopCase{"number as text",
                      {kNames, {number(1), number(2)}, {text("1.5"), number(3)}, {number(2), number(3)}},
                      1,
                      3,
                      "1.5,3"},
        SheetStopCase{"short row", {kNames, {number(1), number(2)}, {number(1)}, {number(2), number(3)}}, 1, 3, "1"}));

TEST(SheetPreview, ShowsTheFirstRowsAsTheCellsRead) {
    SheetRows sheet{"S", {{text("Displacement (mm)"), text("Load (kN)")}, {number(0.1), number(2.5e-7)}}};
    for (int i = 0; i < 40; ++i)
        sheet.rows.push_back({number(i), number(i)});
    const RecordPreview preview = previewSheetRows(sheet, {1, 2});
    EXPECT_EQ(preview.headerLines, 1u);
    ASSERT_EQ(preview.lines.size(), kPreviewLines);
    EXPECT_EQ(preview.lines[0], (std::vector<std::string>{"Displacement (mm)", "Load (kN)"}));
    EXPECT_EQ(preview.lines[1], (std::vector<std::string>{"0.1", "2.5e-07"}));
    EXPECT_EQ(unitsFromHeader(preview, {1, 2}), (RecordUnits{"mm", "kN"}));
}

} // namespace
} // namespace quarvex
