/*
 * Feeds record texts, encoded bytes and fixture files to the parser and checks the points, the
 * number of header lines and the line at which reading stopped. Value-parameterized tables carry
 * most of the cases, with names where a generator is given and numbers elsewhere. Separate groups
 * cover texts large enough to be read in two halves, the detection of header lines, the preview,
 * the splitting of a header line, and the choice of columns by name.
 */
#include "data/test_record.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quarvex {
namespace {

const NumberFormat kDot{"."};
// As the header count of a layout, no value asks the parser to find the header's end itself; a
// number makes it skip exactly that many lines.
constexpr std::optional<std::size_t> kAuto = std::nullopt;

// One text with the whole record expected from it. `name` becomes part of the test's name, so it
// must be unique and hold only letters, digits or underscores.
struct RecordCase {
    const char* name;
    std::string text;
    RecordLayout layout;
    std::vector<Point> points; // in file order
    std::size_t headerLines;
    // Counted from 1 over the whole text, header included; no value when nothing worth reporting
    // was left unread.
    std::optional<std::size_t> stoppedAtLine;
    std::string stopLineText;
};

class RecordTextTest : public testing::TestWithParam<RecordCase> {};

TEST_P(RecordTextTest, ReadsTheChosenColumnsUpToTheFirstOtherLine) {
    const RecordCase& c = GetParam();
    const TestRecord record = parseTestRecordText(c.text, c.layout, kDot);
    EXPECT_EQ(record.points, c.points);
    EXPECT_EQ(record.headerLines, c.headerLines);
    EXPECT_EQ(record.stoppedAtLine, c.stoppedAtLine);
    EXPECT_EQ(record.stopLineText, c.stopLineText);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RecordTextTest,
    testing::Values(
        RecordCase{"Empty", "", {{}, kAuto}, {}, 0, std::nullopt, ""},
        RecordCase{"NoHeaderKeepsTheFirstPoint", "0,0\n1,10\n", {{}, kAuto}, {{0, 0}, {1, 10}}, 0, std::nullopt, ""},
        RecordCase{"AutoHeaderCountsEveryLeadingNonDataLine",
                   "Test 7\n\ndisp,load\nmm,kN\n1,10\n2,20",
                   {{}, kAuto},
                   {{1, 10}, {2, 20}},
                   4,
                   std::nullopt,
                   ""},
        RecordCase{"AutoHeaderLooksAtTheChosenColumnsOnly",
                   "time,load,disp\n0.5,x,1\n1.0,10,2\n",
                   {{3, 2}, kAuto},
                   {{2, 10}},
                   2,
                   std::nullopt,
                   ""},
        RecordCase{"OnlyHeaderLines", "a,b\nc,d\n", {{}, kAuto}, {}, 2, std::nullopt, ""},
        RecordCase{"GivenHeaderSkipsDataLinesToo", "1,10\n2,20\n3,30\n", {{}, 2}, {{3, 30}}, 2, std::nullopt, ""},
        RecordCase{"GivenHeaderTooShortStopsAtTheRestOfIt", "disp,load\nmm,kN\n1,10\n", {{}, 1}, {}, 1, 2, "mm,kN"},
        RecordCase{"LoadBeforeDisplacement", "5,1\n7,2\n", {{2, 1}, kAuto}, {{1, 5}, {2, 7}}, 0, std::nullopt, ""},
        RecordCase{"OneFieldForBoth", "3\n4\n", {{1, 1}, kAuto}, {{3, 3}, {4, 4}}, 0, std::nullopt, ""},
        RecordCase{"FileOrderIsKept", "h\n3,1\n1,2\n2,3\n", {{}, 1}, {{3, 1}, {1, 2}, {2, 3}}, 1, std::nullopt, ""},
        RecordCase{
            "FewerFieldsThanAColumnIsAStop", "1,10,100\n2,20\n3,30,300\n", {{1, 3}, kAuto}, {{1, 100}}, 0, 2, "2,20"},
        RecordCase{"StopLineNumberCountsTheHeader",
                   "h1\nh2\n1,1\n2,2\nend of test,--\n3,3\n",
                   {{}, kAuto},
                   {{1, 1}, {2, 2}},
                   2,
                   5,
                   "end of test,--"},
        RecordCase{"ABlankLineBeforeDataIsAStop", "1,1\n\n2,2\n", {{}, kAuto}, {{1, 1}}, 0, 2, ""},
        RecordCase{
            "TrailingBlankLinesAreNoStop", "1,1\n2,2\n\n \t\n\r\n", {{}, kAuto}, {{1, 1}, {2, 2}}, 0, std::nullopt, ""},
        RecordCase{
            "AClosingRemarkIsNoStop", "1,1\n2,2\nend of test\n\n", {{}, kAuto}, {{1, 1}, {2, 2}}, 0, std::nullopt, ""},
        RecordCase{"EmptySpreadsheetRowsAreBlank", "1,1\n,,\n\"\",\n", {{}, kAuto}, {{1, 1}}, 0, std::nullopt, ""},
        RecordCase{"NulPaddingIsBlank", std::string("1,1\n\0\0\0", 7), {{}, kAuto}, {{1, 1}}, 0, std::nullopt, ""},
        RecordCase{"AnEmptyRowBeforeDataIsAStop", "1,1\n,\n2,2\n", {{}, kAuto}, {{1, 1}}, 0, 2, ","},
        RecordCase{"CRBreaks", "d,f\r1,2\r3,4", {{}, kAuto}, {{1, 2}, {3, 4}}, 1, std::nullopt, ""},
        RecordCase{"CRLFStopLineHasNoBreak", "1,2\r\nx\r\n3,4\r\n", {{}, kAuto}, {{1, 2}}, 0, 2, "x"}),
    [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

// Like RecordCase, but for a file under the fixture directory; without a name, the tests are
// numbered.
struct FixtureCase {
    const char* file;
    RecordLayout layout;
    std::vector<Point> points;
    std::size_t headerLines;
    std::optional<std::size_t> stoppedAtLine;
    std::string stopLineText;
};

class RecordFixtureTest : public testing::TestWithParam<FixtureCase> {};

TEST_P(RecordFixtureTest, ReadsTheFile) {
    const FixtureCase& c = GetParam();
    const TestRecord record = readTestRecordFile(std::string(QUARVEX_FIXTURES "/records/") + c.file, c.layout, kDot);
    EXPECT_EQ(record.points, c.points);
    EXPECT_EQ(record.headerLines, c.headerLines);
    EXPECT_EQ(record.stoppedAtLine, c.stoppedAtLine);
    EXPECT_EQ(record.stopLineText, c.stopLineText);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RecordFixtureTest,
    testing::Values(
        FixtureCase{
            "force_first_two_headers.csv", {{2, 1}, kAuto}, {{0, 0}, {1, 10}, {2, 20}, {3, 15}}, 2, std::nullopt, ""},
        FixtureCase{"quoted_fields.csv", {{2, 3}, kAuto}, {{0, 0}, {1.5, 10}, {3, 12.25}}, 1, std::nullopt, ""},
        FixtureCase{"quoted_fields.csv", {{3, 2}, kAuto}, {{0, 0}, {10, 1.5}, {12.25, 3}}, 1, std::nullopt, ""},
        FixtureCase{"stop_then_data.csv", {{}, 1}, {{0, 0}, {1, 10}, {2, 20}}, 1, 5, "end of test,--"},
        FixtureCase{"trailing_blank_lines.csv", {{}, kAuto}, {{0, 0}, {1, 10}, {2, 20}}, 1, std::nullopt, ""}));

// Works for ASCII only: each character becomes one two-byte unit whose other byte is zero, after
// the byte order mark. 'k' gives 00 6B in big-endian order and 6B 00 in little-endian.
std::string utf16(const std::string& ascii, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : ascii) {
        out += bigEndian ? '\0' : c;
        out += bigEndian ? c : '\0';
    }
    return out;
}

// The same text comes plain, with a UTF-8 byte order mark, and as UTF-16 in both byte orders. The
// layout puts the displacement second, so "4,3.5" must give the point {3.5, 4} each time.
TEST(RecordBytes, ReadsEveryEncodingAlike) {
    const std::string text = "Force,Displacement\r\nkN,mm\r\n2,1\r\n4,3.5\r\n";
    const RecordLayout layout{{2, 1}, kAuto};
    for (const std::string& bytes : {text, "\xEF\xBB\xBF" + text, utf16(text, false), utf16(text, true)}) {
        const TestRecord record = parseTestRecordBytes(bytes, layout, kDot);
        EXPECT_EQ(record.headerLines, 2u);
        EXPECT_EQ(record.points, (std::vector<Point>{{1, 2}, {3.5, 4}}));
    }
}

// Zero and negative columns are both refused, once with the header left to detection and once with
// its length given.
TEST(RecordBytes, ColumnsStartAtOne) {
    EXPECT_THROW(parseTestRecordText("1,2\n", {{0, 2}, kAuto}, kDot), Exception);
    EXPECT_THROW(parseTestRecordText("1,2\n", {{1, -1}, 0}, kDot), Exception);
}

TEST(RecordFile, AMissingFileIsAFileError) {
    EXPECT_THROW(readTestRecordFile("/nonexistent/record.csv", {}, kDot), FileError);
    EXPECT_THROW(previewTestRecordFile("/nonexistent/record.csv", {}, kDot), FileError);
}

// Large texts are read in two halves at once; where the stop and the text after it fall must not matter.
struct LargeCase {
    const char* name;
    std::size_t stopLine;  // 0: none
    std::string afterStop; // what follows the stop line
    // False when only blank lines follow the stop, as a closing remark is not reported.
    bool reportedAsStopped;
};

class LargeRecordTest : public testing::TestWithParam<LargeCase> {};

TEST_P(LargeRecordTest, ReadsAsOneWhole) {
    constexpr std::size_t kDataLines = 150000; // about 1.6 MB
    const LargeCase& c = GetParam();
    std::string text = "disp,load\n";
    for (std::size_t line = 2; line <= kDataLines + 1 && line != c.stopLine; ++line)
        text += std::to_string(line) + ".5," + std::to_string(line % 7) + "\n";
    if (c.stopLine)
        text += "end of test\n" + c.afterStop;
    const TestRecord record = parseTestRecordText(text, {{}, kAuto}, kDot);
    const std::size_t read = c.stopLine ? c.stopLine - 2 : kDataLines;
    ASSERT_EQ(record.points.size(), read);
    EXPECT_EQ(record.points.back(), (Point{static_cast<double>(read + 1) + 0.5, static_cast<double>((read + 1) % 7)}));
    EXPECT_EQ(record.stoppedAtLine, c.reportedAsStopped ? std::optional<std::size_t>(c.stopLine) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Halves, LargeRecordTest,
                         testing::Values(LargeCase{"ReadThrough", 0, "", false},
                                         LargeCase{"StopInTheFirstHalfThenBlanksIntoTheSecond", 1000,
                                                   std::string(1200000, '\n'), false},
                                         LargeCase{"StopInTheFirstHalfThenBlanksAndDataInTheSecond", 1000,
                                                   std::string(1200000, '\n') + "1,2\n", true},
                                         LargeCase{"StopInTheFirstHalfThenBlanksAndRemarkInTheSecond", 1000,
                                                   std::string(1200000, '\n') + "signed\n", true},
                                         LargeCase{"StopInTheSecondHalfThenBlanks", 140000, "\n\n", false},
                                         LargeCase{"StopInTheSecondHalfThenData", 140000, "\n1,2\n", true}),
                         [](const testing::TestParamInfo<LargeCase>& info) { return std::string(info.param.name); });

TEST(DetectHeaderLines, CountsUntilTheChosenFieldsReadAsNumbers) {
    const std::string text = "Force,Displacement\nkN,mm\n0.02,0.00\n";
    EXPECT_EQ(detectHeaderLines(text, {2, 1}, kDot), 2u);
    // No line has a third field, so none reads as data and all three count as header.
    EXPECT_EQ(detectHeaderLines(text, {1, 3}, kDot), 3u);
    EXPECT_EQ(detectHeaderLines("", {}, kDot), 0u);
}

// The text has 42 lines, more than the preview keeps. A quoted name keeps its comma and loses its
// quotes, while "kN mm" is split at the blank.
TEST(PreviewRecord, SplitsTheFirstThirtyLines) {
    std::string text = "\"Load, kN\",\"Disp, mm\"\nkN mm\n";
    for (int line = 0; line < 40; ++line)
        text += std::to_string(line) + "," + std::to_string(2 * line) + "\n";
    const RecordPreview preview = previewTestRecordText(text, {2, 1}, kDot);
    ASSERT_EQ(preview.lines.size(), kPreviewLines);
    EXPECT_EQ(preview.lines[0], (std::vector<std::string>{"Load, kN", "Disp, mm"}));
    EXPECT_EQ(preview.lines[1], (std::vector<std::string>{"kN", "mm"}));
    // Two header lines come first, so index 29 holds the data line for 27, with twice that as its
    // second field.
    EXPECT_EQ(preview.lines[29], (std::vector<std::string>{"27", "54"}));
    EXPECT_EQ(preview.headerLines, 2u);
}

TEST(PreviewRecord, ReadsAFile) {
    const RecordPreview preview = previewTestRecordFile(QUARVEX_FIXTURES "/records/trailing_blank_lines.csv", {}, kDot);
    EXPECT_EQ(preview.lines.size(), 7u);
    // A blank line stays in the preview as a line without fields, so an index still matches the
    // line's place in the file.
    EXPECT_EQ(preview.lines[5], std::vector<std::string>{});
    EXPECT_EQ(preview.headerLines, 1u);
}

struct HeaderLineCase {
    std::string line;
    std::vector<std::string> fields;
};

// Prints the line quoted and escaped, so that tabs and blanks at its ends can be seen in a
// failure.
void PrintTo(const HeaderLineCase& c, std::ostream* out) {
    *out << testing::PrintToString(c.line);
}

class SplitHeaderLineTest : public testing::TestWithParam<HeaderLineCase> {};

TEST_P(SplitHeaderLineTest, KeepsBlanksInsideNames) {
    EXPECT_EQ(splitHeaderLine(GetParam().line), GetParam().fields);
}

// Blanks separate names only in a line without commas or tabs; otherwise they stay inside a name
// and are trimmed at its ends. A comma or tab within quotes belongs to the name, a doubled quote
// stands for one, and text between a closing quote and the next separator is dropped. A comma at
// the end yields one more empty field, but an empty line yields none.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitHeaderLineTest,
    testing::Values(HeaderLineCase{"Lead Actuator Force ,Lead Actuator Displacment ",
                                   {"Lead Actuator Force", "Lead Actuator Displacment"}},
                    HeaderLineCase{"Time (s)\tDisp (mm)\tLoad (kN)", {"Time (s)", "Disp (mm)", "Load (kN)"}},
                    HeaderLineCase{"Time Disp Load", {"Time", "Disp", "Load"}},
                    HeaderLineCase{" \"Load, kN\" , \"Say \"\"disp\"\"\",x,", {"Load, kN", "Say \"disp\"", "x", ""}},
                    HeaderLineCase{"\"a\tb\" c\td", {"a\tb", "d"}}, HeaderLineCase{"", {}},
                    HeaderLineCase{"kN,mm", {"kN", "mm"}}));

struct HeaderCase {
    std::vector<std::string> fields;
    RecordColumns columns;
};

class ColumnsFromHeaderTest : public testing::TestWithParam<HeaderCase> {};

TEST_P(ColumnsFromHeaderTest, FindsDisplacementAndLoadByName) {
    EXPECT_EQ(columnsFromHeader(GetParam().fields), GetParam().columns);
}

// Names match in either case, and the misspelt "Displacment" is still found. When only one of the
// two is named, the other gets a remaining column: {"Load", "Time"} gives {2, 1} and {"Time",
// "Disp"} gives {2, 1} too. With neither named, or with no fields at all, the result is {1, 2}, so
// the columns returned may lie beyond the fields that exist.
INSTANTIATE_TEST_SUITE_P(Headers, ColumnsFromHeaderTest,
                         testing::Values(HeaderCase{{"Lead Actuator Force ", "Lead Actuator Displacment "}, {2, 1}},
                                         HeaderCase{{"Time", "DISPLACEMENT (mm)", "Load (kN)"}, {2, 3}},
                                         HeaderCase{{"LOAD", "time", "disp"}, {3, 1}},
                                         HeaderCase{{"a", "b", "c"}, {1, 2}}, HeaderCase{{}, {1, 2}},
                                         HeaderCase{{"Time", "Load"}, {1, 2}}, HeaderCase{{"Load", "Time"}, {2, 1}},
                                         HeaderCase{{"Disp"}, {1, 2}}, HeaderCase{{"Time", "Disp"}, {2, 1}},
                                         // A field naming both is the displacement; the load is looked for elsewhere.
                                         HeaderCase{{"Load-point displacement", "Actuator force"}, {1, 2}},
                                         HeaderCase{{"Load-point displacement"}, {1, 2}}));

} // namespace
} // namespace quarvex
