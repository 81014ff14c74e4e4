/*
 * Pins how one line of delimited text falls apart into fields. A table runs splitFields, which
 * returns the fields of a line all at once, and a single test drives FieldSplitter by hand, one
 * next call per field, to see where it stands once the line is used up.
 */
#include "data/field_splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarvex {
namespace {

struct SplitCase {
    std::string line;
    std::vector<std::string> fields;
};

// Prints the line quoted and escaped, so that a tab, a NUL or another control byte can be seen in
// a failure message.
void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.line);
}

class FieldSplitterTest : public testing::TestWithParam<SplitCase> {};

TEST_P(FieldSplitterTest, SplitsLikeTheDelimitedTextRule) {
    EXPECT_EQ(splitFields(GetParam().line), GetParam().fields);
}

// Blanks beside a comma belong to it, and a run of blanks separates once, but each comma counts:
// "1,,2" has an empty middle field. "1," ends in an empty field while "1, " does not.
INSTANTIATE_TEST_SUITE_P(Lines, FieldSplitterTest,
                         testing::Values(SplitCase{"1,2", {"1", "2"}}, SplitCase{"1\t2", {"1", "2"}},
                                         SplitCase{"1   2", {"1", "2"}}, SplitCase{"1 , 2", {"1", "2"}},
                                         SplitCase{"  1,2  ", {"1", "2"}}, SplitCase{"1;2", {"1;2"}},
                                         SplitCase{"1,,2", {"1", "", "2"}}, SplitCase{"1,", {"1", ""}},
                                         SplitCase{"1, ", {"1"}}, SplitCase{",1", {"", "1"}}, SplitCase{"", {}},
                                         SplitCase{"   ", {}}, SplitCase{"1,2,3,4", {"1", "2", "3", "4"}},
                                         SplitCase{"\"1.5\",\"2\"", {"1.5", "2"}}, SplitCase{"\"a,b\",c", {"a,b", "c"}},
                                         SplitCase{"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
                                         SplitCase{"\"ab\"cd", {"ab", "cd"}}, SplitCase{"\"open", {"open"}},
                                         SplitCase{"\" 1 \",2", {" 1 ", "2"}},
                                         SplitCase{std::string("1\0,2", 4), {"1"}}, // nothing after a NUL is read
                                         SplitCase{"1\x1f"
                                                   "2",
                                                   {"1", "2"}},
                                         SplitCase{"\xC2\xB5m,2", {"\xC2\xB5m", "2"}}));

TEST(FieldSplitter, StopsAtTheLineBreak) {
    const std::string text = "1,2\r\n3,4";
    FieldSplitter splitter(text.data(), text.data() + text.size());
    std::string_view field;
    ASSERT_TRUE(splitter.next(field));
    EXPECT_EQ(field, "1");
    ASSERT_TRUE(splitter.next(field));
    EXPECT_EQ(field, "2");
    EXPECT_FALSE(splitter.next(field));
    // The splitter halts on the break, not behind it, so whoever reads on still has to step over
    // "\r\n".
    EXPECT_EQ(*splitter.position(), '\r');
}

} // namespace
} // namespace quarvex
