#include "cli/analyze_command.h"
#include "support/worked_example.h"
#include "workbench/workbench.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace quarvex {
namespace {

class AnalyzeCommandTest : public testing::Test {
protected:
    std::string writeCurve(const std::string& name, const std::string& text) {
        const std::string path = testing::TempDir() + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    int run(AnalyzeOptions options, PictureSaver savePicture = nullptr) {
        out.str("");
        err.str("");
        if (!savePicture)
            savePicture = [](const Workbench&, const std::string&) { FAIL() << "no picture asked"; };
        return runAnalyze(options, NumberFormat{"."}, savePicture, out, err);
    }

    std::ostringstream out;
    std::ostringstream err;
    const std::string example = testing_support::kWorkedExampleFile;
};

TEST_F(AnalyzeCommandTest, TablePrintsTheEditsAndMessagesGoToStandardError) {
    AnalyzeOptions options;
    options.files = {writeCurve("table.csv", example)};
    EXPECT_EQ(run(options), 0);
    EXPECT_EQ(err.str(), "Information: 8 Lines of date have been imported!\n");
    EXPECT_NE(out.str().find("Ultimate Displacement      5.33333333333333\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("R.Park Method (Load Factor 0.75)          17.33333       2.44444         2.1818"),
              std::string::npos)
        << out.str();
}

TEST_F(AnalyzeCommandTest, JsonCarriesStateEditsSeriesAndReport) {
    AnalyzeOptions options;
    options.json = true;
    options.park = "abc";
    options.files = {writeCurve("json.csv", example)};
    EXPECT_EQ(run(options), 1);
    const std::string line = out.str();
    EXPECT_EQ(line.back(), '\n');
    EXPECT_EQ(line.find('\n'), line.size() - 1);
    for (const char* fragment :
         {"\"lines\":8", "{\"type\":\"Information\",\"text\":\"8 Lines of date have been imported!\"}",
          "{\"type\":\"Warning\",\"text\":\"'abc' is not a valid floating point value\"}", "\"MaxLoadIndex\":4",
          "\"UltimateDisp\":5.333333333333333", "\"UltimateFound\":true", "\"ParkLoadFactor\":0.75",
          "\"SecantStiffness\":10", "\"MaxDispIndex\":6", "\"edt15\":\"5.33333333333333\"", "\"edt6\":\"\"",
          "\"lnsrsSeries4\":[[0,0],[1,10],[2,16],[3,19],[4,20],[5,18],[6,15]]", "\"pntsrsSeries4\":[[4,20]]",
          "\"report\":[\"Report Time:,", "\"Initial Stifness:,10\""})
        EXPECT_NE(line.find(fragment), std::string::npos) << fragment << "\n" << line;
    EXPECT_EQ(err.str(), "");
}

TEST_F(AnalyzeCommandTest, AnUnreadableFileStopsWithExitStatusOne) {
    AnalyzeOptions options;
    options.json = true;
    options.files = {"/nonexistent/x.csv"};
    EXPECT_EQ(run(options), 1);
    EXPECT_NE(out.str().find("{\"type\":\"Error\",\"text\":\"Cannot open file \\\"/nonexistent/x.csv\\\". No such file "
                             "or directory\"},{\"type\":\"Information\",\"text\":\"Import Data first!\"}"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("\"lines\":0"), std::string::npos);
}

TEST_F(AnalyzeCommandTest, AFailureOfNoKnownKindEndsThatFileAndTheBatchGoesOn) {
    AnalyzeOptions options;
    options.picturePath = testing::TempDir() + "{stem}.png";
    options.files = {writeCurve("first.csv", example), writeCurve("second.csv", example)};
    int pictures = 0;
    const PictureSaver outOfMemory = [&](const Workbench&, const std::string&) {
        if (++pictures == 1)
            throw std::bad_alloc();
    };
    EXPECT_EQ(run(options, outOfMemory), 1);
    EXPECT_EQ(pictures, 2);
    EXPECT_NE(err.str().find("Error: Out of memory\n"), std::string::npos) << err.str();
    EXPECT_NE(out.str().find("second.csv"), std::string::npos);
    options.json = true;
    pictures = 0;
    EXPECT_EQ(run(options, outOfMemory), 1);
    EXPECT_NE(err.str().find("first.csv: Out of memory\n"), std::string::npos) << err.str();
}

TEST_F(AnalyzeCommandTest, BatchWritesOneReportPerFile) {
    AnalyzeOptions options;
    options.files = {writeCurve("batch_a.csv", example), writeCurve("batch_b.csv", example)};
    options.reportPath = testing::TempDir() + "{stem}_report.csv";
    EXPECT_EQ(run(options), 0);
    for (const char* name : {"batch_a_report.csv", "batch_b_report.csv"}) {
        std::ifstream report(testing::TempDir() + name);
        std::string first;
        std::getline(report, first);
        EXPECT_EQ(first.substr(0, 12), "Report Time:") << name;
    }
}

TEST_F(AnalyzeCommandTest, EachFileStartsFromAFreshWindow) {
    AnalyzeOptions options;
    options.json = true;
    options.files = {writeCurve("fresh_a.csv", example), writeCurve("fresh_b.csv", "only a header\n")};
    EXPECT_EQ(run(options), 1);
    const std::string second = out.str().substr(out.str().find('\n') + 1);
    EXPECT_NE(second.find("\"MaxLoad\":0,"), std::string::npos) << second;
}

} // namespace
} // namespace quarvex
