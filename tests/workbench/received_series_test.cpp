/*
 * Checks how a series file and the specimens it lists are read, and what the statistics, their CSV
 * texts and the chart make of unusual input. The first tests hand readSeriesFile a document with
 * one thing wrong and look for the reason in its message. Others list paths outside the folder,
 * pipes and devices, or swap a file or cancel while a series is being opened. A SeriesWorkbench
 * then analyses specimens added to it, and the last tests read its statistics for units that look
 * like formulas, for overflow and for more curves than a chart can show. Each test works in a
 * fresh folder.
 */
#include "platform/errors.h"
#include "support/test_folder.h"
#include "support/worked_example.h"
#include "workbench/series_file.h"
#include "workbench/series_shown_table.h"
#include "workbench/series_workbench.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stop_token>
#include <sys/stat.h>

namespace quarvex {
namespace {

namespace fs = std::filesystem;

// A series file is what someone sent: everything in it is checked before a file it names is read.
class ReceivedSeriesTest : public testing::Test {
protected:
    // Ends with a slash, as file names are appended to it directly.
    std::string folder = testing_support::freshTestFolder();

    // Binary mode keeps the bytes exactly as given, which the tests of sizes and digests need. The
    // stream is a temporary, so the file is flushed and closed before the path is returned.
    std::string write(const std::string& path, const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // A series file listing `paths` as typed, each with the digest given (none: no digest saved).
    std::string seriesOf(const std::vector<std::string>& paths, const std::string& entryExtra = "",
                         const std::string& version = "1") {
        // The version is passed as text so that a test can write a number no integer could hold,
        // such as 1e300. Paths go in unescaped, so they must not contain quotes or backslashes;
        // entryExtra is repeated in each entry.
        std::string text =
            "{\"format\": \"quarvex series\", \"version\": " + version + ", \"factors\": {}, \"specimens\": [";
        for (std::size_t i = 0; i < paths.size(); ++i)
            text += (i > 0 ? ", " : "") + std::string("{\"path\": \"") + paths[i] + "\"" + entryExtra + "}";
        return write(folder + "series.qxseries", text + "]}");
    }

    // Gives the reason a file was refused, or "read" if it was accepted. Only FileError counts as
    // a refusal; any other exception escapes and fails the test.
    std::string refusal(const std::string& seriesPath) {
        try {
            readSeriesFile(seriesPath);
        } catch (const FileError& error) {
            return error.message();
        }
        return "read";
    }
};

TEST_F(ReceivedSeriesTest, RefusesNumbersOfTheWrongTypeOrRange) {
    const std::string record = ", \"record\": {\"columns\": COLUMNS, \"headerLines\": LINES, \"separator\": \"auto\", "
                               "\"decimal\": \"auto\", \"envelope\": \"none\", \"direction\": \"positive\", "
                               "\"reversalTolerance\": 1, \"phaseGrowth\": 1}";
    const auto withRecord = [&](const std::string& columns, const std::string& lines) {
        std::string extra = record;
        // 7 and 5 are the lengths of the two placeholders. The search is case-sensitive, so the
        // keys "columns" and "headerLines" are not hit.
        extra.replace(extra.find("COLUMNS"), 7, columns);
        extra.replace(extra.find("LINES"), 5, lines);
        return extra;
    };
    // 4294967297 is 2^32 + 1, which would pass as version 1 if it were cut to 32 bits. 1.0 is
    // refused too: a number has to be written as a whole number, not merely equal one.
    const struct {
        std::string version;
        std::string extra;
        std::string said;
    } cases[] = {
        {"4294967297", "", "it was written by a later version of the program"},
        {"1e300", "", "its version 1e+300 is no whole number"},
        {"1.0", "", "its version 1.0 is no whole number"},
        {"0", "", "its version 0 is no version of the format"},
        {"-3", "", "its version -3 is no version of the format"},
        {"1", withRecord("\"auto\"", "2.7"), "a specimen's header lines 2.7 is no whole number"},
        {"1", withRecord("[1.9, 2.9]", "1"), "a specimen's column 1.9 is no whole number"},
        {"1", ", \"size\": 2.5, \"sha256\": \"ab\"", "a specimen's size 2.5 is no whole number of bytes"},
        {"1", ", \"size\": -1, \"sha256\": \"ab\"", "a specimen's size -1 is no whole number of bytes"},
    };
    write(folder + "a.csv", "0,0\n1,1\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version + c.extra);
        const std::string message = refusal(seriesOf({"a.csv"}, c.extra, c.version));
        EXPECT_NE(message.find(c.said), std::string::npos) << message;
    }
    // The same record with whole numbers is accepted, which shows that the numbers caused the
    // refusals above and not the template around them.
    EXPECT_EQ(refusal(seriesOf({"a.csv"}, withRecord("[1, 2]", "1"))), "read");
}

TEST_F(ReceivedSeriesTest, RefusesASeriesBeyondItsLimitsNamingThem) {
    const std::vector<std::string> many(kMostSpecimens + 1, "a.csv");
    EXPECT_NE(refusal(seriesOf(many)).find("lists 10001 specimens, more than the 10,000 a series may hold"),
              std::string::npos);
    const std::vector<std::string> most(kMostSpecimens, "a.csv");
    // Exactly the limit is accepted. No a.csv exists in this test, so reading a series file does
    // not open the files it lists.
    EXPECT_EQ(refusal(seriesOf(most)), "read");

    // One byte over the limit, and blanks only: the size has to be reported, not that the text is
    // no series.
    const std::string large = write(folder + "large.qxseries", std::string(kMostSeriesFileBytes + 1, ' '));
    EXPECT_NE(refusal(large).find("it is larger than 16 MB, the most a series file may be"), std::string::npos);

    SeriesWorkbench series(NumberFormat{"."}, folder);
    // The limit holds for specimens added directly as well, and a refused call adds none of them.
    const std::vector<Specimen> tooMany(kMostSpecimens + 1, Specimen{folder + "a.csv", std::nullopt, true});
    EXPECT_THROW(series.add(tooMany, 1), Exception);
    EXPECT_TRUE(series.specimens().empty());
}

// A sheet's name is printed whole, a NUL in it included, however it is quoted.
TEST_F(ReceivedSeriesTest, AMessageKeepsATextWithANulWhole) {
    const std::string seriesPath =
        write(folder + "series.qxseries", "{\"format\": \"quarvex series\", \"version\": 1, \"factors\": {}, "
                                          "\"specimens\": [{\"path\": \"a.csv\", \"record\": {\"columns\": \"auto\", "
                                          "\"headerLines\": \"auto\", \"separator\": \"\\u0000semicolon\"}}]}");
    const std::string message = refusal(seriesPath);
    // The NUL is joined on as a character because a string literal converted to std::string would
    // end at it.
    EXPECT_NE(message.find(std::string("'") + '\0' + "semicolon' is no separator"), std::string::npos) << message;
}

TEST_F(ReceivedSeriesTest, NamesTheFilesOutsideItsFolderLinksFollowed) {
    write(folder + "inside.csv", "0,0\n");
    write(folder + "sub/deeper.csv", "0,0\n");
    const std::string secret = write(testing::TempDir() + "received-series-secret.csv", "0,0\n");
    const std::string other = write(testing::TempDir() + "received-series-other.csv", "0,0\n");
    // create_symlink throws if the name is taken, so any earlier link is removed first.
    fs::remove(folder + "link.csv");
    fs::create_symlink(secret, folder + "link.csv");
    const std::string seriesPath = seriesOf({"inside.csv", "sub/deeper.csv", "../received-series-secret.csv", other,
                                             "/etc/passwd", "link.csv", "inside.csv"});
    const SeriesDocument document = readSeriesFile(seriesPath);
    const std::string climbed = fs::path(folder + "../received-series-secret.csv").lexically_normal().string();
    // The files come in the order listed, with the climbing path tidied. The link is named by its
    // own path although its target is what lies outside, and the files inside the folder are left
    // out.
    EXPECT_EQ(filesOutsideItsFolder(document, seriesPath),
              (std::vector<std::string>{climbed, other, "/etc/passwd", folder + "link.csv"}));
}

TEST_F(ReceivedSeriesTest, ReadsRegularFilesOnlyAndNeverWaitsOnAPipe) {
    const std::string pipe = folder + "pipe.csv";
    // An assertion, because without the pipe the first case would only test a missing file.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Reading /dev/zero would never reach an end, so the kind of file has to be checked before its
    // contents are read.
    const struct {
        std::string path;
        std::string said;
    } cases[] = {
        {pipe, "It is a pipe, not a regular file"},
        {"/dev/zero", "It is a device, not a regular file"},
        {folder, "Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // With no writer, a pipe opened for reading would wait here for ever.
        const SpecimenResult result = analyseSpecimen({c.path, std::nullopt, true}, {}, NumberFormat{"."}, folder);
        EXPECT_TRUE(result.failed());
        ASSERT_FALSE(result.events.empty());
        EXPECT_NE(result.events.front().text.find(c.said), std::string::npos) << result.events.front().text;
        // The series file itself is opened under the same rule as the specimens it lists.
        EXPECT_NE(refusal(c.path).find(c.said), std::string::npos);
    }
}

class SeriesOpenTest : public ReceivedSeriesTest {
protected:
    // A series of the worked example twice over, as saved with the files as they are now.
    std::string savedSeries() {
        write(folder + "a.csv", testing_support::kWorkedExampleFile);
        write(folder + "b.csv", testing_support::kWorkedExampleFile);
        // A bench of its own does the saving, so the bench under test starts with nothing. The
        // specimens have to be analysed before seriesText can write their digests.
        SeriesWorkbench saving(NumberFormat{"."}, folder);
        saving.add({{folder + "a.csv", std::nullopt, true}, {folder + "b.csv", std::nullopt, true}}, 1);
        const std::string seriesPath = folder + "series.qxseries";
        return write(seriesPath, saving.seriesText(seriesPath));
    }
};

// A file swapped after it was checked and before it was read was analysed with other bytes, without a
// word: the check is of the bytes analysed.
TEST_F(SeriesOpenTest, AFileSwappedBeforeItIsReadIsNamedAsChanged) {
    const SeriesDocument document = readSeriesFile(savedSeries());
    SeriesWorkbench series(NumberFormat{"."}, folder);
    std::string swapped = testing_support::kWorkedExampleFile;
    // The search starts before the final line break and so finds the one that precedes the last
    // line. A point 9,99 goes in there, which makes the text five bytes longer than the file that
    // was saved.
    swapped.replace(swapped.rfind('\n', swapped.size() - 2), 1, "\n9,99\n");
    // Between the first specimen's analysis and the second's reading.
    const auto changed = series.open(document, 1, [&](std::size_t i) {
        if (i == 0)
            write(folder + "b.csv", swapped);
    });
    EXPECT_EQ(changed, std::vector<std::string>{folder + "b.csv"});
    ASSERT_TRUE(series.results()[1].digest);
    // The digest is of the bytes that were analysed, the swapped ones, and not the one saved in
    // the document.
    EXPECT_EQ(series.results()[1].digest->size, swapped.size());
}

TEST_F(SeriesOpenTest, CancelStopsTheReadingAndLeavesTheSeriesAsItWas) {
    const SeriesDocument document = readSeriesFile(savedSeries());
    SeriesWorkbench series(NumberFormat{"."}, folder);
    series.add({{folder + "a.csv", std::nullopt, true}}, 1);
    std::stop_source stop;
    std::size_t analysed = 0;
    EXPECT_THROW(series.open(
                     document, 1,
                     [&](std::size_t) {
                         ++analysed;
                         // Asked for after the first specimen, so the second must not be reported.
                         // The count of 1 below shows that the stop took effect between the two.
                         stop.request_stop();
                     },
                     stop.get_token()),
                 Cancelled);
    EXPECT_EQ(analysed, 1u);
    // The document lists two specimens; the one added before is still alone, so the reading
    // replaces the series only once it has finished.
    ASSERT_EQ(series.specimens().size(), 1u);
    EXPECT_EQ(series.statistics().groups.front().members.size(), 1u);

    // Read anew, a specimen stopped is left as it was.
    const SpecimenResult before = series.results().front();
    // The token is already stopped when replace is called. The path and the row of results both
    // have to remain those of a.csv.
    EXPECT_THROW(series.replace(0, {folder + "b.csv", std::nullopt, true}, stop.get_token()), Cancelled);
    EXPECT_EQ(series.specimens().front().path, folder + "a.csv");
    EXPECT_EQ(series.results().front().row.cells, before.row.cells);
}

// A unit comes from a file's header: "Displacement (=1+1)" gave a cell that a spreadsheet computed.
TEST_F(ReceivedSeriesTest, TheStatisticsCsvShowsUnitsAsTyped) {
    // The header's blanks and tabs around a unit are no part of it.
    const std::pair<std::string, std::string> cases[] = {
        {"=1+1", "=1+1"}, {"-2+3", "-2+3"}, {"@A1", "@A1"}, {"+1", "+1"}, {"\t=1", "=1"}};
    for (const auto& [typed, unit] : cases) {
        SCOPED_TRACE(unit);
        // A header may give its unit in round or square brackets, and both forms have to come out
        // alike.
        for (const std::string& header :
             {"Displacement (" + typed + "),Load\n", "Displacement [" + typed + "],Load\n"}) {
            std::string text = header;
            for (const Point& p : testing_support::kWorkedExample)
                text += std::to_string(p.x) + ',' + std::to_string(p.y) + '\n';
            SeriesWorkbench series(NumberFormat{"."}, folder);
            series.add({{write(folder + "a.csv", text), RecordImport{}, true}}, 1);
            ASSERT_FALSE(series.results().front().failed());
            const std::string csv = statisticsCsv(series.statistics());
            EXPECT_EQ(csv.find("," + unit), std::string::npos) << csv;
            // The cell gets a leading apostrophe, so =1+1 is written as '=1+1 and shown as text.
            EXPECT_NE(csv.find(",'" + unit + ","), std::string::npos) << csv;
        }
    }
}

// Four peak loads of 5e307 gave a mean of inf and a mean envelope of inf in every output.
TEST_F(ReceivedSeriesTest, AnOverflowLeavesTheStatisticAndTheEnvelopeEmptyWithANote) {
    // Small enough that each file's own analysis, its energy included, stays below the largest number.
    const std::string path = write(folder + "a.csv", "Displacement,Load\n0,0\n1,5e307\n2,4e307\n");
    SeriesWorkbench series(NumberFormat{"."}, folder);
    // Four loads of 5e307 add up to 2e308, beyond the largest double of about 1.8e308, although
    // their mean would fit.
    series.add(std::vector<Specimen>(4, Specimen{path, std::nullopt, true}), 1);
    ASSERT_FALSE(series.results().front().failed()) << series.results().front().events.front().line();
    const SeriesGroup& group = series.statistics().groups.front();
    EXPECT_TRUE(group.envelope.points.empty());
    EXPECT_EQ(group.notes, std::vector<std::string>{"overflow: the mean envelope is left empty"});
    for (const std::string& csv : {statisticsCsv(series.statistics()), meanEnvelopeCsv(series.statistics()),
                                   seriesTableCsv(series.results(), series.statistics())}) {
        EXPECT_EQ(csv.find("inf"), std::string::npos) << csv;
        EXPECT_EQ(csv.find("nan"), std::string::npos) << csv;
    }
    // What did not overflow is still printed: the count of 4 and the 5e+307 cells stay, with empty
    // cells for the rest and the word overflow at the end of the row.
    EXPECT_NE(statisticsCsv(series.statistics()).find("peak load,,4,0,,0,,5e+307,5e+307,"), std::string::npos)
        << statisticsCsv(series.statistics());
    EXPECT_NE(statisticsCsv(series.statistics()).find(",overflow\r\n"), std::string::npos);
}

// Ten thousand curves took the chart, and so the PDF, 25 minutes to lay out, and none could be told apart.
TEST_F(ReceivedSeriesTest, AChartOfTooManyCurvesDrawsTheMeanAloneAndSaysSo) {
    const std::string path = write(folder + "a.csv", testing_support::kWorkedExampleFile);
    SeriesWorkbench series(NumberFormat{"."}, folder);
    series.add(std::vector<Specimen>(kMostCurvesDrawn, Specimen{path, std::nullopt, true}), 4);
    // Builds the chart from the series as it is at each call, so the same lambda serves before and
    // after another specimen is added.
    const auto chart = [&] {
        return seriesChartContent(series.specimens(), series.results(), series.statistics(),
                                  series.statistics().groups.front());
    };
    // Exactly the limit is still drawn curve by curve. One more empties the list of curves, and
    // the note then counts 1,001, which puts the limit at 1,000.
    EXPECT_EQ(chart().curves.size(), kMostCurvesDrawn);
    EXPECT_EQ(chart().note, "");
    series.add({Specimen{path, std::nullopt, true}}, 1);
    const SeriesChartContent content = chart();
    EXPECT_TRUE(content.curves.empty());
    EXPECT_FALSE(content.mean.empty());
    EXPECT_EQ(content.note, "1,001 curves: the mean and its band alone are drawn");
}

} // namespace
} // namespace quarvex
