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
    EXPECT_EQ(bench.cycles()->summary.dissipatedEnergy, 70.0);
    EXPECT_EQ(cycleTableCsv(*bench.cycles(), bench.units(), bench.numberFormat()),
              "Cycle,Phase,d+ (mm),F+ (kN),d- (mm),F- (kN),Kpp (kN/mm),ED (kN*mm),Chord share,Sum ED (kN*mm),Damping,"
              "Damping note,Strength+,Strength-,Resolved\r\n"
              "1,1,2,10,-2,-10,5,30,,30,0.238732414637843,,1,1,true\r\n"
              "2,1,2,10,-2,-10,5,40,,70,0.3183098861837907,,1,1,true\r\n");

    importText(testing_support::kWorkedExampleFile);
    EXPECT_FALSE(bench.cycles());
}

// Mirrored, the record's loops are the same loops seen from the other side: the workbench's table in the
// negative direction is the record's own table read that way. P1 (1, 10), V2 (−2, −16), P3 and V4 pair from
// the first: (P1, V2) and (P3, V4), each mirrored to a peak at (2, 16) and a valley at (−1, −10).
TEST_F(CycleTableText, TheNegativeDirectionTakesTheMirroredRecord) {
    RecordImport import;
    import.direction = LoadingDirection::Negative;
    const std::vector<Point> record = {{0, 0}, {1, 10}, {-2, -16}, {1, 10}, {-2, -16}, {0, 0}};
    bench.importRecord(writeCurve("cycle.csv", "d,f\n0,0\n1,10\n-2,-16\n1,10\n-2,-16\n0,0\n"), import);
    ASSERT_TRUE(bench.cycles());
    EXPECT_EQ(*bench.cycles(), computeCycleTable(DirectedRecord(record, LoadingDirection::Negative), {}));
    ASSERT_EQ(bench.cycles()->rows.size(), 2u);
    EXPECT_EQ(bench.cycles()->rows[0].dPos, 2.0);
    EXPECT_EQ(bench.cycles()->rows[0].fPos, 16.0);
    EXPECT_EQ(bench.cycles()->rows[0].fNeg, -10.0);
}

struct TextCase {
    std::string name;
    RecordUnits units;
    std::string decimalSeparator;
    bool tsv;
    std::string expected;
};

// One cycle with an empty damping and strength (its valley at no load is one-sided), and a fraction to show
// the decimal separator.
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
    row.dampingNote = DampingNote::OneSided;
    return {
        {}, {row}, {.cycles = 1, .dissipatedEnergy = 2.5, .recordEnergy = 2.5, .workOutsideCycles = 0.0, .notes = {}}};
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
     "Cycle,Phase,d+,F+,d-,F-,Kpp,ED,Chord share,Sum ED,Damping,Damping note,Strength+,Strength-,Resolved\r\n"
     "1,0,1.5,10,-1,0,4,2.5,,2.5,,one-sided,,,true\r\n"},
    // Stiffness and energy need both units; the displacement's alone heads only the displacements.
    {"DisplacementUnitOnly",
     {"mm", ""},
     ".",
     false,
     "Cycle,Phase,d+ (mm),F+,d- (mm),F-,Kpp,ED,Chord share,Sum ED,Damping,Damping note,Strength+,Strength-,"
     "Resolved\r\n"
     "1,0,1.5,10,-1,0,4,2.5,,2.5,,one-sided,,,true\r\n"},
    {"DecimalComma",
     {"mm", "kN"},
     ",",
     false,
     "Cycle;Phase;d+ (mm);F+ (kN);d- (mm);F- (kN);Kpp (kN/mm);ED (kN*mm);Chord share;Sum ED (kN*mm);Damping;"
     "Damping note;Strength+;Strength-;Resolved\r\n1;0;1,5;10;-1;0;4;2,5;;2,5;;one-sided;;;true\r\n"},
    {"Clipboard",
     {"m", "N"},
     ".",
     true,
     "Cycle\tPhase\td+ (m)\tF+ (N)\td- (m)\tF- (N)\tKpp (N/m)\tED (N*m)\tChord share\tSum ED (N*m)\tDamping\t"
     "Damping note\tStrength+\tStrength-\tResolved\n1\t0\t1.5\t10\t-1\t0\t4\t2.5\t\t2.5\t\tone-sided\t\t\ttrue\n"},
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
    row.dampingNote = DampingNote::Unresolved;
    const std::string csv = cycleTableCsv(table, {}, NumberFormat{"."});
    EXPECT_NE(csv.find("Strength+,Strength-,Resolved\r\n1,0,1.5,10,-1,0,4,,,0,,unresolved,0.9,0.75,false\r\n"),
              std::string::npos)
        << csv;
    const CycleShownCells shown = cycleDisplayCells(row, NumberFormat{"."});
    EXPECT_EQ(shown[7], "");
    EXPECT_EQ(shown[kShownDampingColumn], "");
    EXPECT_EQ(shown[11], "0.9000");
    EXPECT_EQ(shown[12], "0.7500");
    EXPECT_EQ(shown[13], "no");
}

