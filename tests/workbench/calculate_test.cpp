/*
 * Checks Calculate from an imported curve to the texts in the edits, the numbers in the state and
 * the points of the series. The expected results fix an order: reduction factor and ultimate
 * displacement, secant factor and initial stiffness, R. Park factor, then the geometric, R. Park
 * and energy methods, and the means last. A failed check or a fault in a method ends the run where
 * it occurs, so the tests tell from the edits still empty how far it got. The last tests cover a
 * decimal comma and the note that explains a fault.
 */
#include "workbench/fault_note.h"
#include "workbench/workbench_fixture.h"

#include <clocale>
#include <fstream>

namespace quarvex {
namespace {

using testing_support::kWorkedExampleFile;
using testing_support::WorkbenchTest;
using Events = std::vector<std::string>;

class CalculateTest : public WorkbenchTest {};

TEST_F(CalculateTest, BeforeAnyImportAsksForData) {
    EXPECT_FALSE(bench.calculate());
    EXPECT_EQ(takeEvents(), Events{"Information: Import Data first!"});
    EXPECT_EQ(edit(Field::UltimateDisplacement), "");
    EXPECT_EQ(bench.state().LoadReductionFactor, 0.15);
}

TEST_F(CalculateTest, WorkedExample) {
    importText(kWorkedExampleFile);
    EXPECT_TRUE(bench.calculate());
    // importText leaves no import message behind, so the list holds Calculate's messages alone.
    EXPECT_EQ(takeEvents(), Events{});
    // Pu = 0.85 * 20 = 17 is crossed a third of the way from (5, 18) to (6, 15). Ps = 2 lies at
    // 0.2, so K0 = 10. Geometric: K0 reaches 20 at 2, where the curve carries 16; the line through
    // (2, 16) reaches 20 at 2.5. R. Park: 15 lies at 1.83333, and the line through it reaches 20
    // at 2.44444. Energy: the area up to the peak is 55 = 20 * (4 - 2.5 / 2). The mean ductility
    // averages the three ductilities; 5.33333 / 2.48148 would show 2.1493.
    const std::vector<std::pair<Field, const char*>> expected = {{Field::MaxLoad, "20"},
                                                                 {Field::MaxDisplacement, "6"},
                                                                 {Field::UltimateDisplacement, "5.33333333333333"},
                                                                 {Field::InitialStiffness, "10"},
                                                                 {Field::GeometricYieldLoad, "17.5"},
                                                                 {Field::GeometricYieldDisplacement, "2.5"},
                                                                 {Field::GeometricDuctility, "2.1333"},
                                                                 {Field::EnergyYieldLoad, "17.5"},
                                                                 {Field::EnergyYieldDisplacement, "2.5"},
                                                                 {Field::EnergyDuctility, "2.1333"},
                                                                 {Field::ParkYieldLoad, "17.33333"},
                                                                 {Field::ParkYieldDisplacement, "2.44444"},
                                                                 {Field::ParkDuctility, "2.1818"},
                                                                 {Field::MeanYieldLoad, "17.44444"},
                                                                 {Field::MeanYieldDisplacement, "2.48148"},
                                                                 {Field::MeanDuctility, "2.1495"}};
    for (const auto& [id, text] : expected)
        EXPECT_EQ(edit(id), text) << editName(id);

    const MainWindowState& s = bench.state();
    EXPECT_TRUE(s.UltimateFound);
    EXPECT_DOUBLE_EQ(s.UltimateDisp, 16.0 / 3);
    EXPECT_TRUE(s.StiffnessValid);
    EXPECT_DOUBLE_EQ(s.SecantStiffness, 10);
    EXPECT_EQ(points(SeriesId::UltimatePoint), (std::vector<Point>{{s.UltimateDisp, 17}}));
    // The construction is held in the order of its displacements, not the order of adding.
    EXPECT_EQ(points(SeriesId::GeometricLine),
              (std::vector<Point>{{0, 0}, {0, 0}, {2, 20}, {2, 16}, {2.5, 20}, {2.5, 0}}));
    EXPECT_EQ(points(SeriesId::GeometricPoint), (std::vector<Point>{{2.5, 17.5}}));
    EXPECT_EQ(points(SeriesId::EnergyLine), (std::vector<Point>{{0, 0}, {2.5, 20}, {2.5, 0}}));
    EXPECT_EQ(points(SeriesId::ParkLine).size(), 4u);
}

TEST_F(CalculateTest, RunningTwiceGivesTheSameSeries) {
    importText(kWorkedExampleFile);
    bench.calculate();
    const auto first = points(SeriesId::ParkLine);
    bench.calculate();
    EXPECT_EQ(points(SeriesId::ParkLine), first);
    EXPECT_EQ(points(SeriesId::UltimatePoint).size(), 1u);
}

// lastEditWritten joins the two edits by a bar: "|" means that neither was written,
// "5.33333333333333|" only the ultimate displacement, "5.33333333333333|10" both.
struct FactorCase {
    Field edit;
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
    EXPECT_EQ(edit(Field::UltimateDisplacement) + "|" + edit(Field::InitialStiffness), GetParam().lastEditWritten);
    EXPECT_EQ(edit(Field::MeanYieldLoad), "");
}

// Text that is no number moves the focus to its edit and warns; a number out of bounds gives an
// information and leaves the focus. Both bounds are excluded, so 0 and 1 themselves are rejected.
// "0,15" is no number here because this workbench reads a decimal point. A factor is checked just
// before the step that needs it, which is why a bad R. Park factor finds both edits filled.
INSTANTIATE_TEST_SUITE_P(
    Factors, FactorCheckTest,
    ::testing::Values(
        FactorCase{Field::LoadReductionFactor,
                   "abc",
                   {"Focus: edt12", "Warning: 'abc' is not a valid floating point value"},
                   "|"},
        FactorCase{Field::LoadReductionFactor,
                   "0,15",
                   {"Focus: edt12", "Warning: '0,15' is not a valid floating point value"},
                   "|"},
        FactorCase{
            Field::LoadReductionFactor, "", {"Focus: edt12", "Warning: '' is not a valid floating point value"}, "|"},
        FactorCase{Field::LoadReductionFactor,
                   "0",
                   {"Information: Load Reduction Factor for Ultimate Disp must be greater than 0 and less than 1!"},
                   "|"},
        FactorCase{Field::LoadReductionFactor,
                   "1",
                   {"Information: Load Reduction Factor for Ultimate Disp must be greater than 0 and less than 1!"},
                   "|"},
        FactorCase{Field::LoadReductionFactor,
                   "-0.5",
                   {"Information: Load Reduction Factor for Ultimate Disp must be greater than 0 and less than 1!"},
                   "|"},
        FactorCase{Field::SecantLoadFactor,
                   "x",
                   {"Focus: edt17", "Warning: 'x' is not a valid floating point value"},
                   "5.33333333333333|"},
        FactorCase{Field::SecantLoadFactor,
                   "1.5",
                   {"Information: Load Factor for Secant must be greater than 0.0 and less than 1.0!"},
                   "5.33333333333333|"},
        FactorCase{Field::ParkLoadFactor,
                   " ",
                   {"Focus: edt1", "Warning: ' ' is not a valid floating point value"},
                   "5.33333333333333|10"},
        FactorCase{Field::ParkLoadFactor,
                   "1",
                   {"Information: Load Factor for R.Park Method must be greater than 0.0 and less than 1.0!"},
                   "5.33333333333333|10"}));

TEST_F(CalculateTest, ARejectedFactorStaysInItsField) {
    importText(kWorkedExampleFile);
    bench.setEditText(Field::SecantLoadFactor, "2");
    bench.calculate();
    EXPECT_EQ(bench.state().SecantLoadFactor, 2);
}

TEST_F(CalculateTest, FactorsJustInsideTheBoundsAreAccepted) {
    importText(kWorkedExampleFile);
    // Pu = 20 * (1 - 0.999) = 0.02 is below the last load, 15, so the run has to go through
    // without a crossing after the peak.
    bench.setEditText(Field::LoadReductionFactor, "0.999");
    // Spaces around a number are accepted; an edit of spaces alone is not, as the factor cases
    // show.
    bench.setEditText(Field::ParkLoadFactor, " 0.5 ");
    EXPECT_TRUE(bench.calculate());
    EXPECT_EQ(bench.state().ParkLoadFactor, 0.5);
}

TEST_F(CalculateTest, AStopAtACheckKeepsThePreviousConstructions) {
    importText(kWorkedExampleFile);
    bench.calculate();
    // 9 is refused at the last of the three factor checks, before the methods touch their series
    // and edits.
    bench.setEditText(Field::ParkLoadFactor, "9");
    bench.calculate();
    EXPECT_EQ(points(SeriesId::GeometricLine).size(), 6u);
    EXPECT_EQ(points(SeriesId::UltimatePoint).size(), 1u); // refilled before the stop
    EXPECT_EQ(edit(Field::GeometricYieldLoad), "17.5");
}

// The geometric method still works with the peak at the end: Pmax / K0 = 20.000004 / 10 lies just
// beyond 2 and so inside the curve, which ends at 3.
TEST_F(CalculateTest, WithoutACrossingAfterThePeakTheUltimateIsTheLargestDisplacement) {
    // The peak is the last point: no segment follows it.
    importText("d,f\n0,0\n1,10\n2,16\n3,20.000004\n");
    EXPECT_TRUE(bench.calculate());
    EXPECT_FALSE(bench.state().UltimateFound);
    EXPECT_EQ(bench.state().UltimateDisp, 3);
    EXPECT_EQ(edit(Field::UltimateDisplacement), "3");
    EXPECT_EQ(points(SeriesId::UltimatePoint), (std::vector<Point>{{3, 20.000004}}));
}

TEST_F(CalculateTest, AnUninterpolatedUltimateIsRoundedToFiveDecimals) {
    importText("d,f\n0,0\n1,10\n2.1234567,20\n");
    bench.calculate();
    // An interpolated ultimate shows 15 significant digits, as 5.33333333333333 does; this one is
    // a displacement of the file itself.
    EXPECT_EQ(edit(Field::UltimateDisplacement), "2.12346");
}

TEST_F(CalculateTest, WithoutAnInitialStiffnessTheMeansAreOverTwoMethods) {
    // Every load up to the peak lies at or above 0.1 * Pmax.
    importText("d,f\n0,5\n1,10\n2,20\n3,15\n");
    EXPECT_TRUE(bench.calculate());
    EXPECT_EQ(takeEvents(), Events{});
    EXPECT_FALSE(bench.state().StiffnessValid);
    // "--" marks a result that the curve does not allow, unlike the empty text of an edit that the
    // run did not reach.
    for (const Field id : {Field::InitialStiffness, Field::GeometricYieldLoad, Field::GeometricYieldDisplacement,
                           Field::GeometricDuctility})
        EXPECT_EQ(edit(id), "--") << editName(id);
    EXPECT_EQ(points(SeriesId::GeometricLine).size(), 0u);
    const MainWindowState& s = bench.state();
    // The divisor is 2 and not 3: the missing method is left out of the means, not counted as
    // zero.
    EXPECT_DOUBLE_EQ(s.mean.yieldLoad, (s.park.yieldLoad + s.energy.yieldLoad) / 2);
    EXPECT_DOUBLE_EQ(s.mean.yieldDisp, (s.park.yieldDisp + s.energy.yieldDisp) / 2);
    EXPECT_DOUBLE_EQ(s.mean.ductility, (s.park.ductility + s.energy.ductility) / 2);
}

// Ps = 2 is crossed at displacement 0, the first point's own, so K0 = (2 - 0) / (0 - 0). This
// fault costs only the stiffness and the geometric method: it is shown as a warning and Calculate
// still returns true.
TEST_F(CalculateTest, AVerticalFirstStretchWarnsAndGoesOnWithoutStiffness) {
    importText("d,f\n0,0\n0,10\n1,20\n2,15\n");
    EXPECT_TRUE(bench.calculate());
    EXPECT_EQ(
        takeEvents(),
        Events{"Warning: Floating point division by zero Initial Stiffness can't not be calculated! Check the Data!"});
    EXPECT_FALSE(bench.state().StiffnessValid);
    EXPECT_EQ(edit(Field::InitialStiffness), "--");
    EXPECT_EQ(edit(Field::GeometricYieldLoad), "--");
    EXPECT_NE(edit(Field::MeanDuctility), "");
}

// Here the load difference is zero as well, so 0 / 0 gives an invalid operation where 2 / 0 in the
// test before gives a division by zero.
TEST_F(CalculateTest, AVerticalStartAtTheSecantLoadIsAnInvalidOperation) {
    // Ps = 2 = Y[0], and the crossing lies on the vertical at X[0].
    importText("d,f\n0,2\n0,0\n0,10\n1,20\n2,15\n");
    bench.calculate();
    EXPECT_EQ(
        takeEvents(),
        Events{"Warning: Invalid floating point operation Initial Stiffness can't not be calculated! Check the Data!"});
}

// The rise up to the peak has neither width nor area. The first load is also above Ps = 2, so
// there is no stiffness whose geometric method could fault earlier.
TEST_F(CalculateTest, APeakAtTheFirstPointEndsInTheEnergyMethod) {
    importText("d,f\n0,20\n1,10\n2,5\n");
    EXPECT_FALSE(bench.calculate());
    EXPECT_EQ(takeEvents(), Events{"Error: Invalid floating point operation"});
    EXPECT_EQ(edit(Field::ParkYieldLoad), "0"); // the R. Park method ran before the fault
    EXPECT_EQ(edit(Field::EnergyYieldLoad), "");
    EXPECT_EQ(edit(Field::MeanYieldLoad), "");
}

TEST_F(CalculateTest, AOnePointCurveEndsInTheEnergyMethod) {
    importText("d,f\n2,7\n");
    EXPECT_FALSE(bench.calculate());
    EXPECT_EQ(takeEvents(), Events{"Error: Invalid floating point operation"});
    EXPECT_EQ(edit(Field::UltimateDisplacement), "2");
    EXPECT_EQ(edit(Field::InitialStiffness), "--");
    // The slope is (7 - 5.25) / (2 - 0) = 0.875, and 7 / 0.875 = 8.
    EXPECT_EQ(edit(Field::ParkYieldDisplacement),
              "8"); // no secant point: c = 0, the R. Park line runs from (2, 7) through (0, 5.25)
}

// The area up to the first load of 10 is 5 = 10 * (1 - 1 / 2), which puts the energy method's
// yield point 1 beyond the start at -1, so at 0, and the ductility divides by it. R. Park does not
// fault: 7.5 is reached 0.75 from the start, and 10 / (7.5 / 0.75) = 1.
TEST_F(CalculateTest, AZeroYieldDisplacementFaultsAfterTheMethodRecordedItsPoint) {
    importText("d,f\n-1,0\n0,10\n1,10\n");
    EXPECT_FALSE(bench.calculate());
    EXPECT_EQ(takeEvents(), Events{"Error: Floating point division by zero"});
    const MainWindowState& s = bench.state();
    EXPECT_EQ(s.energy.yieldDisp, 0);
    EXPECT_EQ(s.energy.yieldLoad, 10);
    EXPECT_EQ(points(SeriesId::EnergyPoint), (std::vector<Point>{{0, 10}}));
    EXPECT_EQ(points(SeriesId::EnergyLine).size(), 3u);
    EXPECT_EQ(edit(Field::EnergyYieldLoad), ""); // the edits come after the ductility
    EXPECT_EQ(edit(Field::ParkYieldDisplacement), "1");
    EXPECT_EQ(edit(Field::MeanYieldLoad), "");
}

TEST_F(CalculateTest, EBeyondTheCurveStopsTheGeometricMethod) {
    // K0 = 1 from the first segment: e = Pmax / K0 = 20 lies beyond the curve, so dB = 0 and k1 = 0.
    importText("d,f\n0,0\n5,5\n6,20\n7,18\n");
    EXPECT_FALSE(bench.calculate());
    EXPECT_EQ(takeEvents(), Events{"Error: Floating point division by zero"});
    EXPECT_EQ(edit(Field::InitialStiffness), "1");
    EXPECT_EQ(edit(Field::GeometricYieldLoad), "");
    EXPECT_EQ(edit(Field::ParkYieldLoad), "");
}

TEST_F(CalculateTest, TheMethodChoiceSwitchesTheConstructions) {
    // One character per series in the listed order: two each for the geometric, R. Park and energy
    // methods, then the curve, the peak and the ultimate point, which stay on under every choice
    // made here.
    const auto active = [&] {
        std::string on;
        for (const SeriesId id : {SeriesId::GeometricLine, SeriesId::GeometricPoint, SeriesId::ParkLine,
                                  SeriesId::ParkPoint, SeriesId::EnergyLine, SeriesId::EnergyPoint, SeriesId::Curve,
                                  SeriesId::PeakPoint, SeriesId::UltimatePoint})
            on += bench.series(id).Active ? '1' : '0';
        return on;
    };
    EXPECT_EQ(active(), "111111111");
    bench.chooseMethod(ShownMethod::Park); // before any data
    EXPECT_EQ(active(), "001100111");
    importText(kWorkedExampleFile);
    bench.calculate();
    // A choice made before the import holds: neither the import nor Calculate switches the other
    // constructions back on.
    EXPECT_EQ(active(), "001100111");
    EXPECT_EQ(points(SeriesId::GeometricLine).size(), 6u); // filled though hidden
    bench.chooseMethod(ShownMethod::Geometric);
    EXPECT_EQ(active(), "110000111");
    bench.chooseMethod(ShownMethod::Energy);
    EXPECT_EQ(active(), "000011111");
    bench.chooseMethod(ShownMethod::All);
    EXPECT_EQ(active(), "111111111");
    bench.chooseMethod(ShownMethod::Energy);
    bench.chooseMethod(ShownMethod::None); // no choice: nothing changes
    EXPECT_EQ(active(), "000011111");
}

} // namespace
} // namespace quarvex

