/*
 * Feeds argument lists to the parsers of the analyze and series commands and checks the options
 * that come back. A parse that succeeds yields a result that tests as true. A refused one yields a
 * result that tests as false and leaves its reason in the UsageError passed in. The tests
 * therefore assert the result before they read through it, and print the message when that
 * assertion fails. Both parsers take an optional NumberFormat that sets the decimal mark, and the
 * tests that leave it out expect a point. The last test covers the filling in of {stem} in output
 * names.
 */
#include "cli/analyze_options.h"

#include <gtest/gtest.h>

namespace quarvex {
namespace {

using Args = std::vector<std::string>;

// A factor not given: the edit keeps the text the window starts with.
const std::string kUnset = "(the window's)";

// One argument list and what it must parse to. The three factors stand in the order reduction,
// secant, park, and kUnset marks a factor that must be absent. An empty string is a different
// expectation: the option was given with an empty value.
struct OptionsCase {
    Args args;
    std::string reduction, secant, park;
    std::vector<std::string> files;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OptionsCase. A failing case is then shown by its arguments.
void PrintTo(const OptionsCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.args);
}

class ParseOptionsTest : public testing::TestWithParam<OptionsCase> {};

TEST_P(ParseOptionsTest, TakesValuesExactlyAsWritten) {
    UsageError error;
    const auto options = parseAnalyzeOptions(GetParam().args, error);
    ASSERT_TRUE(options) << error.message;
    // value_or turns an absent factor into kUnset, so a single comparison tells absent from empty:
    // "--reduction=" has to give "" and not kUnset.
    EXPECT_EQ(options->factors.reduction.value_or(kUnset), GetParam().reduction);
    EXPECT_EQ(options->factors.secant.value_or(kUnset), GetParam().secant);
    EXPECT_EQ(options->factors.park.value_or(kUnset), GetParam().park);
    EXPECT_EQ(options->files, GetParam().files);
}

// The value starts after the first equals sign, so "--secant=a=b" gives "a=b", and blanks around a
// value are kept. After "--" everything is a file, even "--park" and "-".
INSTANTIATE_TEST_SUITE_P(
    Forms, ParseOptionsTest,
    testing::Values(OptionsCase{{"a.csv"}, kUnset, kUnset, kUnset, {"a.csv"}},
                    OptionsCase{{"--park", "0.6", "a.csv", "b.csv"}, kUnset, kUnset, "0.6", {"a.csv", "b.csv"}},
                    OptionsCase{{"--park=0.6", "a.csv"}, kUnset, kUnset, "0.6", {"a.csv"}},
                    OptionsCase{{"--reduction=", "a.csv"}, "", kUnset, kUnset, {"a.csv"}},
                    OptionsCase{{"--park=-0.5", "a.csv"}, kUnset, kUnset, "-0.5", {"a.csv"}},
                    OptionsCase{{"--secant", " 0,2 ", "a.csv"}, kUnset, " 0,2 ", kUnset, {"a.csv"}},
                    OptionsCase{{"--secant=a=b", "a.csv"}, kUnset, "a=b", kUnset, {"a.csv"}},
                    OptionsCase{{"a.csv", "--", "--park", "-"}, kUnset, kUnset, kUnset, {"a.csv", "--park", "-"}}));

// A number's decimal mark may be a point in every locale, and the locale's own mark as well. A factor goes
// to the window's edit in the locale's form; a text that reads in neither is passed on as written, for the
// edit's refusal to quote it.
TEST(ParseOptions, NumbersTakeAPointOrTheLocalesMark) {
    // Each row holds the locale's mark, the arguments, the park text expected and the tolerance
    // expected. With a comma as the mark, "0.7" becomes "0,7" and " -0.25 " becomes " -0,25 " with
    // its blanks kept, while "1.5.2" is no number and stays as it is. Rows without a tolerance
    // option expect 0.5.
    const struct {
        const char* separator;
        Args args;
        std::string park;
        double tolerance;
    } cases[] = {
        {",", {"--park", "0.7", "--reversal-tolerance", "1.5"}, "0,7", 1.5},
        {",", {"--park", "0,7", "--reversal-tolerance", "1,5"}, "0,7", 1.5},
        {",", {"--park", " -0.25 "}, " -0,25 ", 0.5},
        {",", {"--park", "1.5.2"}, "1.5.2", 0.5},
        {",", {"--park", "1,5.2"}, "1,5.2", 0.5},
        {",", {"--park", "abc"}, "abc", 0.5},
        {".", {"--park", "0.7", "--reversal-tolerance", "1.5"}, "0.7", 1.5},
        {".", {"--park", "0,7"}, "0,7", 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args) + " with the locale's mark " + c.separator);
        // The rows are const, so the file name that both parsers require is added to a copy.
        Args args = c.args;
        args.push_back("a.csv");
        UsageError error;
        const auto options = parseAnalyzeOptions(args, error, NumberFormat{c.separator});
        ASSERT_TRUE(options) << error.message;
        EXPECT_EQ(options->factors.park, c.park);
        // A row that gives only --park leaves the record empty, and 0.5 then stands in to match
        // the row's last column.
        EXPECT_EQ(options->record ? options->record->phases.reversalTolerance : 0.5, c.tolerance);
        // The series parser must bring factors into the same form as the analyze parser.
        const auto series = parseSeriesOptions(args, error, NumberFormat{c.separator});
        ASSERT_TRUE(series) << error.message;
        EXPECT_EQ(series->factors.park, c.park);
    }
    // Percentages are refused during parsing when they do not read, unlike factors, which are
    // passed on. "1,5" fails where the mark is a point, and two marks in one number fail even
    // where the comma is the mark.
    const struct {
        const char* separator;
        Args args;
    } refused[] = {
        {".", {"--reversal-tolerance", "1,5", "a.csv"}},
        {",", {"--phase-growth", "1,5,0", "a.csv"}},
        {",", {"--phase-growth", "1.5,0", "a.csv"}},
    };
    for (const auto& c : refused) {
        UsageError error;
        EXPECT_FALSE(parseAnalyzeOptions(c.args, error, NumberFormat{c.separator})) << ::testing::PrintToString(c.args);
    }
}

TEST(ParseOptions, ReportPictureAndJson) {
    UsageError error;
    // The placeholder {stem} has to come through parsing untouched; expandStem is what replaces
    // it.
    const auto options = parseAnalyzeOptions(
        {"--json", "--report", "out/{stem}.csv", "--picture={stem}.png", "--pdf", "{stem}.pdf", "x"}, error);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->json);
    EXPECT_EQ(options->reportPath, "out/{stem}.csv");
    EXPECT_EQ(options->picturePath, "{stem}.png");
    EXPECT_EQ(options->pdfPath, "{stem}.pdf");
}

