/*
 * Checks the yield table from the workbench down to its exported text. The fixture tests import a
 * small curve, build the rows with or without Calculate, and compare names, values and notes with
 * figures that can be worked out by hand. Rows 0 to 4 hold the published definitions, which need
 * just a curve; rows 5 to 7 hold the main window's methods, which also need Calculate. The plain
 * tests feed hand-made rows to the TSV, CSV and heading functions, so they need no workbench.
 */
#include "workbench/workbench_fixture.h"
#include "workbench/yield_table.h"

namespace quarvex {
namespace {

using testing_support::kWorkedExampleFile;
using testing_support::WorkbenchTest;

// A row as its cells read: name, standard, then the four values or the note alone.
std::vector<std::string> cells(const YieldTableRow& row) {
    std::vector<std::string> line = {row.name, row.standard};
    // A row with a note gives three cells and one without gives six, blank values included. Values
    // standing beside a note would go unseen here, so the test without a curve checks them
    // separately.
    if (!row.note.empty())
        line.push_back(row.note);
    else
        line.insert(line.end(), row.values.begin(), row.values.end());
    return line;
}

using Cells = std::vector<std::vector<std::string>>;

Cells cellsOf(const std::vector<YieldTableRow>& rows) {
    Cells all;
    for (const YieldTableRow& row : rows)
        all.push_back(cells(row));
    return all;
}

// Compared as exact text, so a change of wording in the table has to be made here too.
const std::string kNoResult = "Calculate has given no result for this method.";

// The suite name becomes part of the temporary folder that writeCurve uses.
class YieldTableRows : public WorkbenchTest {};

TEST_F(YieldTableRows, WorkedExampleBeforeAndAfterCalculate) {
    // The five on their own Du = 17/3 (0.8 Pmax), the main window's on 16/3 (0.85 Pmax).
    const Cells published = {{"EEEP", "ASTM E2126", "17.8795", "1.78795", "3.1694", "10"},
                             {"Bilinear", "EN 12512", "16.8", "1.68", "3.3730", "10"},
                             {"Bilinear", "ASCE 41", "20", "2.22222", "2.5500", "9"},
                             {"Elasto-plastic N2", "EN 1998-1 Annex B", "20", "2.8", "2.0238", "7.14286"},
                             {"Farthest point", "research practice", "16", "2", "2.8333", "8"}};
    importText(kWorkedExampleFile);
    Cells expected = published;
    for (const char* method : {"Geometric Graphic Method", "Equivalent Elasto-Plastic Energy Method", "R.Park Method"})
        expected.push_back({method, "Quarvex", kNoResult});
    EXPECT_EQ(cellsOf(yieldTableRows(bench)), expected);

    bench.calculate();
    // Drops the three rows with notes and keeps the five published ones, whose figures must be the
    // same after Calculate.
    expected.resize(published.size());
    expected.push_back({"Geometric Graphic Method", "Quarvex", "17.5", "2.5", "2.1333", "10"});
    expected.push_back({"Equivalent Elasto-Plastic Energy Method", "Quarvex", "17.5", "2.5", "2.1333", ""});
    expected.push_back({"R.Park Method", "Quarvex", "17.33333", "2.44444", "2.1818", ""});
    const std::vector<YieldTableRow> rows = yieldTableRows(bench);
    EXPECT_EQ(cellsOf(rows), expected);
    // The source must match the row's place in the table, as two rows share the name Bilinear.
    EXPECT_EQ(std::get<StandardDefinition>(rows[1].source), StandardDefinition::BilinearEn12512);
    EXPECT_EQ(std::get<MainWindowMethod>(rows[7].source), MainWindowMethod::Park);
}

TEST_F(YieldTableRows, WithoutACurveEveryRowHasANote) {
    const std::vector<YieldTableRow> rows = yieldTableRows(bench);
    // Stops the test on a wrong count; with no rows the loop below would pass without checking
    // anything.
    ASSERT_EQ(rows.size(), 8u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].note, i < 5 ? "The curve has fewer than two points." : kNoResult) << rows[i].name;
        EXPECT_EQ(rows[i].values, (std::array<std::string, 4>{})) << rows[i].name;
    }
    EXPECT_EQ(sharedUltimateText(bench.standardYields(), bench.numberFormat()), "");
}

