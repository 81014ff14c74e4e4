/*
 * Checks how displacement and load pairs become points, from text, from bytes in several encodings
 * and from a file on disk. The first line is taken as a header whatever it holds. Each later line
 * gives one point until the first that cannot be read; its number goes to stoppedAtLine, while
 * lineCount still covers the whole text. Large inputs, which are read in two parts at once, are
 * held to the same rules, and a failure in one part has to reach the caller.
 */
#include "data/data_lines.h"
#include "data/load_displacement_file.h"
#include "platform/errors.h"
#include "support/allocation_failure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace quarvex {
namespace {

const NumberFormat kDot{"."};

struct TextCase {
    const char* name;
    std::string text;
    // Counts the header and the lines after a stop. A break at the very end opens no further line:
    // "d,f\n" is one line, "d,f\n1,2\n\n" three.
    std::size_t lineCount;
    // Counted from 0 at the header, so 1 is the first line of data. Empty if every line could be
    // read.
    std::optional<std::size_t> stoppedAt;
    std::vector<Point> points; // in file order
};

class ParseTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(ParseTextTest, CountsLinesAndStopsAtTheFirstUnreadableOne) {
    const TextCase& c = GetParam();
    const LoadDisplacementData data = parseLoadDisplacementText(c.text, kDot);
    EXPECT_EQ(data.lineCount, c.lineCount);
    EXPECT_EQ(data.stoppedAtLine, c.stoppedAt);
    EXPECT_EQ(data.points, c.points);
}

// "\r\n" is one break but "\n\r" is two: "d,f\n1,2\n\r" holds the lines "d,f", "1,2" and an empty
// one, which stops the reading at 2. An empty line stops it even when nothing follows.
INSTANTIATE_TEST_SUITE_P(
    Files, ParseTextTest,
    testing::Values(
        TextCase{"Empty", "", 0, std::nullopt, {}}, TextCase{"HeaderOnly", "d,f", 1, std::nullopt, {}},
        TextCase{"HeaderWithBreak", "d,f\n", 1, std::nullopt, {}},
        TextCase{"LF", "d,f\n1,2\n3,4\n", 3, std::nullopt, {{1, 2}, {3, 4}}},
        TextCase{"CRLF", "d,f\r\n1,2\r\n3,4\r\n", 3, std::nullopt, {{1, 2}, {3, 4}}},
        TextCase{"CR", "d,f\r1,2\r3,4", 3, std::nullopt, {{1, 2}, {3, 4}}},
        TextCase{"MixedBreaks", "d,f\r\n1,2\r3,4\n5,6", 4, std::nullopt, {{1, 2}, {3, 4}, {5, 6}}},
        TextCase{"NoHeaderLosesFirstPoint", "0,0\n1,10\n", 2, std::nullopt, {{1, 10}}},
        TextCase{"TrailingEmptyLine", "d,f\n1,2\n\n", 3, 2, {{1, 2}}},
        TextCase{"LFThenCRIsTwoBreaks", "d,f\n1,2\n\r", 3, 2, {{1, 2}}},
        TextCase{"EmptyLineInTheMiddle", "d,f\n1,2\n\n3,4\n", 4, 2, {{1, 2}}},
        TextCase{"FirstDataLineFails", "d,f\nkN,mm\n1,2\n", 3, 1, {}}, TextCase{"Semicolon", "d;f\n1;2\n", 2, 1, {}},
        TextCase{"OneField", "d,f\n1\n", 2, 1, {}}, TextCase{"TrailingCommaLeavesEmptyLoad", "d,f\n1,\n", 2, 1, {}},
        TextCase{
            "Separators", "d f\n1\t2\n3 , 4\n 5  6 \n\"7\",\"8\"\n", 5, std::nullopt, {{1, 2}, {3, 4}, {5, 6}, {7, 8}}},
        TextCase{"ExtraFieldsIgnored", "d,f,g\n1,2,x,y\n", 2, std::nullopt, {{1, 2}}},
        TextCase{"ScientificNotation",
                 "h\n-3.131820000000000003e-03,7.124894999999999357e+01\n",
                 2,
                 std::nullopt,
                 {{-3.131820000000000003e-03, 7.124894999999999357e+01}}},
        // Beyond 64 bits: read as the nearest double, never as an integer wrapped around.
        TextCase{"TwentyDigitsDoNotWrap", "h\n18446744073709551617,5\n", 2, std::nullopt, {{1.8446744073709552e19, 5}}},
        TextCase{"CountsLinesAfterTheStop", "h\n1,2\nx,y\n3,4\n5,6\r\n7,8", 6, 2, {{1, 2}}}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(ParseText, ACommaDecimalSeparatorNeedsQuotes) {
    // The comma also separates fields, so only the quoted number keeps its decimals.
    const LoadDisplacementData data = parseLoadDisplacementText("h\n\"1,5\"\t2,25\n", NumberFormat{","});
    // The tab ends the first field. The comma then cuts "2,25" into 2 and 25, and the 25 is
    // dropped as an extra field.
    EXPECT_EQ(data.points, (std::vector<Point>{{1.5, 2}}));
}

// The usual lines are read without splitting them into fields; whatever they hold, the reading must be the
// one that splitting them gives, for each kind of line break.
TEST(ParseText, EveryLineReadsAsItsFieldsRead) {
    // The lines sit near the edges of what a quick reading can get wrong. 9007199254740993, for
    // one, is 2^53 + 1, which no double holds, so it has to be rounded just as the field reading
    // rounds it. The literals with a NUL pass their length, since the string would otherwise end
    // at the NUL.
    const std::vector<std::string> lines = {"1.5,2.25",
                                            " 1.5 , 2.25 ",
                                            "1.5\t2.25",
                                            "1.5 2.25 x",
                                            "-0.000000,0.000000",
                                            "+1.5,-2.5",
                                            "1.5,2.25,",
                                            "1.5,",
                                            "1.5",
                                            "1.5, ",
                                            "1.5,,2",
                                            "1.5;2",
                                            "1.5,2.25x",
                                            "1.5x,2",
                                            "\"1.5\",2",
                                            "1.5,\"2\"",
                                            "1.5\x01,\x1f"
                                            "2",
                                            std::string("1.5,2\0x", 7),
                                            std::string("1\0,2", 4),
                                            "1e3,2",
                                            ",1,2",
                                            "12345678901234567890,1",
                                            "9007199254740993,1",
                                            "0.1,0.2",
                                            "5.,1",
                                            "99.999999,120.000001",
                                            "\xC2\xB5,1",
                                            "1 , , 2",
                                            "-,1",
                                            ""};
    for (const std::string& line : lines) {
        FieldSplitter fields(line);
        Point expected;
        // The reading by fields is the reference. The expected point is used only if this returns
        // true.
        const bool readable = readDataPoint(fields, RecordColumns{}, kDot, expected);
        for (const char* lineBreak : {"\n", "\r\n", "\r"}) {
            // The line "3,4" behind the tested one shows whether the reading ended at the right
            // place: running on past the break would change the first point or the number of
            // points.
            const LoadDisplacementData data = parseLoadDisplacementText("h\n" + line + lineBreak + "3,4\n", kDot);
            if (!readable) {
                EXPECT_EQ(data.stoppedAtLine, 1u) << testing::PrintToString(line);
                continue;
            }
            ASSERT_EQ(data.points.size(), 2u) << testing::PrintToString(line);
            EXPECT_EQ(data.points[0], expected) << testing::PrintToString(line);
            // Equality takes -0.0 and 0.0 for the same, so the sign of "-0.000000" needs a check
            // of its own.
            EXPECT_EQ(std::signbit(data.points[0].x), std::signbit(expected.x)) << testing::PrintToString(line);
        }
    }
}

struct EncodingCase {
    const char* name;
    std::string bytes;
};

class DecodeTest : public testing::TestWithParam<EncodingCase> {};

// Each case holds the same three lines, so one expectation serves them all and a byte order mark
// must leave no trace in the count or the points.
TEST_P(DecodeTest, ReadsEveryEncodingAlike) {
    const LoadDisplacementData data = parseLoadDisplacementBytes(GetParam().bytes, kDot);
    EXPECT_EQ(data.lineCount, 3u);
    EXPECT_FALSE(data.stoppedAtLine);
    EXPECT_EQ(data.points, (std::vector<Point>{{1, 2}, {3.5, 4}}));
}

// Puts the byte order mark first and pairs each character with a zero byte: '1' becomes 31 00 in
// little-endian order and 00 31 in big-endian. This holds for ASCII only; a UTF-8 character of
// several bytes would fall apart into several units.
std::string utf16(const std::string& ascii, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : ascii) {
        out += bigEndian ? '\0' : c;
        out += bigEndian ? c : '\0';
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Encodings, DecodeTest,
                         testing::Values(EncodingCase{"Ansi", "disp,load\r\n1,2\r\n3.5,4\r\n"},
                                         EncodingCase{"Utf8Bom", "\xEF\xBB\xBF"
                                                                 "disp,load\n1,2\n3.5,4\n"},
                                         EncodingCase{"Utf16LE", utf16("disp,load\r\n1,2\r\n3.5,4\r\n", false)},
                                         EncodingCase{"Utf16BE", utf16("disp,load\r\n1,2\r\n3.5,4\r\n", true)}),
                         [](const testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.name); });

TEST(ReadFile, ReadsAFixtureWithAUtf16Header) {
    const LoadDisplacementData data = readLoadDisplacementFile(QUARVEX_FIXTURES "/utf16le-with-bom.txt", kDot);
    EXPECT_EQ(data.lineCount, 4u);
    EXPECT_FALSE(data.stoppedAtLine);
    EXPECT_EQ(data.points, (std::vector<Point>{{0, 0}, {1.5, 10}, {3, 12.25}}));
}

TEST(ReadFile, ALargeFileReadsAsItsText) {
    // Large enough to be read in two parts at once.
    std::string text = "Displacement,Load\n";
    for (int line = 0; text.size() < (std::size_t{5} << 20); ++line)
        text += std::to_string(line) + "." + std::to_string(line % 1000) + "," + std::to_string(line % 77) + "\n";
    const std::string path = testing::TempDir() + "large-curve.csv";
    // Binary mode keeps each "\n" as it is, so the file holds exactly the bytes of the text.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), file), text.size());
    // Closing writes out what is still buffered, so it has to come before the file is read.
    std::fclose(file);
    const LoadDisplacementData read = readLoadDisplacementFile(path, kDot);
    const LoadDisplacementData parsed = parseLoadDisplacementText(text, kDot);
    std::filesystem::remove(path);
    EXPECT_EQ(read.lineCount, parsed.lineCount);
    EXPECT_EQ(read.points, parsed.points);
}

TEST(ReadFile, AMissingFileIsAFileError) {
    try {
        readLoadDisplacementFile("/nonexistent/curve.csv", kDot);
        // Reached only if nothing was thrown. An exception of another type passes the handler and
        // fails the test as well.
        FAIL();
    } catch (const FileError& error) {
        EXPECT_EQ(error.message(), "Cannot open file \"/nonexistent/curve.csv\". No such file or directory");
    }
}

// On Linux a folder can be opened for reading and only the read itself fails, so checking the
// opening alone would not be enough.
TEST(ReadFile, AFolderIsAFileError) {
    EXPECT_THROW(readLoadDisplacementFile("/tmp", kDot), FileError);
}

} // namespace
} // namespace quarvex

