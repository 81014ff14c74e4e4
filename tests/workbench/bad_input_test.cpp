/*
 * Puts byte strings through a file on disk, the import and Calculate, and compares the messages of
 * both steps with the expected ones. A parameterized fixture writes the bytes of a table's case,
 * imports them, takes the recorded events, then calculates and takes the events again, so that a
 * message is tied to its step. Two further tests import a path that cannot be read and expect a
 * result of 0 and a Calculate that finds no data.
 */
#include "workbench/workbench_fixture.h"

#include <filesystem>

// The whole import and Calculate on files that no test rig should write but some do: each ends in the
// messages below, never in a crash or in results that the file does not hold.
namespace quarvex {
namespace {

using testing_support::WorkbenchTest;
using Events = std::vector<std::string>;
using namespace std::string_literals;

struct BadFileCase {
    const char* name;
    // A std::string and not a C string, since several cases hold NUL bytes; the s suffix on their
    // literals keeps what follows the first NUL.
    std::string bytes;
    Events import;    // what the import shows
    Events calculate; // what Calculate then shows
    bool calculated;  // whether Calculate ran to its end
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in place of the
// raw bytes.
void PrintTo(const BadFileCase& c, std::ostream* out) {
    *out << c.name;
}

class BadFileTest : public WorkbenchTest, public testing::WithParamInterface<BadFileCase> {};

TEST_P(BadFileTest, ImportAndCalculateShowWhatTheFileHolds) {
    const BadFileCase& c = GetParam();
    bench.importFile(writeCurve("bad.csv", c.bytes));
    // Taking the events also empties the list, or the import's message would turn up again after
    // Calculate.
    EXPECT_EQ(takeEvents(), c.import);
    EXPECT_EQ(bench.calculate(), c.calculated);
    EXPECT_EQ(takeEvents(), c.calculate);
}

const char* const kImportFirst = "Information: Import Data first!";

// The worked example, then what a test rig might write after it.
const std::string kGoodLines = "d,f\n0,0\n1,10\n2,16\n3,19\n4,20\n5,18\n6,15\n";
// The header counts as a line: with the 7 points it makes the 8 imported, and the bad line is the
// ninth.
const char* const kEightOfNine = "Information: This File contains 9 Lines. Only 8 Lines of date have been imported!";

// Right for ASCII alone: after the byte order mark each character is followed by a zero high byte.
// The braced list appends that zero as a character; as a C string it would append nothing.
std::string utf16le(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (const char c : ascii)
        out += {c, '\0'};
    return out;
}

// Binary makes 4 lines because CR LF, LF and a lone CR each end one. "\x7F" stands apart from
// "ELF" because the E would otherwise join the hex escape. In Utf16OddLength the last line would
// read as the point 7,1, but half a UTF-16 unit follows and the line is not imported. A nonzero
// number over 0 is reported as a division by zero, 0 over 0 as an invalid operation. The case
// names become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Files, BadFileTest,
    testing::Values(
        BadFileCase{"Empty", "", {"Information: 0 Lines of date have been imported!"}, {kImportFirst}, false},
        BadFileCase{"Binary",
                    "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0"s,
                    {"Information: This File contains 4 Lines. Only 1 Lines of date have been imported!"},
                    {kImportFirst},
                    false},
        BadFileCase{"BinaryAfterTheData",
                    kGoodLines + "\x7F"
                                 "ELF\x02\x01\x01\0\0\0"s,
                    {kEightOfNine},
                    {},
                    true},
        BadFileCase{"NulBytes",
                    "d,f\n0,0\0\0\n1,10\0x\n2,16\n3,19\n4,20\n5,18\n6,15\n"s,
                    {"Information: 8 Lines of date have been imported!"},
                    {},
                    true},
        BadFileCase{"InvalidUtf8", kGoodLines + "\xC3\x28,\xFF\n", {kEightOfNine}, {}, true},
        BadFileCase{"Utf16OddLength", utf16le(kGoodLines + "7,1") + "0", {kEightOfNine}, {}, true},
        BadFileCase{"Overflow", kGoodLines + "1e400,5\n", {kEightOfNine}, {}, true},
        BadFileCase{"NotANumber", kGoodLines + "7,nan\n", {kEightOfNine}, {}, true},
        BadFileCase{"Infinity", kGoodLines + "inf,5\n", {kEightOfNine}, {}, true},
        BadFileCase{"UnbalancedQuote", kGoodLines + "\"7,10\n", {kEightOfNine}, {}, true},
        // Values the file does hold but whose arithmetic leaves the doubles: the fault is named.
        BadFileCase{"LoadsNearTheLargestDouble",
                    "d,f\n0,0\n1,1e308\n2,1.7e308\n3,1e308\n",
                    {"Information: 5 Lines of date have been imported!"},
                    {"Error: Floating point overflow"},
                    false},
        BadFileCase{"DisplacementsNearTheLargestDouble",
                    "d,f\n0,0\n1e308,5\n1.7e308,10\n1.79e308,2\n",
                    {"Information: 5 Lines of date have been imported!"},
                    {"Error: Floating point overflow"},
                    false},
        BadFileCase{"SubnormalValues",
                    "d,f\n0,0\n1e-320,1e-320\n2e-320,3e-320\n3e-320,1e-320\n",
                    {"Information: 5 Lines of date have been imported!"},
                    {"Warning: Floating point division by zero Initial Stiffness can't not be calculated! Check the "
                     "Data!"},
                    true},
        BadFileCase{"OneDisplacement",
                    "d,f\n1,1\n1,3\n1,2\n",
                    {"Information: 4 Lines of date have been imported!"},
                    {"Error: Floating point division by zero"},
                    false},
        BadFileCase{"NoLoad",
                    "d,f\n0,0\n1,0\n2,0\n",
                    {"Information: 4 Lines of date have been imported!"},
                    {"Error: Invalid floating point operation"},
                    false}),
    [](const testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

// Files that cannot be read at all: the reason is shown and Calculate asks for an import.
class UnreadableFileTest : public WorkbenchTest {};

TEST_F(UnreadableFileTest, AFolderGivenAsTheFileIsShownAsAnError) {
    const std::string folder = testFolder();
    EXPECT_EQ(bench.importFile(folder), 0u);
    // The words after the path are the operating system's own text for the error.
    EXPECT_EQ(takeEvents(), Events{"Error: Cannot open file \"" + folder + "\". Is a directory"});
    EXPECT_FALSE(bench.calculate());
    EXPECT_EQ(takeEvents(), Events{kImportFirst});
}

TEST_F(UnreadableFileTest, AFileThatDisappearedAfterTheDialogIsShownAsAnError) {
    const std::string path = writeCurve("gone.csv", "d,f\n0,0\n1,10\n");
    std::filesystem::remove(path);
    EXPECT_EQ(bench.importFile(path), 0u);
    EXPECT_EQ(takeEvents(), Events{"Error: Cannot open file \"" + path + "\". No such file or directory"});
    EXPECT_FALSE(bench.calculate());
    EXPECT_EQ(takeEvents(), Events{kImportFirst});
}

} // namespace
} // namespace quarvex
