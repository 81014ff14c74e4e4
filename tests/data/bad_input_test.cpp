#include "data/load_displacement_file.h"
#include "data/test_record.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

// What reading makes of files that no test rig should write but some do: every one gives a count of
// lines and the points before the first line that is no data, never a crash and never a number that is
// not in the file.
namespace quarvex {
namespace {

const NumberFormat kDot{"."};

std::string utf16le(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (const char c : ascii)
        out += {c, '\0'};
    return out;
}

struct BadBytesCase {
    const char* name;
    std::string bytes;
    std::size_t lineCount;
    std::optional<std::size_t> stoppedAt;
    std::vector<Point> points;
};

class BadBytesTest : public testing::TestWithParam<BadBytesCase> {};

TEST_P(BadBytesTest, ReadsThePointsBeforeTheFirstLineThatIsNoData) {
    const BadBytesCase& c = GetParam();
    const LoadDisplacementData data = parseLoadDisplacementBytes(c.bytes, kDot);
    EXPECT_EQ(data.lineCount, c.lineCount);
    EXPECT_EQ(data.stoppedAtLine, c.stoppedAt);
    EXPECT_EQ(data.points, c.points);
    // A test record reads the same bytes with the same result.
    const TestRecord record = parseTestRecordBytes(c.bytes, RecordLayout{{}, 1}, kDot);
    EXPECT_EQ(record.points, c.points);
    EXPECT_EQ(record.lineCount, c.lineCount);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Files, BadBytesTest,
    testing::Values(
        BadBytesCase{"Empty", "", 0, std::nullopt, {}},
        BadBytesCase{"Binary", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0"s, 4, 1, {}},
        BadBytesCase{"BinaryAfterData",
                     "d,f\n1,2\n\x7F"
                     "ELF\x02\x01\x01\0\0\0\n"s,
                     3,
                     2,
                     {{1, 2}}},
        // A NUL ends a line's fields; the line's rest is padding.
        BadBytesCase{"NulEndsTheLine", "d,f\n1,2\0\0junk\n3,4\n"s, 3, std::nullopt, {{1, 2}, {3, 4}}},
        BadBytesCase{"NulInsideANumber",
                     "d,f\n1,2\n3,4\0"
                     "5\n"s,
                     3,
                     std::nullopt,
                     {{1, 2}, {3, 4}}},
        BadBytesCase{"OnlyNuls", "\0\0\0\0"s, 1, std::nullopt, {}},
        BadBytesCase{"NulLine", "d,f\n\0\0\n1,2\n"s, 3, 1, {}},
        BadBytesCase{"InvalidUtf8InData", "d,f\n1,2\n\xC3\x28,\xFF\n3,4\n", 4, 2, {{1, 2}}},
        BadBytesCase{"InvalidUtf8InHeader", "\xC0\xAF\xFF\n1,2\n", 2, std::nullopt, {{1, 2}}},
        BadBytesCase{"Utf16OddLength", utf16le("d,f\n1,2\n3,4") + "5", 3, 2, {{1, 2}}},
        BadBytesCase{
            "Utf16LoneSurrogate", utf16le("d,f\n1,2\n") + "\x00\xD8"s + utf16le(",3\n").substr(2), 3, 2, {{1, 2}}},
        BadBytesCase{"Overflow", "d,f\n0,0\n1e400,1\n", 3, 2, {{0, 0}}},
        BadBytesCase{"NegativeOverflow", "d,f\n0,0\n1,-1e400\n", 3, 2, {{0, 0}}},
        BadBytesCase{"NotANumber", "d,f\n0,0\nnan,1\n", 3, 2, {{0, 0}}},
        BadBytesCase{"Infinity", "d,f\n0,0\n1,inf\n", 3, 2, {{0, 0}}},
        BadBytesCase{"Hexadecimal", "d,f\n0,0\n0x10,1\n", 3, 2, {{0, 0}}},
        BadBytesCase{"DoubleSign", "d,f\n0,0\n--1,1\n", 3, 2, {{0, 0}}},
        BadBytesCase{"ExponentWithoutDigits", "d,f\n0,0\n1e,1\n", 3, 2, {{0, 0}}},
        BadBytesCase{"QuotedDecimalComma", "d,f\n0,0\n\"1,5\",1\n", 3, 2, {{0, 0}}},
        // Unquoted, the comma separates: "1,5" is two fields.
        BadBytesCase{"DecimalCommaSplits", "d,f\n1,5\n", 2, std::nullopt, {{1, 5}}},
        BadBytesCase{"UnderflowReadsAsZero", "d,f\n1e-400,1\n", 2, std::nullopt, {{0, 1}}},
        // An open quote runs to the line's end.
        BadBytesCase{"OpenQuoteSwallowsTheLine", "d,f\n\"1,2\n3,4\n", 3, 1, {}},
        BadBytesCase{"OpenQuoteOnTheLastField", "d,f\n1,\"2\n3,4\n", 3, std::nullopt, {{1, 2}, {3, 4}}},
        BadBytesCase{"QuoteAfterANumber", "d,f\n1,2\"\n", 2, 1, {}},
        BadBytesCase{"StrayQuoteInAQuotedField", "d,f\n\"1\"\"\",2\n", 2, 1, {}}),
    [](const testing::TestParamInfo<BadBytesCase>& info) { return std::string(info.param.name); });

TEST(BadBytes, AFiftyMegabyteLineWithoutABreakIsOneLine) {
    const std::string header(50u << 20, 'a');
    LoadDisplacementData data = parseLoadDisplacementBytes(header, kDot);
    EXPECT_EQ(data.lineCount, 1u);
    EXPECT_TRUE(data.points.empty());

    // As a data line: fifty million digits are too large for a double, and fifty million zeros after the
    // point are a zero.
    const std::string digits = "d,f\n" + std::string(50u << 20, '7') + ",1";
    data = parseLoadDisplacementBytes(digits, kDot);
    EXPECT_EQ(data.lineCount, 2u);
    EXPECT_EQ(data.stoppedAtLine, 1u);
    const std::string zeros = "d,f\n0." + std::string(50u << 20, '0') + "1,1";
    data = parseLoadDisplacementBytes(zeros, kDot);
    EXPECT_EQ(data.points, (std::vector<Point>{{0, 1}}));
}

TEST(BadBytes, TenMillionEmptyLinesAreCountedAfterTheData) {
    for (const std::string lineBreak : {"\n", "\r\n"}) {
        std::string text = "d,f" + lineBreak + "1,2" + lineBreak;
        text.reserve(text.size() + 10'000'000 * lineBreak.size());
        for (int i = 0; i < 10'000'000; ++i)
            text += lineBreak;
        const LoadDisplacementData data = parseLoadDisplacementBytes(text, kDot);
        EXPECT_EQ(data.lineCount, 10'000'002u);
        EXPECT_EQ(data.stoppedAtLine, 2u);
        EXPECT_EQ(data.points, (std::vector<Point>{{1, 2}}));
    }
}

// Files that cannot be read: each is a FileError with the system's reason.
class UnreadableFileTest : public testing::Test {
protected:
    // A folder of this run's own. The runner starts these tests side by side, and other builds on the machine
    // run them too: a folder they shared was removed by one test while another waited on the pipe in it.
    void SetUp() override {
        std::string made = testing::TempDir() + "quarvex-unreadable-XXXXXX";
        ASSERT_NE(::mkdtemp(made.data()), nullptr) << std::strerror(errno);
        folder = made + "/";
    }
    void TearDown() override {
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }

    std::string openError(const std::string& path) {
        try {
            readLoadDisplacementFile(path, kDot);
        } catch (const FileError& error) {
            return error.message();
        }
        return "read";
    }

    std::string folder;
};

TEST_F(UnreadableFileTest, AFolderGivenAsTheFile) {
    EXPECT_EQ(openError(folder), "Cannot open file \"" + folder + "\". Is a directory");
}

TEST_F(UnreadableFileTest, ADeviceThatNeverEnds) {
    for (const char* device : {"/dev/zero", "/dev/urandom", "/dev/null"})
        EXPECT_EQ(openError(device),
                  "Cannot open file \"" + std::string(device) + "\". It is a device, not a file or a pipe");
}

// A pipe ends when its writer closes it: it is read, not refused as a device is.
TEST_F(UnreadableFileTest, APipeIsReadToItsEnd) {
    const std::string path = folder + "pipe";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    std::thread writer([&] { std::ofstream(path) << "d,f\n1,2\n3,4\n"; });
    std::vector<Point> points;
    try {
        points = readLoadDisplacementFile(path, kDot).points;
    } catch (const FileError& error) {
        ADD_FAILURE() << error.message();
        // The writer waits for a reader to open the pipe: one that does not wait for a writer lets it end.
        ::close(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    }
    writer.join();
    EXPECT_EQ(points, (std::vector<Point>{{1, 2}, {3, 4}}));
}

TEST_F(UnreadableFileTest, AFileThatDisappearedBeforeTheRead) {
    const std::string path = folder + "gone.csv";
    std::ofstream(path) << "d,f\n1,2\n";
    std::filesystem::remove(path);
    EXPECT_EQ(openError(path), "Cannot open file \"" + path + "\". No such file or directory");
}

TEST_F(UnreadableFileTest, AFileWithoutReadPermission) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads a file whatever its permissions";
    const std::string path = folder + "locked.csv";
    std::ofstream(path) << "d,f\n1,2\n";
    std::filesystem::permissions(path, std::filesystem::perms::none);
    EXPECT_EQ(openError(path), "Cannot open file \"" + path + "\". Permission denied");
}

} // namespace
} // namespace quarvex