namespace quarvex {
namespace {

// Large texts are read in two halves at once; the result must not show where the halves meet.
struct LargeCase {
    const char* lineBreak;
    // Counted like stoppedAtLine, from 0 at the header. The header is skipped and cannot fail,
    // which leaves 0 free to mean none.
    std::size_t badLine; // 0: none
};

class LargeTextTest : public testing::TestWithParam<LargeCase> {};

TEST_P(LargeTextTest, ReadsAsOneWhole) {
    constexpr std::size_t kLines = 120001; // about 1.6 MB, header included
    std::string text = "header";
    for (std::size_t line = 1; line < kLines; ++line) {
        text += GetParam().lineBreak;
        // Each line carries its own number, 17 giving "17.5,3", so a line lost, doubled or out of
        // order where the halves meet changes a point. The break goes before the line, so the text
        // ends without one.
        text += line == GetParam().badLine ? "x,y" : std::to_string(line) + ".5," + std::to_string(line % 7);
    }
    const LoadDisplacementData data = parseLoadDisplacementText(text, kDot);
    EXPECT_EQ(data.lineCount, kLines);
    const std::size_t read = GetParam().badLine ? GetParam().badLine - 1 : kLines - 1;
    if (GetParam().badLine)
        EXPECT_EQ(data.stoppedAtLine, GetParam().badLine);
    else
        EXPECT_FALSE(data.stoppedAtLine);
    ASSERT_EQ(data.points.size(), read);
    for (std::size_t i = 0; i < read; ++i)
        ASSERT_EQ(data.points[i], (Point{static_cast<double>(i + 1) + 0.5, static_cast<double>((i + 1) % 7)})) << i;
}

// The bad lines lie near the start, around the middle and at the end; 120000 is the last line. A
// stop in the first half has to discard the points of the second, and a stop in the second has to
// add the lines of the first to its number.
INSTANTIATE_TEST_SUITE_P(Halves, LargeTextTest,
                         testing::Values(LargeCase{"\n", 0}, LargeCase{"\r\n", 0}, LargeCase{"\r", 0},
                                         LargeCase{"\n", 17}, LargeCase{"\r\n", 60000}, LargeCase{"\n", 60001},
                                         LargeCase{"\n", 119999}, LargeCase{"\r\n", 120000}));

TEST(ParseText, AFailureInTheSecondHalfReachesTheCaller) {
    std::string text = "header";
    // With the header this makes 200000 lines, about 1.7 MB, enough for the text to be read in
    // halves.
    for (int line = 1; line < 200000; ++line) {
        text += '\n';
        text += std::to_string(line);
        text += ",1";
    }
    // The second half's point buffer cannot be had; the first half's, on this thread, can.
    const testing_support::LargeAllocationFailure noMemory(64 * 1024);
    // An exception that leaves the function of a std::thread ends the whole program, so a failure
    // on another thread has to be caught there and thrown again on this one.
    EXPECT_THROW(parseLoadDisplacementText(text, kDot), std::bad_alloc);
}

} // namespace
} // namespace quarvex