namespace quarvex {
namespace {

// Under German or French settings the factors start as "0,15", "0,1" and "0,75", which the number reading
// of those settings takes: the first Calculate runs through.
TEST(CommaLocale, TheFirstCalculateReadsTheStartingFactors) {
    // Copied into a string because a later setlocale may overwrite the text behind the returned
    // pointer.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr) << "scripts/install-deps.sh generates de_DE.UTF-8";
    const NumberFormat format = numberFormatFromLocale();
    // Restored at once: the separator now lives in format alone, and other tests of this process
    // keep their locale.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(format.decimalSeparator, ",");

    RecordingView view;
    Workbench bench(view, format, "/");
    EXPECT_EQ(bench.editText(Field::LoadReductionFactor), "0,15");
    EXPECT_EQ(bench.editText(Field::SecantLoadFactor), "0,1");
    EXPECT_EQ(bench.editText(Field::ParkLoadFactor), "0,75");
    const std::string path = ::testing::TempDir() + "comma-locale.csv";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // import. Its columns are parted by what is now also the decimal separator: 1,10 has to stay
    // the point (1, 10) and not become 1.1.
    std::ofstream(path, std::ios::binary) << testing_support::kWorkedExampleFile;
    bench.importFile(path);
    EXPECT_TRUE(bench.calculate());
    EXPECT_EQ(bench.editText(Field::UltimateDisplacement), "5,33333333333333");
    EXPECT_EQ(bench.editText(Field::MeanDuctility), "2,1495");
    EXPECT_EQ(view.events.size(), 1u); // the import's message only
}

} // namespace
} // namespace quarvex

