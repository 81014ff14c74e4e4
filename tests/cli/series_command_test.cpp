/*
 * Runs the series command inside the test process on files it writes itself, and checks the exit
 * status, both streams and the files left on disk. A test writes CSV texts into its folder, fills
 * a SeriesOptions and calls run, which empties the fixture's streams and hands them to runSeries.
 * In these tests the status is 0 for a run that got through, 1 when a file could not be read,
 * written or allowed, and 2 when the output paths clash. Files are read back as raw bytes, because
 * the expected texts contain CRLF line ends.
 */
#include "cli/analyze_command.h"
#include "cli/series_command.h"
#include "support/test_folder.h"
#include "support/worked_example.h"
#include "workbench/series_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace quarvex {
namespace {

// Binary mode keeps the CR bytes that the searches for CRLF need. The empty braces make the
// end-of-stream iterator, and a file that cannot be opened gives an empty string instead of an
// error.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Text without a CRLF comes back whole: find then gives npos, and substr stops at the end of the
// text.
std::string firstLine(const std::string& text) {
    return text.substr(0, text.find("\r\n"));
}

// The worked example with its loads scaled: peak loads 20·factor.
std::string scaledExample(double factor) {
    std::string text = "Displacement,Load\n";
    for (const Point& p : testing_support::kWorkedExample) {
        // The stream writes six significant digits by default, so a peak of 20 scaled by 1.1
        // stands in the file as 22.
        std::ostringstream line;
        line << p.x << ',' << p.y * factor << '\n';
        text += line.str();
    }
    return text;
}

class SeriesCommandTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so this initializer runs once per
    // test.
    std::string folder = testing_support::freshTestFolder();

    std::string write(const std::string& name, const std::string& text) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path reaches a command. Opening truncates, so a second write under
        // the same name replaces the first text; the tests with a series file rely on that.
        std::ofstream(folder + name, std::ios::binary) << text;
        return folder + name;
    }

    int run(const SeriesOptions& options) {
        // A test may run the command several times. Without this, an exact comparison of err would
        // also see the text of the run before.
        out.str("");
        err.str("");
        return runSeries(options, NumberFormat{"."}, out, err);
    }

    std::ostringstream out;
    std::ostringstream err;
};

