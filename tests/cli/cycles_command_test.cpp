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

// Two elastic–perfectly-plastic loops to ±2 at ±10: cycles of 30 and 40 in one phase, closed at zero load,
// turning at P2, V5, P8, V11 and P12 (the cycle table's C1). Mirrored, the record gives the same two loops,
// its peaks at the valleys; ∫F dx over the record is 70 either way.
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

    const std::string table =
        "Cycle,Phase,d+ (mm),F+ (kN),d- (mm),F- (kN),Kpp (kN/mm),ED (kN*mm),Chord share,Sum ED (kN*mm),Damping,"
        "Damping note,Strength+,Strength-,Resolved\r\n"
        "1,1,2,10,-2,-10,5,30,,30,0.238732414637843,,1,1,true\r\n"
        "2,1,2,10,-2,-10,5,40,,70,0.3183098861837907,,1,1,true\r\n";
    EXPECT_EQ(contents(folder + "loops-positive-cycles.csv"), table);
    EXPECT_EQ(contents(folder + "loops-negative-cycles.csv"), table);

    const std::string json = out.str();
    const std::size_t negative = json.find('\n') + 1;
    ASSERT_LT(negative, json.size());
    const std::string positiveLine = json.substr(0, negative);
    const std::string negativeLine = json.substr(negative);
    const char* cycle =
        "\"cycles\":[{\"cycle\":1,\"phase\":1,\"dPos\":2,\"fPos\":10,\"dNeg\":-2,\"fNeg\":-10,\"kpp\":5,"
        "\"resolved\":true,\"energy\":30,\"chordEnergy\":null,\"chordShare\":null,"
        "\"cumulativeEnergy\":30,\"damping\":0.238732414637843,\"dampingNote\":null,"
        "\"strengthPos\":1,\"strengthNeg\":1},{\"cycle\":2,";
    const char* summary = "\"cycleSummary\":{\"cycles\":2,\"unresolvedCycles\":0,\"phases\":1,\"dissipatedEnergy\":70,"
                          "\"recordEnergy\":70,\"workOutsideCycles\":0,\"notes\":[]}";
    for (const char* fragment : {"\"turningPoints\":{\"peaks\":[2,8,12],\"valleys\":[5,11]},", cycle, summary})
        EXPECT_NE(positiveLine.find(fragment), std::string::npos) << fragment << "\n" << positiveLine;
    for (const char* fragment : {"\"turningPoints\":{\"peaks\":[5,11],\"valleys\":[2,8,12]},", cycle, summary})
        EXPECT_NE(negativeLine.find(fragment), std::string::npos) << fragment << "\n" << negativeLine;

    const std::string batch = contents(folder + "summary.csv");
    EXPECT_NE(batch.find(",cycles,phases,dissipated_energy,unresolved_cycles,record_energy (kN*mm),"
                         "work_outside_cycles (kN*mm),notes,error\r\n"),
              std::string::npos)
        << batch;
    // The same loops in both directions: one row each alike. The loops read as they are, back and forth, put
    // the yield points where no curve is.
    const std::string row = ",2,1,70,0,70,0,yieldOutsideCurve ductilityBelowOne meanOfFlagged,\r\n";
    const std::size_t first = batch.find(row);
    ASSERT_NE(first, std::string::npos) << batch;
    EXPECT_NE(batch.find(row, first + 1), std::string::npos) << batch;
}