namespace quarvex {
namespace {

using testing_support::WorkbenchTest;

class FaultNoteTest : public WorkbenchTest {};

// Curves on which a yield-point method stops Calculate with a floating-point fault, and the note that
// follows the fault's message.
TEST_F(FaultNoteTest, AFaultOfATypicalCauseIsFollowedByANoteNamingIt) {
    const std::string published = "; Options › Yield Definitions… gives the published definitions";
    // First case: Ps = 1.6 at 1.2 gives K0 = 1.33333, so Pmax / K0 = 12 lies beyond the last
    // displacement, 4. Third: 0.75 * Pmax = 7.5 meets the two equal loads of the first segment,
    // and interpolating by load is 0 / 0. Fourth: Ps = 2 equals the first load and is crossed at
    // 1.25, so K0 = (2 - 2) / 1.25 = 0 and Pmax / K0 divides by zero.
    const struct {
        const char* cause;
        const char* file;
        const char* fault;
        std::string note;
    } cases[] = {
        {"the peak is the last point", "d,l\n0,0\n1,1\n2,4\n3,9\n4,16\n", "Floating point division by zero",
         "Note: the curve ends at its peak, so the geometric graphic method has no point beyond it" + published},
        {"the peak is the first point", "d,l\n0,10\n1,8\n2,5\n", "Invalid floating point operation",
         "Note: the curve starts at its peak, so the equivalent elasto-plastic energy method has no rise to the "
         "peak to work on" +
             published},
        {"a zero-width segment", "d,l\n0,7.5\n1,7.5\n2,9\n3,10\n4,9\n5,8\n", "Invalid floating point operation",
         "Note: two neighbouring points of the curve lie at one displacement or one load, a segment of zero "
         "width that the R. Park method divides by" +
             published},
        {"K0 = 0", "d,l\n0,2\n1,1\n2,5\n3,20\n4,15\n", "Floating point division by zero",
         "Note: the initial secant stiffness K0 is 0, so the line of the geometric graphic method never reaches "
         "the peak load" +
             published},
    };
    for (const auto& c : cases) {
        importText(c.file);
        EXPECT_FALSE(bench.calculate()) << c.cause;
        EXPECT_EQ(takeEvents(), std::vector<std::string>{std::string("Error: ") + c.fault}) << c.cause;
        // Has to end the test on failure, since the next line dereferences the note.
        ASSERT_TRUE(bench.faultNote()) << c.cause;
        EXPECT_EQ(*bench.faultNote(), c.note) << c.cause;
    }
}

// Equal neighbouring loads make a zero width for the R. Park method alone, which looks the curve up by load:
// the note of another method speaks of one displacement only.
TEST(FaultNote, SpeaksOfEqualLoadsForTheParkMethodAlone) {
    const struct {
        YieldMethod method;
        const char* start;
    } cases[] = {
        {YieldMethod::Geometric,
         "Note: two neighbouring points of the curve lie at one displacement, a segment of zero "
         "width that the geometric graphic method divides by"},
        {YieldMethod::Energy, "Note: two neighbouring points of the curve lie at one displacement, a segment of zero "
                              "width that the equivalent elasto-plastic energy method divides by"},
        {YieldMethod::Park, "Note: two neighbouring points of the curve lie at one displacement or one load, a "
                            "segment of zero width that the R. Park method divides by"},
    };
    for (const auto& c : cases) {
        // The note is built straight from cause and method, without a curve. Only its beginning is
        // compared; substr stops at the end of a shorter note, which then fails the comparison and
        // throws nothing.
        const std::string note = floatingFaultNote(FaultCause::ZeroWidthSegment, c.method);
        EXPECT_EQ(note.substr(0, std::string(c.start).size()), c.start);
    }
}

TEST_F(FaultNoteTest, NoNoteWhereCalculateRunsThroughOrStopsAtACheck) {
    importText(testing_support::kWorkedExampleFile);
    bench.setEditText(Field::LoadReductionFactor, "2");
    EXPECT_FALSE(bench.calculate());
    EXPECT_FALSE(bench.faultNote());
    // A note of a former run does not outlive it.
    importText("d,l\n0,10\n1,8\n2,5\n");
    // With 0.15 back the run passes the check and reaches the energy method, which faults because
    // the peak is the first point.
    bench.setEditText(Field::LoadReductionFactor, "0.15");
    EXPECT_FALSE(bench.calculate());
    EXPECT_TRUE(bench.faultNote());
    importText(testing_support::kWorkedExampleFile);
    EXPECT_TRUE(bench.calculate());
    EXPECT_FALSE(bench.faultNote());
}

} // namespace
} // namespace quarvex