// Pmax is 20 and the first load is 5, already above 0.1 Pmax = 2. Only the methods that need the
// initial stiffness get a note; the energy method still gives a result.
TEST_F(YieldTableRows, WithoutAnInitialStiffnessTheGeometricRowSaysSo) {
    // Every load up to the peak lies at or above 0.1 Pmax: no secant, no EN 12512 first line.
    importText("d,f\n0,5\n1,10\n2,20\n3,15\n");
    bench.calculate();
    const std::vector<YieldTableRow> rows = yieldTableRows(bench);
    EXPECT_EQ(rows[1].note, "The curve does not rise to 10% and to 40% of the largest load before the peak.");
    EXPECT_EQ(rows[5].note, "Without an initial secant stiffness the method does not run.");
    EXPECT_EQ(rows[6].note, "");
    EXPECT_NE(rows[6].values[0], "");
    EXPECT_EQ(rows[6].values[3], ""); // K belongs to the geometric method only
}

// Calculate runs R. Park before the energy method, though the table lists it after. So the last
// row is filled while the one above it still has the note.
TEST_F(YieldTableRows, ACalculateThatStoppedLeavesTheRowsItReached) {
    importText("d,f\n0,20\n1,10\n2,5\n"); // the energy method faults after R. Park ran
    bench.calculate();
    const std::vector<YieldTableRow> rows = yieldTableRows(bench);
    EXPECT_EQ(rows[6].note, kNoResult);
    EXPECT_EQ(rows[7].note, "");
    EXPECT_EQ(rows[7].values[0], "0");
}

// No Calculate is needed. In the example the load falls from 18 at d = 5 to 15 at d = 6 and meets
// 0.8 Pmax = 16 at 5.66667. The area is 74 up to d = 5 plus 17 × 2/3 = 11.33333.
TEST_F(YieldTableRows, SharedUltimateSaysWhereDuLies) {
    importText(kWorkedExampleFile);
    EXPECT_EQ(sharedUltimateText(bench.standardYields(), bench.numberFormat()),
              "The published definitions take Du = 5.66667, where the load falls below 0.8 Pmax after the peak; "
              "the area under the curve up to Du is 85.33333. μ = Du / Dy.");
    // This import replaces the first curve. Its last load, 19, stays above 16, so Du is the last
    // displacement and the area is 5 + 15 + 19.5 = 39.5.
    importText("d,f\n0,0\n1,10\n2,20\n3,19\n");
    EXPECT_EQ(sharedUltimateText(bench.standardYields(), bench.numberFormat()),
              "The published definitions take Du = 3, the last point, as the load does not fall below 0.8 Pmax "
              "after the peak; the area under the curve up to Du is 39.5. μ = Du / Dy.");
}

// The source is the same whatever the name says; the expected texts below follow from the strings
// alone.
YieldTableRow row(std::string name, std::string standard, std::array<std::string, 4> values, std::string note = {}) {
    return {StandardDefinition::EeepAstmE2126, std::move(name), std::move(standard), std::move(values),
            std::move(note)};
}

// A tab, a carriage return and a line feed each become one space, hence the two spaces before
// "here". Three empty cells follow the note to keep six columns.
TEST(YieldTableText, TsvHasTheHeadingsAndANoteInTheFirstValueColumn) {
    const std::vector<YieldTableRow> rows = {row("EEEP", "ASTM E2126", {"17.8795", "1.78795", "3.1694", "10"}),
                                             row("Bilinear", "EN 12512", {}, "No\tsplit\r\nhere.")};
    EXPECT_EQ(yieldTableTsv(rows), "Definition\tStandard\tPy\tDy\tmu\tK\n"
                                   "EEEP\tASTM E2126\t17.8795\t1.78795\t3.1694\t10\n"
                                   "Bilinear\tEN 12512\tNo split  here.\t\t\t\n");
}