// Peak loads 20, 22, 18: mean 20, sd 2.
TEST_F(SeriesCommandTest, WritesEachOutputAndExitsZeroWhenAllIsWell) {
    SeriesOptions options;
    options.files = {write("a.csv", scaledExample(1.0)), write("b.csv", scaledExample(1.1)),
                     write("c.csv", scaledExample(0.9))};
    options.tablePath = folder + "table.csv";
    options.statisticsPath = folder + "statistics.csv";
    options.meanEnvelopePath = folder + "mean.csv";
    EXPECT_EQ(run(options), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    const std::string statistics = readAll(*options.statisticsPath);
    EXPECT_EQ(firstLine(statistics), "quantity,unit,n,left_out,mean,sd,cov,min,max,kn,xk_en1990,ks,xk_en14358,note");
    // The deviations from the mean are 0, 2 and -2, and the sd divides by n - 1: sqrt(8 / 2) = 2.
    // The cov is 2 / 20 = 0.1. The CRLF in front ties the match to the start of a row.
    EXPECT_NE(statistics.find("\r\npeak load,,3,0,20,2,0.1,18,22,"), std::string::npos) << statistics;
    const std::string mean = readAll(*options.meanEnvelopePath);
    EXPECT_EQ(firstLine(mean), "displacement,mean,sd,n");
    EXPECT_NE(mean.find("\r\n4,20,2,3\r\n"), std::string::npos) << mean;
    const std::string table = readAll(*options.tablePath);
    EXPECT_NE(table.find("\r\nmean,"), std::string::npos);
    EXPECT_NE(table.find("\r\nxk_en14358,"), std::string::npos);
}

TEST_F(SeriesCommandTest, ASpecimenThatFailsIsNamedAndTheRestStillReported) {
    SeriesOptions options;
    options.files = {write("a.csv", scaledExample(1.0)), folder + "missing.csv", write("c.csv", scaledExample(0.9))};
    options.statisticsPath = folder + "statistics.csv";
    options.json = true;
    EXPECT_EQ(run(options), 1);
    EXPECT_NE(err.str().find(folder + "missing.csv was not analysed to its end"), std::string::npos) << err.str();
    // The two readable specimens peak at 20 and 18, so n is 2, one is left out and the mean is 19.
    EXPECT_NE(readAll(*options.statisticsPath).find("\r\npeak load,,2,1,19,"), std::string::npos);
    EXPECT_NE(out.str().find("\"analysed\":false"), std::string::npos);
    // Compares positions, not mere presence: the text on the right is 12 characters long, so the
    // specimens must begin at index 12, straight after the schema number.
    EXPECT_EQ(out.str().find("\"specimens\":"), std::string("{\"schema\":2,").size());
}

// A specimen whose load never falls to 85 % of its peak: its Du and ductilities are left out, the note
// goes to standard error and into its JSON, and the run still succeeds.
TEST_F(SeriesCommandTest, ANotedValueIsLeftOutAndTheNoteToldWithoutFailingTheRun) {
    SeriesOptions options;
    // The flat record peaks at 20, so 85 % is 17, and its last load is 19. That is why its Du
    // counts as not reached.
    options.files = {write("a.csv", scaledExample(1.0)), write("b.csv", scaledExample(1.1)),
                     write("flat.csv", "d,l\n0,0\n1,10\n2,16\n3,19\n4,20\n5,19.5\n6,19\n")};
    options.statisticsPath = folder + "statistics.csv";
    options.json = true;
    EXPECT_EQ(run(options), 0) << err.str();
    EXPECT_EQ(err.str(), folder + "flat.csv: Note: the load never falls to 85 % of the peak after it; Du is the "
                                  "largest displacement, so Du and the ductilities are lower bounds\n");
    const std::string statistics = readAll(*options.statisticsPath);
    // Leaving out goes by quantity, not by specimen: the flat record is missing here, with 2
    // values used and 1 left out, yet it still counts among the 3 peak loads checked below.
    EXPECT_NE(statistics.find("\r\nultimate displacement,,2,1,"), std::string::npos) << statistics;
    EXPECT_NE(statistics.find(",fewer than 3 values; flat.csv: ultimateNotReached\r\n"), std::string::npos)
        << statistics;
    EXPECT_NE(statistics.find("\r\npeak load,,3,0,"), std::string::npos) << statistics;
    EXPECT_NE(out.str().find("\"notes\":[{\"code\":\"ultimateNotReached\",\"text\":\"Note: the load never falls"),
              std::string::npos)
        << out.str();
    // A specimen without notes still carries an empty array before its results. The next check
    // looks for a different one, right before the mean envelope.
    EXPECT_NE(out.str().find("\"notes\":[],\"results\":"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("],\"notes\":[],\"meanEnvelope\":"), std::string::npos) << out.str();
}

TEST_F(SeriesCommandTest, AnOutputThatCannotBeWrittenFailsTheRun) {
    SeriesOptions options;
    options.files = {write("a.csv", scaledExample(1.0))};
    options.tablePath = folder + "no/such/folder/table.csv";
    options.statisticsPath = folder + "statistics.csv";
    EXPECT_EQ(run(options), 1);
    EXPECT_NE(err.str().find("Error: "), std::string::npos);
    // The table failed, but the statistics are still written: one bad output does not hold back
    // the other.
    EXPECT_TRUE(std::filesystem::exists(*options.statisticsPath));
}

TEST_F(SeriesCommandTest, ASeriesFileGivesTheSpecimensAndAChangedFileOnlyWarns) {
    SeriesDocument document;
    document.factors.park = "0.6";
    for (const char* name : {"a.csv", "b.csv"}) {
        const std::string path = write(name, scaledExample(1.0));
        // The digest is taken while the file holds the unscaled example. Rewriting b.csv further
        // down is what makes its content differ from the recorded digest.
        document.specimens.push_back({{path, std::nullopt, true}, currentDigest(path)});
    }
    // seriesFileText needs the path of the series file, so an empty file is written first to
    // obtain it; the next line replaces it with the real text.
    const std::string seriesPath = write("s.qxseries", "");
    write("s.qxseries", seriesFileText(document, seriesPath));
    write("b.csv", scaledExample(2.0));
    SeriesOptions options;
    options.seriesPath = seriesPath;
    options.json = true;
    EXPECT_EQ(run(options), 0);
    EXPECT_EQ(err.str(), "Warning: " + folder + "b.csv has changed since the series file was saved.\n");
    // The series' own factor: R. Park at 0.6.
    EXPECT_NE(out.str().find("\"park ductility\""), std::string::npos);

    options.seriesPath = folder + "missing.qxseries";
    EXPECT_EQ(run(options), 1);
}

// An output on a file the series reads, or two outputs on one file, would lose a measured record or an
// output: the run is refused before anything is written, and names both.
TEST_F(SeriesCommandTest, AnOutputOnAnInputOrOnAnotherOutputIsRefused) {
    const std::string a = write("a.csv", scaledExample(1.0));
    const std::string b = write("b.csv", scaledExample(1.1));
    SeriesDocument document;
    document.specimens.push_back({{a, std::nullopt, true}, currentDigest(a)});
    const std::string seriesPath = write("s.qxseries", "");
    write("s.qxseries", seriesFileText(document, seriesPath));
    const std::string statistics = folder + "statistics.csv";
    // A row chooses between the file list a, b and the series file, which names only a, then gives
    // the outputs and the expected message. In the second row the output is b.csv spelled through
    // "./", so comparing the path texts alone would miss the clash.
    const struct {
        const char* name;
        bool fromSeriesFile;
        std::optional<std::string> table;
        std::optional<std::string> statistics;
        std::optional<std::string> meanEnvelope;
        std::optional<std::string> pdf;
        std::string message;
    } cases[] = {
        {"a FILE", false, a, statistics, std::nullopt, std::nullopt,
         "--table ('" + a + "') would overwrite the input '" + a + "'"},
        {"a FILE by another path", false, std::nullopt, statistics, std::nullopt, folder + "./b.csv",
         "--pdf ('" + folder + "./b.csv') would overwrite the input '" + b + "'"},
        {"two outputs", false, std::nullopt, statistics, statistics, std::nullopt,
         "--statistics ('" + statistics + "') and --mean-envelope ('" + statistics + "') would write the same file"},
        {"the series file", true, seriesPath, statistics, std::nullopt, std::nullopt,
         "--table ('" + seriesPath + "') would overwrite the input '" + seriesPath + "'"},
        {"a specimen of the series file", true, std::nullopt, statistics, a, std::nullopt,
         "--mean-envelope ('" + a + "') would overwrite the input '" + a + "'"},
    };
    const std::string before = readAll(a) + readAll(b) + readAll(seriesPath);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SeriesOptions options;
        if (c.fromSeriesFile)
            options.seriesPath = seriesPath;
        else
            options.files = {a, b};
        options.tablePath = c.table;
        options.statisticsPath = c.statistics;
        options.meanEnvelopePath = c.meanEnvelope;
        options.pdfPath = c.pdf;
        // Clashing paths end with 2, unlike the 1 of a run that started and failed to read or
        // write something.
        EXPECT_EQ(run(options), 2);
        EXPECT_EQ(err.str(), "quarvex series: " + c.message + "\n");
        EXPECT_EQ(readAll(a) + readAll(b) + readAll(seriesPath), before);
        // The statistics path is set in each case, so a file here would show that writing had
        // begun before the paths were checked.
        EXPECT_FALSE(std::filesystem::exists(statistics));
    }
}

// Several jobs at once: the same output, in the order of the files, as one job gives.
TEST_F(SeriesCommandTest, ParallelBatchesKeepTheOrderOfTheFiles) {
    AnalyzeOptions analyze;
    SeriesOptions series;
    for (int i = 0; i < 12; ++i) {
        std::ostringstream name;
        name << 'f' << i << ".csv";
        // File 5 does not exist, so the runs also have an error to keep in its place. The factors
        // rise from 1.0 to 2.1, so two swapped files would show in the results.
        const std::string file = i == 5 ? folder + "missing.csv" : write(name.str(), scaledExample(1.0 + i / 10.0));
        analyze.files.push_back(file);
        series.files.push_back(file);
    }
    analyze.summaryPath = folder + "summary.csv";
    series.tablePath = folder + "table.csv";
    const auto analyzeOutput = [&](unsigned jobs) {
        analyze.jobs = jobs;
        std::ostringstream aOut;
        std::ostringstream aErr;
        // The status is stored before the tuple is built because C++ does not fix the order in
        // which a call's arguments are evaluated: with the run among them, the streams and the
        // summary could be read too early. The series lambda does the same.
        const int status = runAnalyze(analyze, NumberFormat{"."}, {}, aOut, aErr);
        return std::tuple(status, aOut.str(), aErr.str(), readAll(*analyze.summaryPath));
    };
    const auto seriesOutput = [&](unsigned jobs) {
        series.jobs = jobs;
        const int status = run(series);
        return std::tuple(status, out.str(), err.str(), readAll(*series.tablePath));
    };
    const auto oneAnalyze = analyzeOutput(1);
    const auto oneSeries = seriesOutput(1);
    EXPECT_EQ(std::get<0>(oneAnalyze), 1);
    for (const unsigned jobs : {2u, 4u}) {
        SCOPED_TRACE(jobs);
        EXPECT_EQ(analyzeOutput(jobs), oneAnalyze);
        EXPECT_EQ(seriesOutput(jobs), oneSeries);
    }
}

// A series file that someone sent names files anywhere on the disk: none is read unless the user says so.
TEST_F(SeriesCommandTest, FilesOutsideTheSeriesFilesFolderAreRefusedUnlessAllowed) {
    const std::string outside = testing::TempDir() + "series-command-outside.csv";
    std::ofstream(outside, std::ios::binary) << scaledExample(1.0);
    SeriesDocument document;
    // This specimen lies beside the series file, yet it is not read either: one path outside the
    // folder stops the whole series.
    document.specimens.push_back({{write("a.csv", scaledExample(1.0)), std::nullopt, true}, std::nullopt});
    document.specimens.push_back({{outside, std::nullopt, true}, std::nullopt});
    const std::string seriesPath = write("s.qxseries", "");
    write("s.qxseries", seriesFileText(document, seriesPath));
    SeriesOptions options;
    options.seriesPath = seriesPath;
    options.tablePath = folder + "table.csv";
    EXPECT_EQ(run(options), 1);
    EXPECT_EQ(err.str(), "Error: the series file " + seriesPath +
                             " names files outside its folder, and none of its files was read:\n  " + outside +
                             "\nGive --allow-outside to read them.\n");
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(std::filesystem::exists(folder + "table.csv"));

    options.allowOutside = true;
    EXPECT_EQ(run(options), 0) << err.str();
    EXPECT_NE(readAll(folder + "table.csv").find("series-command-outside.csv"), std::string::npos);
}

// A unit is a file's text: on the terminal it moves no cursor, clears no screen and retitles no window.
TEST_F(SeriesCommandTest, TheStatisticsTableShowsUnitsPrintable) {
    // On a terminal, ESC [2J clears the screen, and ESC ]0; sets the window title to the text up
    // to the BEL byte, 07.
    std::string text = "Displacement [\x1b[2J\x1b]0;owned\x07],Load [kN]\n";
    for (const Point& p : testing_support::kWorkedExample)
        text += std::to_string(p.x) + ',' + std::to_string(p.y) + '\n';
    SeriesOptions options;
    options.files = {write("a.csv", text)};
    RecordImport record;
    options.record = record;
    run(options);
    EXPECT_EQ(out.str().find('\x1b'), std::string::npos) << out.str();
    // The escape byte is shown as a backslash and an e. Without this check, the one above would
    // also pass for a table that left the unit out.
    EXPECT_NE(out.str().find("\\e]0;owned"), std::string::npos) << out.str();
}

} // namespace
} // namespace quarvex