TEST(ParseOptions, PictureSizeInPixels) {
    UsageError error;
    // Without --picture-size the size is 587 by 290 pixels.
    const auto standard = parseAnalyzeOptions({"--picture", "a.svg", "x"}, error);
    ASSERT_TRUE(standard) << error.message;
    EXPECT_EQ(std::pair(standard->pictureWidth, standard->pictureHeight), std::pair(587, 290));
    const auto sized = parseAnalyzeOptions({"--picture-size", "1400x900", "--picture", "a.pdf", "x"}, error);
    ASSERT_TRUE(sized) << error.message;
    EXPECT_EQ(std::pair(sized->pictureWidth, sized->pictureHeight), std::pair(1400, 900));
    // Refused are a missing side, a zero side, a blank inside a number and a third side.
    // "99999x10" has the right form and is refused as well, so a side also has an upper limit.
    for (const std::string size : {"1400", "x900", "1400x", "0x900", "1400x0", "14 00x900", "1400x900x2", "99999x10"}) {
        EXPECT_FALSE(parseAnalyzeOptions({"--picture-size=" + size, "x"}, error)) << size;
        // The same UsageError serves the whole loop, so comparing the full text also shows that
        // each refusal replaces the message before it.
        EXPECT_EQ(error.message, "--picture-size: '" + size + "' is not a size WxH in pixels such as 800x600");
    }
}

