#include "workbench/workbench_fixture.h"

namespace quarvex {
namespace {

using testing_support::kWorkedExampleFile;
using testing_support::WorkbenchTest;
using Events = std::vector<std::string>;

class CalculateTest : public WorkbenchTest {};

TEST_F(CalculateTest, BeforeAnyImportAsksForData) {
    EXPECT_FALSE(bench.calculate());
    EXPECT_EQ(takeEvents(), Events{"Information: Import Data first!"});
    EXPECT_EQ(edit(EditId::edt15), "");
    EXPECT_EQ(bench.state().LoadReductionFactor, 0.15);
}

TEST_F(CalculateTest, WorkedExample) {
    importText(kWorkedExampleFile);
    EXPECT_TRUE(bench.calculate());
    EXPECT_EQ(takeEvents(), Events{});
    const std::vector<std::pair<EditId, const char*>> expected = {
        {EditId::edt18, "20"},     {EditId::edt19, "6"},        {EditId::edt15, "5.33333333333333"},
        {EditId::edt16, "10"},     {EditId::edt2, "17.5"},      {EditId::edt3, "2.5"},
        {EditId::edt8, "2.1333"},  {EditId::edt4, "17.5"},      {EditId::edt5, "2.5"},
        {EditId::edt9, "2.1333"},  {EditId::edt6, "17.33333"},  {EditId::edt7, "2.44444"},
        {EditId::edt13, "2.1818"}, {EditId::edt10, "17.44444"}, {EditId::edt11, "2.48148"},
        {EditId::edt14, "2.1495"}};
    for (const auto& [id, text] : expected)
        EXPECT_EQ(edit(id), text) << editName(id);

    const MainWindowState& s = bench.state();
    EXPECT_TRUE(s.UltimateFound);
    EXPECT_DOUBLE_EQ(s.UltimateDisp, 16.0 / 3);
    EXPECT_TRUE(s.StiffnessValid);
    EXPECT_DOUBLE_EQ(s.SecantStiffness, 10);
    EXPECT_EQ(points(SeriesId::pntsrsSeries5), (std::vector<Point>{{s.UltimateDisp, 17}}));
    // The construction is held in the order of its displacements, not the order of adding.
    EXPECT_EQ(points(SeriesId::lnsrsSeries1),
              (std::vector<Point>{{0, 0}, {0, 0}, {2, 20}, {2, 16}, {2.5, 20}, {2.5, 0}}));
    EXPECT_EQ(points(SeriesId::pntsrsSeries1), (std::vector<Point>{{2.5, 17.5}}));
    EXPECT_EQ(points(SeriesId::lnsrsSeries3), (std::vector<Point>{{0, 0}, {2.5, 20}, {2.5, 0}}));
    EXPECT_EQ(points(SeriesId::lnsrsSeries2).size(), 4u);
}

TEST_F(CalculateTest, RunningTwiceGivesTheSameSeries) {
    importText(kWorkedExampleFile);
    bench.calculate();
    const auto first = points(SeriesId::lnsrsSeries2);
    bench.calculate();
    EXPECT_EQ(points(SeriesId::lnsrsSeries2), first);
    EXPECT_EQ(points(SeriesId::pntsrsSeries5).size(), 1u);
}

struct FactorCase {
    EditId edit;
    const char* text;
    Events events;
    const char* lastEditWritten; // the ultimate displacement and stiffness edits show how far the run got
};

void PrintTo(const FactorCase& c, std::ostream* out) {
    *out << editName(c.edit) << " = '" << c.text << "'";
}

class FactorCheckTest : public WorkbenchTest, public ::testing::WithParamInterface<FactorCase> {};

TEST_P(FactorCheckTest, StopsWithItsMessage) {
    importText(kWorkedExampleFile);
    bench.setEditText(GetParam().edit, GetParam().text);
    EXPECT_FALSE(bench.calculate());
    EXPECT_EQ(takeEvents(), GetParam().events);
    EXPECT_EQ(edit(EditId::edt15) + "|" + edit(EditId::edt16), GetParam().lastEditWritten);
    EXPECT_EQ(edit(EditId::edt10), "");
}

INSTANTIATE_TEST_SUITE_P(
    Factors, FactorCheckTest,
    ::testing::Values(
        FactorCase{EditId::edt12, "abc", {"Focus: edt12", "Warning: 'abc' is not a valid floating point value"}, "|"},
        FactorCase{EditId::edt12, "0,15", {"Focus: edt12", "Warning: '0,15' is not a valid floating point value"}, "|"},
        FactorCase{EditId::edt12, "", {"Focus: edt12", "Warning: '' is not a valid floating point value"}, "|"},
        FactorCase{EditId::edt12,
                   "0",
                   {"Information: Load Reduction Factor for Ultimate Disp must be greater than 0 and less than 1!"},
                   "|"},
        FactorCase{EditId::edt12,
                   "1",
                   {"Information: Load Reduction Factor for Ultimate Disp must be greater than 0 and less than 1!"},
                   "|"},
        FactorCase{EditId::edt12,
                   "-0.5",
                   {"Information: Load Reduction Factor for Ultimate Disp must be greater than 0 and less than 1!"},
                   "|"},
        FactorCase{EditId::edt17,
                   "x",
                   {"Focus: edt17", "Warning: 'x' is not a valid floating point value"},
                   "5.33333333333333|"},
        FactorCase{EditId::edt17,
                   "1.5",
                   {"Information: Load Factor for Secant must be greater than 0.0 and less than 1.0!"},
                   "5.33333333333333|"},
        FactorCase{EditId::edt1,
                   " ",
                   {"Focus: edt1", "Warning: ' ' is not a valid floating point value"},
                   "5.33333333333333|10"},
        FactorCase{EditId::edt1,
                   "1",
                   {"Information: Load Factor for R.Park Method must be greater than 0.0 and less than 1.0!"},
                   "5.33333333333333|10"}));

TEST_F(CalculateTest, ARejectedFactorStaysInItsField) {
    importText(kWorkedExampleFile);
    bench.setEditText(EditId::edt17, "2");
    bench.calculate();
    EXPECT_EQ(bench.state().SecantLoadFactor, 2);
}

TEST_F(CalculateTest, FactorsJustInsideTheBoundsAreAccepted) {
    importText(kWorkedExampleFile);
    bench.setEditText(EditId::edt12, "0.999");
    bench.setEditText(EditId::edt1, " 0.5 ");
    EXPECT_TRUE(bench.calculate());
    EXPECT_EQ(bench.state().ParkLoadFactor, 0.5);
}

TEST_F(CalculateTest, AStopAtACheckKeepsThePreviousConstructions) {
    importText(kWorkedExampleFile);
    bench.calculate();
    bench.setEditText(EditId::edt1, "9");
    bench.calculate();
    EXPECT_EQ(points(SeriesId::lnsrsSeries1).size(), 6u);
    EXPECT_EQ(points(SeriesId::pntsrsSeries5).size(), 1u); // refilled before the stop
    EXPECT_EQ(edit(EditId::edt2), "17.5");
}

TEST_F(CalculateTest, WithoutACrossingAfterThePeakTheUltimateIsTheLargestDisplacement) {
    // The peak is the last point: no segment follows it.
    importText("d,f\n0,0\n1,10\n2,16\n3,20.000004\n");
    EXPECT_TRUE(bench.calculate());
    EXPECT_FALSE(bench.state().UltimateFound);
    EXPECT_EQ(bench.state().UltimateDisp, 3);
    EXPECT_EQ(edit(EditId::edt15), "3");
    EXPECT_EQ(points(SeriesId::pntsrsSeries5), (std::vector<Point>{{3, 20.000004}}));
}

TEST_F(CalculateTest, AnUninterpolatedUltimateIsRoundedToFiveDecimals) {
    importText("d,f\n0,0\n1,10\n2.1234567,20\n");
    bench.calculate();
    EXPECT_EQ(edit(EditId::edt15), "2.12346");
}

TEST_F(CalculateTest, WithoutAnInitialStiffnessTheMeansAreOverTwoMethods) {
    // Every load up to the peak lies at or above 0.1 * Pmax.
    importText("d,f\n0,5\n1,10\n2,20\n3,15\n");
    EXPECT_TRUE(bench.calculate());
    EXPECT_EQ(takeEvents(), Events{});
    EXPECT_FALSE(bench.state().StiffnessValid);
    for (const EditId id : {EditId::edt16, EditId::edt2, EditId::edt3, EditId::edt8})
        EXPECT_EQ(edit(id), "--") << editName(id);
    EXPECT_EQ(points(SeriesId::lnsrsSeries1).size(), 0u);
    const MainWindowState& s = bench.state();
    EXPECT_DOUBLE_EQ(s.MeanYieldLoad, (s.ParkYieldLoad + s.EnergyYieldLoad) / 2);
    EXPECT_DOUBLE_EQ(s.MeanYieldDisp, (s.ParkYieldDisp + s.EnergyYieldDisp) / 2);
    EXPECT_DOUBLE_EQ(s.MeanDuctility, (s.ParkDuctility + s.EnergyDuctility) / 2);
}

TEST_F(CalculateTest, AVerticalFirstStretchWarnsAndGoesOnWithoutStiffness) {
    importText("d,f\n0,0\n0,10\n1,20\n2,15\n");
    EXPECT_TRUE(bench.calculate());
    EXPECT_EQ(
        takeEvents(),
        Events{"Warning: Floating point division by zero Initial Stiffness can't not be calculated! Check the Data!"});
    EXPECT_FALSE(bench.state().StiffnessValid);
    EXPECT_EQ(edit(EditId::edt16), "--");
    EXPECT_EQ(edit(EditId::edt2), "--");
    EXPECT_NE(edit(EditId::edt14), "");
}

TEST_F(CalculateTest, AVerticalStartAtTheSecantLoadIsAnInvalidOperation) {
    // Ps = 2 = Y[0], and the crossing lies on the vertical at X[0].
    importText("d,f\n0,2\n0,0\n0,10\n1,20\n2,15\n");
    bench.calculate();
    EXPECT_EQ(
        takeEvents(),
        Events{"Warning: Invalid floating point operation Initial Stiffness can't not be calculated! Check the Data!"});
}

TEST_F(CalculateTest, APeakAtTheFirstPointEndsInTheEnergyMethod) {
    importText("d,f\n0,20\n1,10\n2,5\n");
    EXPECT_FALSE(bench.calculate());
    EXPECT_EQ(takeEvents(), Events{"Error: Invalid floating point operation"});
    EXPECT_EQ(edit(EditId::edt6), "0"); // the R. Park method ran before the fault
    EXPECT_EQ(edit(EditId::edt4), "");
    EXPECT_EQ(edit(EditId::edt10), "");
}

TEST_F(CalculateTest, AOnePointCurveEndsInTheEnergyMethod) {
    importText("d,f\n2,7\n");
    EXPECT_FALSE(bench.calculate());
    EXPECT_EQ(takeEvents(), Events{"Error: Invalid floating point operation"});
    EXPECT_EQ(edit(EditId::edt15), "2");
    EXPECT_EQ(edit(EditId::edt16), "--");
    EXPECT_EQ(edit(EditId::edt7), "8"); // no secant point: c = 0, the R. Park line runs from (2, 7) through (0, 5.25)
}

TEST_F(CalculateTest, AZeroYieldDisplacementFaultsAfterTheMethodRecordedItsPoint) {
    importText("d,f\n-1,0\n0,10\n1,10\n");
    EXPECT_FALSE(bench.calculate());
    EXPECT_EQ(takeEvents(), Events{"Error: Floating point division by zero"});
    const MainWindowState& s = bench.state();
    EXPECT_EQ(s.EnergyYieldDisp, 0);
    EXPECT_EQ(s.EnergyYieldLoad, 10);
    EXPECT_EQ(points(SeriesId::pntsrsSeries3), (std::vector<Point>{{0, 10}}));
    EXPECT_EQ(points(SeriesId::lnsrsSeries3).size(), 3u);
    EXPECT_EQ(edit(EditId::edt4), ""); // the edits come after the ductility
    EXPECT_EQ(edit(EditId::edt7), "1");
    EXPECT_EQ(edit(EditId::edt10), "");
}

TEST_F(CalculateTest, EBeyondTheCurveStopsTheGeometricMethod) {
    // K0 = 1 from the first segment: e = Pmax / K0 = 20 lies beyond the curve, so dB = 0 and k1 = 0.
    importText("d,f\n0,0\n5,5\n6,20\n7,18\n");
    EXPECT_FALSE(bench.calculate());
    EXPECT_EQ(takeEvents(), Events{"Error: Floating point division by zero"});
    EXPECT_EQ(edit(EditId::edt16), "1");
    EXPECT_EQ(edit(EditId::edt2), "");
    EXPECT_EQ(edit(EditId::edt6), "");
}

TEST_F(CalculateTest, TheMethodChoiceSwitchesTheConstructions) {
    const auto active = [&] {
        std::string on;
        for (const SeriesId id : {SeriesId::lnsrsSeries1, SeriesId::pntsrsSeries1, SeriesId::lnsrsSeries2,
                                  SeriesId::pntsrsSeries2, SeriesId::lnsrsSeries3, SeriesId::pntsrsSeries3,
                                  SeriesId::lnsrsSeries4, SeriesId::pntsrsSeries4, SeriesId::pntsrsSeries5})
            on += bench.series(id).Active ? '1' : '0';
        return on;
    };
    EXPECT_EQ(active(), "111111111");
    bench.chooseMethod(2); // before any data
    EXPECT_EQ(active(), "001100111");
    importText(kWorkedExampleFile);
    bench.calculate();
    EXPECT_EQ(active(), "001100111");
    EXPECT_EQ(points(SeriesId::lnsrsSeries1).size(), 6u); // filled though hidden
    bench.chooseMethod(1);
    EXPECT_EQ(active(), "110000111");
    bench.chooseMethod(3);
    EXPECT_EQ(active(), "000011111");
    bench.chooseMethod(4);
    EXPECT_EQ(active(), "111111111");
    bench.chooseMethod(3);
    bench.chooseMethod(0); // no choice: nothing changes
    EXPECT_EQ(active(), "000011111");
}

} // namespace
} // namespace quarvex
