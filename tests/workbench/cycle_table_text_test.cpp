#include "workbench/cycle_plots.h"
#include "workbench/cycle_table_text.h"
#include "workbench/workbench_fixture.h"

namespace quarvex {
namespace {

using testing_support::WorkbenchTest;

// The elastic–perfectly-plastic record of two loops whose cycles take 30 and 40 (see the cycle table's
// own tests), under a header that names its units.
const std::string kLoops = "Displacement (mm),Force (kN)\n0,0\n1,10\n2,10\n1,0\n0,-10\n-2,-10\n-1,0\n0,10\n"
                           "2,10\n1,0\n0,-10\n-2,-10\n-1,0\n";

class CycleTableText : public WorkbenchTest {};

TEST_F(CycleTableText, TheRecordImportKeepsItsCyclesUntilAStandardImport) {
    bench.importRecord(writeCurve("loops.csv", kLoops), RecordImport{});
    ASSERT_TRUE(bench.cycles());
    EXPECT_EQ(bench.cycles()->summary.cycles, 2u);
    EXPECT_DOUBLE_EQ(bench.cycles()->summary.dissipatedEnergy, 70);
    EXPECT_EQ(cycleTableCsv(*bench.cycles(), bench.units(), bench.numberFormat()),
              "Cycle,Phase,d+ (mm),F+ (kN),d- (mm),F- (kN),Kpp (kN/mm),ED (kN*mm),Sum ED (kN*mm),Damping,Strength+,"
              "Strength-,Resolved\r\n"
              "1,1,2,10,-2,-10,5,30,30,0.238732414637843,1,1,true\r\n"
              "2,1,2,10,-2,-10,5,40,70,0.3183098861837907,1,1,true\r\n");

    importText(testing_support::kWorkedExampleFile);
    EXPECT_FALSE(bench.cycles());
}

// Mirrored, the record's loops are the same loops; the cycles follow the direction chosen.
TEST_F(CycleTableText, TheNegativeDirectionTakesTheMirroredRecord) {
    RecordImport import;
    import.direction = LoadingDirection::Negative;
    bench.importRecord(writeCurve("cycle.csv", "d,f\n0,0\n1,10\n-2,-16\n1,10\n-2,-16\n0,0\n"), import);
    ASSERT_TRUE(bench.cycles());
    ASSERT_EQ(bench.cycles()->rows.size(), 1u);
    EXPECT_EQ(bench.cycles()->rows[0].dPos, 2.0);
    EXPECT_EQ(bench.cycles()->rows[0].fNeg, -10.0);
}

struct TextCase {
    std::string name;
    RecordUnits units;
    std::string decimalSeparator;
    bool tsv;
    std::string expected;
};

// One cycle with an empty damping and strength (no load at its valley), and a fraction to show the
// decimal separator.
CycleTable oneCycle() {
    CycleRow row;
    row.cycle = 1;
    row.phase = 0;
    row.dPos = 1.5;
    row.fPos = 10;
    row.dNeg = -1;
    row.fNeg = 0;
    row.kpp = 4;
    row.energy = 2.5;
    row.cumulativeEnergy = 2.5;
    return {{row}, {.cycles = 1, .dissipatedEnergy = 2.5, .recordEnergy = 2.5}};
}

class CycleTextCases : public testing::TestWithParam<TextCase> {};

TEST_P(CycleTextCases, HeadingsUnitsAndSeparators) {
    const TextCase& c = GetParam();
    const NumberFormat format{c.decimalSeparator};
    const std::string text =
        c.tsv ? cycleTableTsv(oneCycle(), c.units, format) : cycleTableCsv(oneCycle(), c.units, format);
    EXPECT_EQ(text, c.expected);
}

const TextCase kTextCases[] = {
    {"NoUnits",
     {},
     ".",
     false,
     "Cycle,Phase,d+,F+,d-,F-,Kpp,ED,Sum ED,Damping,Strength+,Strength-,Resolved\r\n"
     "1,0,1.5,10,-1,0,4,2.5,2.5,,,,true\r\n"},
    // Stiffness and energy need both units; the displacement's alone heads only the displacements.
    {"DisplacementUnitOnly",
     {"mm", ""},
     ".",
     false,
     "Cycle,Phase,d+ (mm),F+,d- (mm),F-,Kpp,ED,Sum ED,Damping,Strength+,Strength-,Resolved\r\n"
     "1,0,1.5,10,-1,0,4,2.5,2.5,,,,true\r\n"},
    {"DecimalComma",
     {"mm", "kN"},
     ",",
     false,
     "Cycle;Phase;d+ (mm);F+ (kN);d- (mm);F- (kN);Kpp (kN/mm);ED (kN*mm);Sum ED (kN*mm);Damping;Strength+;"
     "Strength-;Resolved\r\n1;0;1,5;10;-1;0;4;2,5;2,5;;;;true\r\n"},
    {"Clipboard",
     {"m", "N"},
     ".",
     true,
     "Cycle\tPhase\td+ (m)\tF+ (N)\td- (m)\tF- (N)\tKpp (N/m)\tED (N*m)\tSum ED (N*m)\tDamping\tStrength+\t"
     "Strength-\tResolved\n1\t0\t1.5\t10\t-1\t0\t4\t2.5\t2.5\t\t\t\ttrue\n"},
};

INSTANTIATE_TEST_SUITE_P(Texts, CycleTextCases, testing::ValuesIn(kTextCases),
                         [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

// An unresolved cycle: no energy and no damping, its running sum that of the cycles before, its strength
// ratios each in its own column.
TEST(CycleText, UnresolvedCycleKeepsItsRatiosInTheirColumns) {
    CycleTable table = oneCycle();
    CycleRow& row = table.rows[0];
    row.resolved = false;
    row.energy.reset();
    row.cumulativeEnergy = 0;
    row.strengthPos = 0.9;
    row.strengthNeg = 0.75;
    const std::string csv = cycleTableCsv(table, {}, NumberFormat{"."});
    EXPECT_NE(csv.find("Strength+,Strength-,Resolved\r\n1,0,1.5,10,-1,0,4,,0,,0.9,0.75,false\r\n"), std::string::npos)
        << csv;
    const CycleCells shown = cycleDisplayCells(row, NumberFormat{"."});
    EXPECT_EQ(shown[7], "");
    EXPECT_EQ(shown[10], "0.9000");
    EXPECT_EQ(shown[11], "0.7500");
    EXPECT_EQ(shown[12], "no");
}

// The window's formats, not every digit; the energies' unit only when both units are known.
TEST(CycleText, SummaryLineInTheWindowsFormats) {
    const CycleSummary summary{.cycles = 36,
                               .unresolvedCycles = 8,
                               .phases = 9,
                               .dissipatedEnergy = 15144.12947086211,
                               .recordEnergy = 25425.665426610693};
    EXPECT_EQ(cycleSummaryText(summary, {"mm", "kN"}, NumberFormat{"."}),
              "Cycles: 36   Unresolved: 8   Phases: 9   Dissipated in resolved cycles: 15144.12947 kN·mm   "
              "Work over the record: 25425.66543 kN·mm");
    EXPECT_EQ(cycleSummaryText(CycleSummary{.recordEnergy = 1.0 / 3}, {"mm", ""}, NumberFormat{","}),
              "Cycles: 0   Unresolved: 0   Phases: 0   Dissipated in resolved cycles: 0   "
              "Work over the record: 0,33333");
}

// Two cycles: the second without damping (no load at its tips), its amplitude (3 − (−1)) / 2 = 2; a third,
// unresolved, has no E_D but its running sum and stiffness.
TEST(CyclePlots, EachPlotTakesItsValuesAndSkipsTheEmptyOnes) {
    CycleTable table = oneCycle();
    table.rows[0].damping = 0.25;
    CycleRow second = table.rows[0];
    second.cycle = 2;
    second.dPos = 3;
    second.kpp = 2;
    second.energy = 1;
    second.cumulativeEnergy = 3.5;
    second.damping.reset();
    table.rows.push_back(second);
    CycleRow third = second;
    third.cycle = 3;
    third.resolved = false;
    third.energy.reset();
    table.rows.push_back(third);
    const RecordUnits units{"mm", "kN"};

    const CyclePlotContent energy = cyclePlot(table, CyclePlot::Energy, units);
    EXPECT_EQ(energy.yTitle, "Dissipated energy (kN·mm)");
    ASSERT_EQ(energy.series.size(), 2u);
    EXPECT_EQ(energy.series[0].points, (std::vector<Point>{{1, 2.5}, {2, 1}}));
    EXPECT_EQ(energy.series[1].points, (std::vector<Point>{{1, 2.5}, {2, 3.5}, {3, 3.5}}));
    EXPECT_EQ(energy.series[0].marks, PlotMarks::Line);

    const CyclePlotContent stiffness = cyclePlot(table, CyclePlot::Stiffness, units);
    EXPECT_EQ(stiffness.xTitle, "Amplitude (mm)");
    EXPECT_EQ(stiffness.yTitle, "K_pp (kN/mm)");
    ASSERT_EQ(stiffness.series.size(), 1u);
    EXPECT_EQ(stiffness.series[0].points, (std::vector<Point>{{1.25, 4}, {2, 2}, {2, 2}}));
    // Against the amplitude the cycles are no sequence: markers, not a line in cycle order.
    EXPECT_EQ(stiffness.series[0].marks, PlotMarks::Markers);

    const CyclePlotContent damping = cyclePlot(table, CyclePlot::Damping, {});
    EXPECT_EQ(damping.xTitle, "Amplitude");
    ASSERT_EQ(damping.series.size(), 1u);
    EXPECT_EQ(damping.series[0].points, (std::vector<Point>{{1.25, 0.25}}));
    EXPECT_EQ(damping.series[0].marks, PlotMarks::Markers);
}

} // namespace
} // namespace quarvex
