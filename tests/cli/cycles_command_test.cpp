#include "cli/analyze_command.h"
#include "cli/output_clash.h"
#include "support/test_folder.h"
#include "support/worked_example.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

// The cycle table on the command line: its CSV file, its part of the JSON and its summary columns.
namespace quarvex {
namespace {

// Two elastic–perfectly-plastic loops to ±2 at ±10: cycles of 30 and 40 in one phase, closed at zero load.
// Mirrored, the record first goes down, so its start is a peak without a cycle and one loop of 40 remains;
// ∫F dx over the record is 70 either way.
const std::string kLoops = "Displacement (mm),Force (kN)\n0,0\n1,10\n2,10\n1,0\n0,-10\n-2,-10\n-1,0\n0,10\n"
                           "2,10\n1,0\n0,-10\n-2,-10\n-1,0\n";

class CyclesCommandTest : public testing::Test {
protected:
    void SetUp() override { folder = testing_support::freshTestFolder(); }

    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(folder + name, std::ios::binary) << text;
        return folder + name;
    }

    static std::string contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    int run(const std::vector<std::string>& args) {
        UsageError error;
        const auto options = parseAnalyzeOptions(args, error);
        EXPECT_TRUE(options) << error.message;
        if (!options)
            return -1;
        out.str("");
        err.str("");
        return runAnalyze(
            *options, NumberFormat{"."}, [](const Workbench&, const std::string&) { FAIL() << "no picture asked"; },
            out, err);
    }