TEST(ParseOptions, UsageErrors) {
    // The first two lists name no file, and the fourth ends where a value is due. A summary name
    // with {stem} is refused although --report takes one. A tolerance of "-0" is refused too,
    // while a plain 0 is accepted for --phase-growth in the test of record options.
    for (const Args& args :
         {Args{}, Args{"--json"}, Args{"--bogus", "a.csv"}, Args{"a.csv", "--park"},
          // A picture name must say the format; none is guessed.
          Args{"--picture", "out.gif", "a.csv"}, Args{"--picture", "out", "a.csv"},
          Args{"--picture", "out.png/x", "a.csv"},
          // Record options that do not read.
          Args{"--columns", "0,1", "a.csv"}, Args{"--columns", "2", "a.csv"}, Args{"--columns", "a,b", "a.csv"},
          Args{"--columns=1,2,3", "a.csv"}, Args{"--columns", "-1,2", "a.csv"}, Args{"--header-lines", "some", "a.csv"},
          Args{"--header-lines=-1", "a.csv"}, Args{"--envelope", "backbone", "a.csv"},
          Args{"--direction", "up", "a.csv"}, Args{"--summary", "{stem}.csv", "a.csv"},
          // Percentages of the loading phases.
          Args{"--reversal-tolerance", "-1", "a.csv"}, Args{"--reversal-tolerance=-0", "a.csv"},
          Args{"--phase-growth", "five", "a.csv"}, Args{"--phase-growth=", "a.csv"},
          Args{"--phase-growth", "5%", "a.csv"}, Args{"--reversal-tolerance", "0,5", "a.csv"},
          Args{"--reversal-tolerance", "inf", "a.csv"}, Args{"--phase-growth", "nan", "a.csv"},
          Args{"--sheet=", "a.xlsx"}, Args{"a.xlsx", "--sheet"},
          // Jobs below one.
          Args{"-j", "0", "a.csv"}, Args{"-j=0", "a.csv"}, Args{"-j", "-1", "a.csv"}, Args{"-j=two", "a.csv"},
          Args{"a.csv", "-j"}}) {
        // A new error for each list keeps a message from an earlier refusal from satisfying the
        // check that the message is not empty.
        UsageError error;
        EXPECT_FALSE(parseAnalyzeOptions(args, error));
        EXPECT_FALSE(error.message.empty());
    }
}

TEST(ParseOptions, AnyRecordOptionReadsTestRecordsWithTheOthersAtTheirDefaults) {
    UsageError error;
    // --envelope-out names an output and is no record option, so the record stays empty.
    EXPECT_FALSE(parseAnalyzeOptions({"--envelope-out", "{stem}.csv", "a.csv"}, error)->record);
    const auto options = parseAnalyzeOptions({"--columns=2,1", "--envelope", "peaks", "a.csv"}, error);
    ASSERT_TRUE(options && options->record) << error.message;
    // The first number is the displacement column and the second the load column. Counting starts
    // at 1, as "0,1" is among the usage errors.
    EXPECT_EQ(options->record->layout.columns->displacement, 2);
    EXPECT_EQ(options->record->layout.columns->load, 1);
    // Header lines that were not given stay absent instead of becoming a count of 0.
    EXPECT_FALSE(options->record->layout.headerLines);
    EXPECT_EQ(options->record->envelope, EnvelopeKind::Peaks);
    EXPECT_EQ(options->record->direction, LoadingDirection::Positive);
    EXPECT_EQ(options->record->phases.reversalTolerance, 0.5);
    EXPECT_EQ(options->record->phases.phaseGrowth, 5.0);
    const auto given = parseAnalyzeOptions({"--header-lines", "3", "--direction=negative", "a.csv"}, error);
    ASSERT_TRUE(given && given->record);
    EXPECT_EQ(given->record->layout.headerLines, 3u);
    EXPECT_FALSE(given->record->layout.columns); // auto: as the header names them
    EXPECT_EQ(given->record->envelope, EnvelopeKind::None);
    EXPECT_EQ(given->record->direction, LoadingDirection::Negative);
    const auto phases =
        parseAnalyzeOptions({"--envelope=tips", "--reversal-tolerance", "1.25", "--phase-growth=0", "a.csv"}, error);
    ASSERT_TRUE(phases && phases->record) << error.message;
    EXPECT_EQ(phases->record->envelope, EnvelopeKind::Tips);
    EXPECT_EQ(phases->record->phases.reversalTolerance, 1.25);
    EXPECT_EQ(phases->record->phases.phaseGrowth, 0.0);
    // A phase percentage is enough on its own to switch on the reading of test records.
    EXPECT_TRUE(parseAnalyzeOptions({"--phase-growth", "7", "a.csv"}, error)->record);
    // The sheet is kept as text, so "2" and "-1" come back as written and are not turned into
    // numbers here.
    for (const char* sheet : {"Test 7", "2", "-1"}) {
        const auto sheetGiven = parseAnalyzeOptions({"--sheet=" + std::string(sheet), "a.xlsx"}, error);
        ASSERT_TRUE(sheetGiven && sheetGiven->record) << error.message;
        EXPECT_EQ(sheetGiven->record->layout.sheet, sheet);
        EXPECT_FALSE(sheetGiven->record->layout.columns);
    }
}