// A one-sided first cycle (its valley at x = 0.5) has neither a damping ratio nor strength ratios, and says
// why; the last cycle ends at the record's end, (−1.5, −4), closed by a chord of −6 of its 70.5 (the cycle
// table's C5). JSON nulls, and empty cells in the file.
TEST_F(CyclesCommandTest, EmptyValuesAreNullAndEmptyCells) {
    const std::string file = write("onesided.csv", "d,f\n0,0\n1,10\n3,10\n2,0\n1,-10\n0.5,-10\n1.5,0\n2.5,10\n5,10\n"
                                                   "4,0\n3,-10\n-2,-10\n-1.5,-4\n");
    run({"--json", "--cycles", folder + "{stem}.cycles.csv", file});
    EXPECT_NE(out.str().find("\"kpp\":8,\"resolved\":true,\"energy\":25,\"chordEnergy\":null,\"chordShare\":null,"
                             "\"cumulativeEnergy\":25,\"damping\":null,\"dampingNote\":\"one-sided\","
                             "\"strengthPos\":null,\"strengthNeg\":null}"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("\"energy\":70.5,\"chordEnergy\":-6,\"chordShare\":-0.0851063829787234,"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("\"recordEnergy\":101.5,\"workOutsideCycles\":6,\"notes\":[]}"), std::string::npos);
    const std::string cycles = contents(folder + "onesided.cycles.csv");
    EXPECT_NE(cycles.find("\r\n1,1,3,10,0.5,-10,8,25,,25,,one-sided,,,true\r\n"), std::string::npos) << cycles;
    EXPECT_NE(cycles.find("\r\n2,2,5,10,-2,-10,2.857142857142857,70.5,-0.0851063829787234,95.5,0.3205835282279606,,1,1,"
                          "true\r\n"),
              std::string::npos)
        << cycles;
}

// One step up and one down per half-cycle: both cycles are unresolved, without energy or damping, and the
// summary counts them and notes that the record, though cyclic, resolves no cycle. ∫F dx = 5 + 0 + 0 + 0 − 5.
TEST_F(CyclesCommandTest, UnresolvedCyclesHaveNoEnergy) {
    const std::string file = write("coarse.csv", "d,f\n0,0\n1,10\n-1,-10\n1,10\n-1,-10\n0,0\n");
    run({"--json", "--cycles", folder + "{stem}.cycles.csv", "--summary", folder + "summary.csv", file});
    EXPECT_NE(out.str().find("\"kpp\":10,\"resolved\":false,\"energy\":null,\"chordEnergy\":null,\"chordShare\":null,"
                             "\"cumulativeEnergy\":0,\"damping\":null,\"dampingNote\":\"unresolved\","),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("\"cycleSummary\":{\"cycles\":2,\"unresolvedCycles\":2,\"phases\":1,"
                             "\"dissipatedEnergy\":0,\"recordEnergy\":0,\"workOutsideCycles\":0,"
                             "\"notes\":[\"no resolved cycle in a cyclic record\"]}"),
              std::string::npos)
        << out.str();
    EXPECT_NE(contents(folder + "coarse.cycles.csv").find("\r\n2,1,1,10,-1,-10,10,,,0,,unresolved,1,1,false\r\n"),
              std::string::npos);
    // The note on the cycles is one of the file's notes too.
    EXPECT_NE(out.str().find("{\"code\":\"noResolvedCycle\",\"text\":\"Note: no resolved cycle in a cyclic record\"}"),
              std::string::npos)
        << out.str();
    EXPECT_NE(contents(folder + "summary.csv").find(",2,1,0,2,0,0,ultimateNotReached noResolvedCycle,"),
              std::string::npos);
}

// Loads of 1e308: K_pp, every energy and the record's work overflow. They are null in the JSON and empty in
// the files, with the note, never inf or nan.
TEST_F(CyclesCommandTest, OverflowIsNullAndEmpty) {
    const std::string file = write("huge.csv", "d,f\n0,0\n1,1e308\n2,1e308\n1,0\n0,-1e308\n-2,-1e308\n-1,0\n");
    run({"--json", "--cycles", folder + "{stem}.cycles.csv", "--summary", folder + "summary.csv", file});
    const std::string json = out.str();
    EXPECT_NE(json.find("\"kpp\":null,\"resolved\":true,\"energy\":null,\"chordEnergy\":null,\"chordShare\":null,"
                        "\"cumulativeEnergy\":null,\"damping\":null,\"dampingNote\":null,\"strengthPos\":1,"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"dissipatedEnergy\":null,\"recordEnergy\":null,\"workOutsideCycles\":null,\"notes\":"
                        "[\"a stiffness or an energy of the cycles is too large for a number and is left empty\"]}"),
              std::string::npos)
        << json;
    const std::string cycles = contents(folder + "huge.cycles.csv");
    EXPECT_NE(cycles.find("\r\n1,1,2,1e+308,-2,-1e+308,,,,,,,1,1,true\r\n"), std::string::npos) << cycles;
    const std::string summary = contents(folder + "summary.csv");
    EXPECT_NE(summary.find(",1,1,,0,,,overflow,"), std::string::npos) << summary;
    for (const std::string& text : {json, cycles, summary}) {
        EXPECT_EQ(text.find("inf"), std::string::npos) << text;
        EXPECT_EQ(text.find("nan"), std::string::npos) << text;
    }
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
