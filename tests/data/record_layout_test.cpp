/*
 * Reads small record fixtures and texts and checks which field separator, decimal mark, columns
 * and units are found, or that the reading is refused. One table drives the fixture test: a row
 * gives a file and what the caller asked for, then either part of a refusal message or the layout
 * and points expected. Three further tests build their text in memory: one puts given columns and
 * units against a contradicting header, one covers the stiffness unit, and one reads a text of
 * more than a megabyte.
 */
#include "data/record_layout.h"

#include "platform/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarvex {
namespace {

// One row of the table. With a refusal given, the test returns before it looks at the fields after
// it, so those rows fill them with empty values.
struct LayoutCase {
    const char* file;
    RecordFileLayout asked;
    // What is read; an empty refusal when the file reads.
    const char* refusal;
    FieldSeparator separator;
    DecimalMark decimal;
    // Displacement column first, then load column, both counted from 1: a file headed
    // "Force,Displacement" gives {2, 1}.
    RecordColumns columns;
    std::size_t headerLines;
    RecordUnits units;
    std::vector<Point> points;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LayoutCase. A failing row is then named by its file and by what was asked, not by a dump of its
// bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.file << " asked " << separatorName(c.asked.separator) << "/" << decimalName(c.asked.decimal);
}

class RecordLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

// A refusal has to do more than give its reason: the message must also name both options with
// which the user can settle the question.
TEST_P(RecordLayoutTable, ReadsAsTheLabWroteItOrRefuses) {
    const LayoutCase& c = GetParam();
    const std::string path = std::string(QUARVEX_FIXTURES "/records/") + c.file;
    if (*c.refusal != '\0') {
        try {
            readLaidOutFile(path, c.asked);
            // FAIL() records the failure and returns from the test, so a file that reads against
            // expectation never gets to the comparisons below.
            FAIL() << "read without a word";
        } catch (const Exception& error) {
            EXPECT_NE(error.message().find(c.refusal), std::string::npos) << error.message();
            EXPECT_NE(error.message().find("--separator"), std::string::npos) << error.message();
            EXPECT_NE(error.message().find("--decimal"), std::string::npos) << error.message();
        }
        return;
    }
    const LaidOutRecord read = readLaidOutFile(path, c.asked);
    EXPECT_EQ(read.layout.separator, c.separator);
    EXPECT_EQ(read.layout.decimal, c.decimal);
    EXPECT_EQ(read.layout.layout.columns, c.columns);
    EXPECT_EQ(read.record.headerLines, c.headerLines);
    EXPECT_EQ(read.layout.units, c.units);
    // The loop indexes both lists by the expected size, so a different count has to end the test
    // here.
    ASSERT_EQ(read.record.points.size(), c.points.size());
    for (std::size_t i = 0; i < c.points.size(); ++i) {
        // Exact comparison works because the coordinates in the table, such as 1.5 and 10.25, have
        // exact binary values.
        EXPECT_EQ(read.record.points[i].x, c.points[i].x) << i;
        EXPECT_EQ(read.record.points[i].y, c.points[i].y) << i;
    }
    // An empty value means that the reading went through to the end of the file without reporting
    // a stop.
    EXPECT_FALSE(read.record.stoppedAtLine);
}

const std::vector<Point> kGerman = {{0, 0}, {1.5, 10.25}, {3.0, 20.5}};
constexpr RecordFileLayout kAuto{};
// Sets only the separator and the decimal mark; columns and units keep their defaults and are
// still taken from the file.
RecordFileLayout asked(FieldSeparator separator, DecimalMark decimal) {
    RecordFileLayout layout;
    layout.separator = separator;
    layout.decimal = decimal;
    return layout;
}

// Several files come up more than once to show what an answer from the caller changes.
// blank_decimal_comma.csv is refused when nothing is asked, but reads with either the blank given
// as separator or the comma given as decimal mark: one answer is enough to settle the other. The
// rows have no names, so GoogleTest numbers them from 0, and a row put in between shifts the
// numbers of those after it.
INSTANTIATE_TEST_SUITE_P(
    Files, RecordLayoutTable,
    ::testing::Values(
        LayoutCase{"semicolon_decimal_comma.csv",
                   kAuto,
                   "",
                   FieldSeparator::Semicolon,
                   DecimalMark::Comma,
                   {1, 2},
                   1,
                   {},
                   kGerman},
        LayoutCase{"tab_decimal_comma.csv", kAuto, "", FieldSeparator::Tab, DecimalMark::Comma, {1, 2}, 1, {}, kGerman},
        LayoutCase{"units_in_brackets.csv",
                   kAuto,
                   "",
                   FieldSeparator::Comma,
                   DecimalMark::Point,
                   {1, 2},
                   1,
                   {"mm", "kN"},
                   kGerman},
        LayoutCase{"units_row.csv",
                   kAuto,
                   "",
                   FieldSeparator::Semicolon,
                   DecimalMark::Comma,
                   {1, 2},
                   2,
                   {"mm", "kN"},
                   kGerman},
        // The names place the columns; the time column before them is left out.
        LayoutCase{"time_column_first.csv",
                   kAuto,
                   "",
                   FieldSeparator::Comma,
                   DecimalMark::Point,
                   {3, 2},
                   1,
                   {"mm", "kN"},
                   kGerman},
        // The header row "Force,Displacement" over a units row: both read from the names.
        LayoutCase{"force_first_two_headers.csv",
                   kAuto,
                   "",
                   FieldSeparator::Comma,
                   DecimalMark::Point,
                   {2, 1},
                   2,
                   {"mm", "kN"},
                   {{0, 0}, {1, 10}, {2, 20}, {3, 15}}},
        LayoutCase{"ambiguous_commas.csv", kAuto, "may hold whole numbers", {}, {}, {}, 0, {}, {}},
        // Three fields are as ambiguous as four: "0,0,0" may be 0 and 0,0 as well as three zeros.
        LayoutCase{"ambiguous_three_commas.csv", kAuto, "may hold whole numbers", {}, {}, {}, 0, {}, {}},
        // Told that the commas separate, the same file is four whole numbers a line.
        LayoutCase{"ambiguous_commas.csv",
                   asked(FieldSeparator::Comma, DecimalMark::Auto),
                   "",
                   FieldSeparator::Comma,
                   DecimalMark::Point,
                   {1, 2},
                   1,
                   {},
                   {{0, 0}, {1, 5}, {3, 0}}},
        LayoutCase{"mixed_decimals.csv", kAuto, "mark decimals differently", {}, {}, {}, 0, {}, {}},
        LayoutCase{"mixed_separators.csv", kAuto, "separate their fields differently", {}, {}, {}, 0, {}, {}},
        LayoutCase{"blank_decimal_comma.csv", kAuto, "may hold whole numbers", {}, {}, {}, 0, {}, {}},
        LayoutCase{"blank_decimal_comma.csv",
                   asked(FieldSeparator::Blank, DecimalMark::Auto),
                   "",
                   FieldSeparator::Blank,
                   DecimalMark::Comma,
                   {1, 2},
                   1,
                   {},
                   kGerman},
        LayoutCase{"blank_decimal_comma.csv",
                   asked(FieldSeparator::Auto, DecimalMark::Comma),
                   "",
                   FieldSeparator::Blank,
                   DecimalMark::Comma,
                   {1, 2},
                   1,
                   {},
                   kGerman},
        LayoutCase{"units_in_brackets.csv",
                   asked(FieldSeparator::Comma, DecimalMark::Comma),
                   "both separate",
                   {},
                   {},
                   {},
                   0,
                   {},
                   {}}));

// The header alone would place the displacement in column 3 and the load in column 2, in mm and
// kN. The layout asks for the opposite columns and other units, so the expected values can't have
// come from the names.
TEST(RecordLayout, GivenUnitsAndColumnsOverTheHeader) {
    RecordFileLayout layout;
    layout.columns = RecordColumns{2, 3};
    layout.units = RecordUnits{"in", "kip"};
    const LaidOutRecord read = readLaidOutText("Time (s),Load (kN),Displacement (mm)\n0.5,1,2\n", layout);
    EXPECT_EQ(read.layout.layout.columns, (RecordColumns{2, 3}));
    EXPECT_EQ(read.layout.units, (RecordUnits{"in", "kip"}));
}

// The displacement unit decides: with mm and no load unit the result is "1/mm", while kN without a
// displacement unit gives an empty text.
TEST(RecordLayout, StiffnessUnitIsLoadPerDisplacementWhenTheDisplacementsUnitIsKnown) {
    const std::pair<RecordUnits, std::string> cases[] = {
        {{"mm", "kN"}, "kN/mm"}, {{"mm", ""}, "1/mm"}, {{"", "kN"}, ""}, {{}, ""}};
    for (const auto& [units, expected] : cases)
        EXPECT_EQ(stiffnessUnit(units), expected) << units.displacement << ',' << units.load;
}

// The fast reading of plain lines and the field splitter must agree on where a separated line's fields
// lie, also past a megabyte, where the text is read in two halves.
TEST(RecordLayout, LongSemicolonRecordReadsEveryLine) {
    std::string text = "Weg;Kraft\n";
    // A line takes 10 to 15 bytes, so this many make about 1.7 MB, enough to pass the size from
    // which the text is read in halves.
    const int lines = 120000;
    for (int i = 0; i < lines; ++i)
        text += std::to_string(i) + ",25; " + std::to_string(i % 7) + ",5\n";
    // The last line breaks the pattern on purpose: three fields and no decimal comma. It still
    // counts as a point, which is why one more than `lines` is expected.
    text += "1;2;3\n";
    const LaidOutRecord read = readLaidOutText(text, kAuto);
    ASSERT_EQ(read.record.points.size(), static_cast<std::size_t>(lines) + 1);
    // Line i holds i + 0.25 and i % 7 + 0.5, so a point that is lost or doubled where the halves
    // meet shifts this one. For i = 119999 the values are 119999.25 and 5.5.
    EXPECT_EQ(read.record.points[lines - 1].x, lines - 1 + 0.25);
    EXPECT_EQ(read.record.points[lines - 1].y, (lines - 1) % 7 + 0.5);
    EXPECT_EQ(read.record.points[lines].x, 1);
}

} // namespace
} // namespace quarvex