TEST(ParseOptions, JobsInEachForm) {
    UsageError error;
    // "-j 0" is a usage error, so a 0 here can only mean that the option was not given.
    EXPECT_EQ(parseAnalyzeOptions({"a.csv"}, error)->jobs, 0u); // one per core
    // The short option takes its value as the next argument or after an equals sign, like the long
    // ones.
    for (const Args& args : {Args{"-j", "3", "a.csv"}, Args{"-j=3", "a.csv"}}) {
        const auto options = parseAnalyzeOptions(args, error);
        ASSERT_TRUE(options) << error.message;
        EXPECT_EQ(options->jobs, 3u);
        EXPECT_EQ(options->files, Args{"a.csv"});
    }
}

TEST(ParseSeriesOptions, TakeFilesOrASeriesFileAndTheOutputs) {
    UsageError error;
    const auto files = parseSeriesOptions({"--envelope", "peaks", "--park", "0.6", "--table", "t.csv", "--statistics",
                                           "s.csv", "--mean-envelope=m.csv", "-j", "2", "--json", "a.csv", "b.csv"},
                                          error);
    ASSERT_TRUE(files) << error.message;
    EXPECT_EQ(files->files, (Args{"a.csv", "b.csv"}));
    ASSERT_TRUE(files->record);
    EXPECT_EQ(files->record->envelope, EnvelopeKind::Peaks);
    EXPECT_EQ(files->factors.park, "0.6");
    EXPECT_EQ(files->tablePath, "t.csv");
    EXPECT_EQ(files->statisticsPath, "s.csv");
    EXPECT_EQ(files->meanEnvelopePath, "m.csv");
    EXPECT_EQ(files->jobs, 2u);
    EXPECT_TRUE(files->json);
    // A series file replaces the list of files, so this parses with no file named.
    const auto saved = parseSeriesOptions({"--series", "x.qxseries"}, error);
    ASSERT_TRUE(saved) << error.message;
    EXPECT_EQ(saved->seriesPath, "x.qxseries");
    // A series file goes neither with files nor with a factor, and with neither files nor a series
    // there is nothing to read. --summary belongs to the analyze command alone.
    for (const Args& args :
         {Args{}, Args{"--series", "x.qxseries", "a.csv"}, Args{"--series", "x.qxseries", "--park", "0.6"},
          Args{"--summary", "s.csv", "a.csv"}, Args{"-j", "0", "a.csv"}}) {
        EXPECT_FALSE(parseSeriesOptions(args, error)) << testing::PrintToString(args);
        EXPECT_FALSE(error.message.empty());
    }
}

TEST(ParseOptions, HelpAndVersionNeedNoFile) {
    UsageError error;
    // Help and version are exempt from the rule that a file must be named, and each sets its own
    // flag only.
    const auto help = parseAnalyzeOptions({"--help"}, error);
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->help);
    EXPECT_FALSE(help->version);
    const auto version = parseAnalyzeOptions({"--version"}, error);
    ASSERT_TRUE(version);
    EXPECT_TRUE(version->version);
    EXPECT_FALSE(version->help);
}

// A pattern without the placeholder comes back unchanged, so with such a name every input leads to
// the same path.
TEST(ExpandStem, ReplacesEveryPlaceholder) {
    EXPECT_EQ(expandStem("out/{stem}_report.csv", "run7"), "out/run7_report.csv");
    EXPECT_EQ(expandStem("{stem}/{stem}.csv", "a"), "a/a.csv");
    EXPECT_EQ(expandStem("fixed.csv", "a"), "fixed.csv");
}

} // namespace
} // namespace quarvex