// Quotes are doubled inside a quoted field. The semicolon in the note needs no quoting, because
// with a decimal point the separator is a comma.
TEST(YieldTableText, CsvQuotesWhatWouldSplitAField) {
    const std::vector<YieldTableRow> rows = {row("A, b", "say \"x\"", {"1.5", "2", "", ""}),
                                             row("C", "D", {}, "one; two")};
    EXPECT_EQ(yieldTableCsv(rows, NumberFormat{"."}), "Definition,Standard,Py,Dy,mu,K\r\n"
                                                      "\"A, b\",\"say \"\"x\"\"\",1.5,2,,\r\n"
                                                      "C,D,one; two,,,\r\n");
}

TEST(YieldTableText, HeadingsCarryTheUnitsOfLoadsDisplacementsAndStiffness) {
    using Headings = std::array<std::string, 6>;
    // Units are given as displacement, then load. K takes load over displacement, 1/in when only
    // the displacement has a unit, and none when the displacement has no unit; mu is a ratio and
    // stays bare.
    const std::pair<RecordUnits, Headings> cases[] = {
        {{}, {"Definition", "Standard", "Py", "Dy", "mu", "K"}},
        {{"mm", "kN"}, {"Definition", "Standard", "Py (kN)", "Dy (mm)", "mu", "K (kN/mm)"}},
        {{"in", ""}, {"Definition", "Standard", "Py", "Dy (in)", "mu", "K (1/in)"}},
        {{"", "kip"}, {"Definition", "Standard", "Py (kip)", "Dy", "mu", "K"}},
    };
    for (const auto& [units, headings] : cases)
        EXPECT_EQ(yieldTableHeadings(units), headings) << units.displacement << ',' << units.load;
}

TEST(YieldTableText, TsvAndCsvHeadTheirColumnsWithTheUnits) {
    const std::vector<YieldTableRow> rows = {row("EEEP", "ASTM E2126", {"17.8795", "1.78795", "3.1694", "10"})};
    const RecordUnits units{"mm", "kN"};
    EXPECT_EQ(yieldTableTsv(rows, units), "Definition\tStandard\tPy (kN)\tDy (mm)\tmu\tK (kN/mm)\n"
                                          "EEEP\tASTM E2126\t17.8795\t1.78795\t3.1694\t10\n");
    // The decimal comma changes just the separator here: the values are finished strings and keep
    // their points.
    EXPECT_EQ(yieldTableCsv(rows, NumberFormat{","}, units), "Definition;Standard;Py (kN);Dy (mm);mu;K (kN/mm)\r\n"
                                                             "EEEP;ASTM E2126;17.8795;1.78795;3.1694;10\r\n");
}

// The workbench formats the values with its decimal comma when the rows are built, and the
// semicolon lets 17,8795 stand unquoted.
TEST_F(YieldTableRows, WithADecimalCommaTheCsvSeparatesBySemicolons) {
    Workbench commaBench(view, NumberFormat{","}, "/opt/quarvex/");
    commaBench.importFile(writeCurve("tabs.txt", "d\tf\n0\t0\n1\t10\n2\t16\n3\t19\n4\t20\n5\t18\n6\t15\n"));
    const std::vector<YieldTableRow> rows = yieldTableRows(commaBench);
    EXPECT_EQ(rows[0].values, (std::array<std::string, 4>{"17,8795", "1,78795", "3,1694", "10"}));
    const std::string csv = yieldTableCsv(rows, commaBench.numberFormat());
    EXPECT_TRUE(csv.starts_with("Definition;Standard;Py;Dy;mu;K\r\nEEEP;ASTM E2126;17,8795;1,78795;3,1694;10\r\n"))
        << csv;
}

} // namespace
} // namespace quarvex