// The window's formats, not every digit; the energies' unit only when both units are known.
TEST(CycleText, SummaryLineInTheWindowsFormats) {
    const CycleSummary summary{.cycles = 35,
                               .unresolvedCycles = 8,
                               .phases = 9,
                               .dissipatedEnergy = 15145.110954223583,
                               .recordEnergy = 25425.665426610693,
                               .workOutsideCycles = 10280.55447238711,
                               .notes = {}};
    EXPECT_EQ(cycleSummaryText(summary, {"mm", "kN"}, NumberFormat{"."}),
              "Cycles: 35   Unresolved: 8   Phases: 9   Dissipated in resolved cycles: 15145.11095 kN·mm   "
              "Work outside cycles: 10280.55447 kN·mm   Work over the record: 25425.66543 kN·mm");
    EXPECT_EQ(cycleSummaryText(CycleSummary{.recordEnergy = 1.0 / 3, .workOutsideCycles = 1.0 / 3, .notes = {}},
                               {"mm", ""}, NumberFormat{","}),
              "Cycles: 0   Unresolved: 0   Phases: 0   Dissipated in resolved cycles: 0   "
              "Work outside cycles: 0,33333   Work over the record: 0,33333");
    // An energy that overflowed is left out, never shown as inf.
    EXPECT_EQ(cycleSummaryText(CycleSummary{.dissipatedEnergy = std::nullopt,
                                            .recordEnergy = std::nullopt,
                                            .workOutsideCycles = std::nullopt,
                                            .notes = {{CycleNoteCode::Overflow}}},
                               {"mm", "kN"}, NumberFormat{"."}),
              "Cycles: 0   Unresolved: 0   Phases: 0   Dissipated in resolved cycles:    Work outside cycles:    "
              "Work over the record: ");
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

    // A stiffness that overflowed has no point.
    CycleRow fourth = third;
    fourth.cycle = 4;
    fourth.kpp.reset();
    fourth.cumulativeEnergy.reset();
    table.rows.push_back(fourth);
    EXPECT_EQ(cyclePlot(table, CyclePlot::Energy, units).series[1].points.size(), 3u);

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

// The notes' codes and fixed texts, the outlying point's index filled in.
TEST(CycleText, NotesHaveTheirCodesAndTexts) {
    const struct {
        CycleNote note;
        const char* code;
        const char* text;
    } cases[] = {
        {{CycleNoteCode::NoResolvedCycle}, "noResolvedCycle", "no resolved cycle in a cyclic record"},
        {{CycleNoteCode::CyclesHoldLittleWork},
         "cyclesHoldLittleWork",
         "the resolved cycles hold less than half of the record's work"},
        {{CycleNoteCode::OutlyingPoint, 8734},
         "outlyingPoint",
         "point 8734 lies more than twice as far from zero as every turning point"},
        {{CycleNoteCode::Overflow},
         "overflow",
         "a stiffness or an energy of the cycles is too large for a number and is left empty"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cycleNoteCode(c.note.code), c.code);
        EXPECT_EQ(cycleNoteText(c.note), c.text);
    }
    EXPECT_STREQ(dampingNoteText(DampingNote::Unresolved), "unresolved");
    EXPECT_STREQ(dampingNoteText(DampingNote::OneSided), "one-sided");
    EXPECT_STREQ(dampingNoteText(DampingNote::LoopBeyondItsTips), "loop beyond its tips");
}

// A K_pp or an energy that overflowed is an empty cell, never inf or nan.
TEST(CycleText, OverflowIsAnEmptyCell) {
    CycleTable table = oneCycle();
    CycleRow& row = table.rows[0];
    row.kpp.reset();
    row.energy.reset();
    row.cumulativeEnergy.reset();
    EXPECT_NE(cycleTableCsv(table, {}, NumberFormat{"."}).find("\r\n1,0,1.5,10,-1,0,,,,,,one-sided,,,true\r\n"),
              std::string::npos);
    const CycleShownCells shown = cycleDisplayCells(row, NumberFormat{"."});
    EXPECT_EQ(shown[6], "");
    EXPECT_EQ(shown[9], "");
}

} // namespace
} // namespace quarvex
