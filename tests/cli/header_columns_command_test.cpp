#include "cli/analyze_command.h"
#include "cli/series_command.h"
#include "support/header_cases.h"
#include "support/test_folder.h"
#include "workbench/series_workbench.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace quarvex {
namespace {

using testing_support::HeaderCase;

// How the note on the columns the header names ends, and no other message.
const std::string kNoteEnd = "; those are read (--columns 1,2 reads the first two)";

// "Max. Load" as the table prints the largest load of field `field` (from 1) of the case's file.
std::string maxLoadRow(const HeaderCase& c, int field) {
    const char kind = c.fields[field - 1];
    const char* text = kind == 't' ? "106" : kind == 'd' ? "6" : kind == 'e' ? "5.4" : "20";
    return std::string("  Max. Load                  ") + text + "\n";
}

class HeaderColumnsCommandTest : public testing::TestWithParam<HeaderCase> {
protected:
    void SetUp() override { folder_ = testing_support::freshTestFolder(); }
    std::string write(const std::string& name) {
        const std::string path = folder_ + name;
        std::ofstream(path, std::ios::binary) << testing_support::headerCaseText(GetParam());
        return path;
    }
    int analyze(AnalyzeOptions options) {
        out.str("");
        err.str("");
        return runAnalyze(
            options, NumberFormat{"."}, [](const Workbench&, const std::string&) { FAIL() << "no picture asked"; }, out,
            err);
    }

    std::ostringstream out;
    std::ostringstream err;

private:
    std::string folder_;
};

// Without --columns, a header that names its columns elsewhere is read with them, as the record as read,
// and says so; any other file is read as the standard import reads it.
TEST_P(HeaderColumnsCommandTest, AnalyzeReadsTheColumnsTheHeaderNamesAndSaysSo) {
    const HeaderCase& c = GetParam();
    AnalyzeOptions options;
    options.files = {write("specimen.csv")};
    EXPECT_EQ(analyze(options), 0) << err.str();
    EXPECT_NE(out.str().find(maxLoadRow(c, testing_support::headerCaseColumns(c).load)), std::string::npos)
        << out.str();
    if (c.elsewhere) {
        EXPECT_NE(out.str().find("specimen.csv (7 points)"), std::string::npos) << out.str();
        EXPECT_NE(err.str().find("The curve is the record as read, 7 points."), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(testing_support::headerCaseNote(c) + "\n"), std::string::npos) << err.str();
    } else {
        EXPECT_EQ(err.str().find(kNoteEnd), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("Lines of date have been imported!"), std::string::npos) << err.str();
    }

    // Other record options leave the columns to the header all the same.
    options.record = RecordImport{};
    EXPECT_EQ(analyze(options), 0) << err.str();
    EXPECT_NE(out.str().find(maxLoadRow(c, testing_support::headerCaseColumns(c).load)), std::string::npos)
        << out.str();
    EXPECT_EQ(err.str().find(kNoteEnd) != std::string::npos, c.elsewhere.has_value()) << err.str();

    // --columns 1,2 reads the first two fields, without a note; what Calculate makes of a time read as a
    // displacement is its own affair.
    options.record->layout.columns = RecordColumns{1, 2};
    analyze(options);
    EXPECT_NE(out.str().find(maxLoadRow(c, 2)), std::string::npos) << out.str();
    EXPECT_EQ(err.str().find(kNoteEnd), std::string::npos) << err.str();
}

// A series reads each file as analyze does: the statistics are of the columns the header names.
TEST_P(HeaderColumnsCommandTest, SeriesReadsTheColumnsTheHeaderNamesAndSaysSo) {
    const HeaderCase& c = GetParam();
    SeriesOptions options;
    options.files = {write("a.csv"), write("b.csv")};
    options.json = true;
    std::ostringstream seriesOut;
    std::ostringstream seriesErr;
    EXPECT_EQ(runSeries(options, NumberFormat{"."}, seriesOut, seriesErr, {}), 0) << seriesErr.str();
    const std::size_t notes = [&] {
        std::size_t count = 0;
        for (std::size_t at = seriesErr.str().find(testing_support::headerCaseNote(c)); at != std::string::npos;
             at = seriesErr.str().find(testing_support::headerCaseNote(c), at + 1))
            ++count;
        return count;
    }();
    EXPECT_EQ(notes, c.elsewhere ? 2u : 0u) << seriesErr.str();
    // Both files' peak is 20 when the load column is the one read.
    const std::string json = seriesOut.str();
    const std::size_t peak = json.find("\"quantity\":\"peak load\"");
    ASSERT_NE(peak, std::string::npos) << json;
    const std::string statistics = json.substr(peak, json.find('}', peak) - peak);
    EXPECT_NE(statistics.find("\"n\":2,"), std::string::npos) << statistics;
    EXPECT_NE(statistics.find("\"mean\":20,"), std::string::npos) << statistics;
}

INSTANTIATE_TEST_SUITE_P(Headers, HeaderColumnsCommandTest, testing::ValuesIn(testing_support::kHeaderCases));

} // namespace
} // namespace quarvex