    std::string folder;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(CyclesCommandTest, BothDirectionsGiveTheirTablesJsonAndSummaryColumns) {
    const std::string file = write("loops.csv", kLoops);
    ASSERT_EQ(run({"--json", "--direction", "both", "--cycles", folder + "{stem}-{direction}-cycles.csv", "--summary",
                   folder + "summary.csv", file}),
              0)
        << err.str();

    EXPECT_EQ(contents(folder + "loops-positive-cycles.csv"),
              "Cycle,Phase,d+ (mm),F+ (kN),d- (mm),F- (kN),Kpp (kN/mm),ED (kN*mm),Sum ED (kN*mm),Damping,Strength+,"
              "Strength-,Resolved\r\n"
              "1,1,2,10,-2,-10,5,30,30,0.238732414637843,1,1,true\r\n"
              "2,1,2,10,-2,-10,5,40,70,0.3183098861837907,1,1,true\r\n");
    EXPECT_NE(contents(folder + "loops-negative-cycles.csv").find("\r\n1,1,2,10,-2,-10,5,40,40,"), std::string::npos);

    const std::string json = out.str();
    const std::size_t negative = json.find('\n') + 1;
    ASSERT_LT(negative, json.size());
    const std::string positiveLine = json.substr(0, negative);
    for (const char* fragment :
         {"\"cycles\":[{\"cycle\":1,\"phase\":1,\"dPos\":2,\"fPos\":10,\"dNeg\":-2,\"fNeg\":-10,\"kpp\":5,"
          "\"resolved\":true,\"energy\":30,\"cumulativeEnergy\":30,\"damping\":0.238732414637843,\"strengthPos\":1,"
          "\"strengthNeg\":1},{\"cycle\":2,",
          "\"cycleSummary\":{\"cycles\":2,\"unresolvedCycles\":0,\"phases\":1,\"dissipatedEnergy\":70,"
          "\"recordEnergy\":70}"})
        EXPECT_NE(positiveLine.find(fragment), std::string::npos) << fragment << "\n" << positiveLine;
    EXPECT_NE(json.find("\"cycleSummary\":{\"cycles\":1,\"unresolvedCycles\":0,\"phases\":1,\"dissipatedEnergy\":40,"
                        "\"recordEnergy\":70}",
                        negative),
              std::string::npos)
        << json;

    const std::string summary = contents(folder + "summary.csv");
    EXPECT_NE(summary.find(",cycles,phases,dissipated_energy,unresolved_cycles,record_energy (kN*mm),notes,error\r\n"),
              std::string::npos)
        << summary;
    // The loops read as they are, back and forth, put the yield points where no curve is.
    const std::string notes = "yieldOutsideCurve ductilityBelowOne meanOfFlagged";
    EXPECT_NE(summary.find(",2,1,70,0,70," + notes + ",\r\n"), std::string::npos) << summary;
    EXPECT_NE(summary.find(",1,1,40,0,70," + notes + ",\r\n"), std::string::npos) << summary;
}

// Without load the damping's denominator is 0 and the first cycle's loads give no ratio: JSON nulls, and
// empty cells in the file.
TEST_F(CyclesCommandTest, EmptyValuesAreNullAndEmptyCells) {
    const std::string file = write("flat.csv", "d,f\n0,0\n0.5,0\n1,0\n0,0\n-1,0\n0,0\n");
    // Calculate finds no yield on a curve without load; the cycles are written all the same.
    EXPECT_EQ(run({"--json", "--cycles", folder + "{stem}.cycles.csv", file}), 1) << err.str();
    EXPECT_NE(out.str().find("\"resolved\":true,\"energy\":0,\"cumulativeEnergy\":0,\"damping\":null,\"strengthPos\":"
                             "null,\"strengthNeg\":null}"),
              std::string::npos)
        << out.str();
    EXPECT_NE(contents(folder + "flat.cycles.csv").find("\r\n1,1,1,0,-1,0,0,0,0,,,,true\r\n"), std::string::npos);
}

// One step up and one down per half-cycle: both cycles are unresolved, without energy or damping, and the
// summary counts them. ∫F dx = 5 + 0 + 0 + 0 − 5 = 0.
TEST_F(CyclesCommandTest, UnresolvedCyclesHaveNoEnergy) {
    const std::string file = write("coarse.csv", "d,f\n0,0\n1,10\n-1,-10\n1,10\n-1,-10\n0,0\n");
    run({"--json", "--cycles", folder + "{stem}.cycles.csv", "--summary", folder + "summary.csv", file});
    EXPECT_NE(out.str().find("\"kpp\":10,\"resolved\":false,\"energy\":null,\"cumulativeEnergy\":0,\"damping\":null,"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("\"cycleSummary\":{\"cycles\":2,\"unresolvedCycles\":2,\"phases\":1,"
                             "\"dissipatedEnergy\":0,\"recordEnergy\":0}"),
              std::string::npos)
        << out.str();
    EXPECT_NE(contents(folder + "coarse.cycles.csv").find("\r\n2,1,1,10,-1,-10,10,,0,,1,1,false\r\n"),
              std::string::npos);
    EXPECT_NE(contents(folder + "summary.csv").find(",2,1,0,2,0,"), std::string::npos);
}

TEST_F(CyclesCommandTest, OnlyARecordHasCycles) {
    const std::string file = write("plain.csv", testing_support::kWorkedExampleFile);
    ASSERT_EQ(run({"--json", "--summary", folder + "summary.csv", file}), 0) << err.str();
    EXPECT_EQ(out.str().find("\"cycles\""), std::string::npos);
    EXPECT_EQ(out.str().find("\"cycleSummary\""), std::string::npos);
    EXPECT_EQ(contents(folder + "summary.csv").find("dissipated_energy"), std::string::npos);

    // Asking for the cycles reads the file as a record.
    UsageError error;
    const auto options = parseAnalyzeOptions({"--cycles", "c.csv", "a.csv"}, error);
    ASSERT_TRUE(options) << error.message;
    EXPECT_TRUE(options->record);
}

TEST_F(CyclesCommandTest, TheCyclesFileIsCheckedAsTheOtherOutputs) {
    UsageError error;
    EXPECT_FALSE(parseAnalyzeOptions({"--direction", "both", "--cycles", "{stem}.csv", "a.csv"}, error));
    EXPECT_NE(error.message.find("--cycles"), std::string::npos) << error.message;

    const std::string file = write("a.csv", kLoops);
    const auto options = parseAnalyzeOptions(
        {"--cycles", folder + "out.csv", "--envelope-out", folder + "{stem}/../out.csv", file}, error);
    ASSERT_TRUE(options) << error.message;
    const auto clash = findOutputClash(*options);
    ASSERT_TRUE(clash);
    EXPECT_NE(clash->find("--cycles"), std::string::npos) << *clash;
    EXPECT_EQ(findOutputClash(*parseAnalyzeOptions({"--cycles", file, file}, error)),
              "--cycles for '" + file + "' ('" + file + "') would overwrite the input '" + file + "'");
}

} // namespace
} // namespace quarvex
