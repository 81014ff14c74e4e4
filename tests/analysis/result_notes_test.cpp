/*
 * Checks the notes that warn a reader about doubtful results: which ones appear, in what order,
 * how they are worded and which values they mark. Most tests start from a record that calls for no
 * note, change a few fields and hand it to resultNotes, so that a note can be traced to the
 * change. The table of cases compares only codes and methods, while the later tests compare texts
 * and marked results. The notes about records, curves and units are built by functions of their
 * own and are tested directly, as are the number format and the code names.
 */
#include "analysis/result_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarvex {
namespace {

// The results of a sound curve: peak 20 at 4, largest displacement 10, Du 8 found, every method computed
// with its yield point on the curve and a ductility above 1.
ResultsRecord soundResults() {
    ResultsRecord r;
    r.MaxLoad = 20.0;
    r.MaxLoadDisp = 4.0;
    r.MaxLoadIndex = 4;
    r.MaxDisp = 10.0;
    r.UltimateDisp = 8.0;
    r.UltimateFound = true;
    r.SecantStiffness = 10.0; // the stiffness line reaches the peak load at 2
    r.StiffnessValid = true;
    r.peakComputed = r.ultimateComputed = r.stiffnessComputed = true;
    // In order: yield load, yield displacement, ductility, and the two flags that say they were
    // computed. The ductility agrees with the rest of the record: Du 8 / Dy 2 = 4.
    // LoadReductionFactor keeps its default.
    for (MethodResult* method : {&r.geometric, &r.park, &r.energy, &r.mean})
        *method = {18.0, 2.0, 4.0, true, true};
    return r;
}

// A note cut down to what the table compares, so that a change of wording does not disturb those
// cases.
struct NoteSummary {
    std::string code;
    std::string method;
    // Needed to compare whole vectors of summaries with EXPECT_EQ.
    friend bool operator==(const NoteSummary&, const NoteSummary&) = default;
};

// Keeps the order of the notes, which makes their order part of each comparison. A note that
// belongs to no single method gets an empty method name.
std::vector<NoteSummary> summaries(const std::vector<ResultNote>& notes) {
    std::vector<NoteSummary> out;
    for (const ResultNote& note : notes)
        out.push_back({std::string(noteCodeName(note.code)),
                       note.method ? std::string(noteMethodName(*note.method)) : std::string()});
    return out;
}

// Found by the test framework through the argument's namespace; a failure then prints as
// code/method.
void PrintTo(const NoteSummary& s, std::ostream* os) {
    *os << s.code << "/" << s.method;
}

struct ResultNotesCase {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*change)(ResultsRecord&);
    std::vector<NoteSummary> expected;
};

class ResultNotesTest : public testing::TestWithParam<ResultNotesCase> {};

TEST_P(ResultNotesTest, GivesTheNotesTheResultsCallFor) {
    // Built anew for each case, so no change carries over to the next.
    ResultsRecord results = soundResults();
    GetParam().change(results);
    EXPECT_EQ(summaries(resultNotes(results)), GetParam().expected);
}

// The limits are tried from both sides: a yield displacement of 10, the curve's end, is still on
// the curve and 10.5 is not; a ductility of 1 passes and 0.9999 does not. A flagged method also
// brings a note on the mean. The case names become part of the test names, where the framework
// accepts only letters, digits and underscores, hence no spaces here.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultNotesTest,
    testing::Values(
        ResultNotesCase{"sound", [](ResultsRecord&) {}, {}},
        ResultNotesCase{"yieldDisplacementNegative",
                        [](ResultsRecord& r) { r.park.yieldDisp = -1.0; },
                        {{"yieldOutsideCurve", "park"}, {"meanOfFlagged", "park"}}},
        ResultNotesCase{"yieldDisplacementZero",
                        [](ResultsRecord& r) { r.energy.yieldDisp = 0.0; },
                        {{"yieldOutsideCurve", "energy"}, {"meanOfFlagged", "energy"}}},
        ResultNotesCase{"yieldAtTheCurvesEndIsOnIt", [](ResultsRecord& r) { r.park.yieldDisp = 10.0; }, {}},
        ResultNotesCase{"yieldBeyondTheCurvesEnd",
                        [](ResultsRecord& r) {
                            // Beyond the largest displacement 10, and so beyond Du 8 as well: 8 /
                            // 10.5 = 0.76. The method earns two notes of its own, but the mean
                            // names it once.
                            r.park.yieldDisp = 10.5;
                            r.park.ductility = 0.76;
                        },
                        {{"yieldOutsideCurve", "park"}, {"ductilityBelowOne", "park"}, {"meanOfFlagged", "park"}}},
        ResultNotesCase{"yieldLoadZero",
                        [](ResultsRecord& r) { r.geometric.yieldLoad = 0.0; },
                        {{"yieldOutsideCurve", "geometric"}, {"meanOfFlagged", "geometric"}}},
        ResultNotesCase{"ductilityJustBelowOne",
                        [](ResultsRecord& r) { r.energy.ductility = 0.9999; },
                        {{"ductilityBelowOne", "energy"}, {"meanOfFlagged", "energy"}}},
        ResultNotesCase{"ductilityOneExactly", [](ResultsRecord& r) { r.energy.ductility = 1.0; }, {}},
        ResultNotesCase{
            "ultimateNotReached", [](ResultsRecord& r) { r.UltimateFound = false; }, {{"ultimateNotReached", ""}}},
        ResultNotesCase{"ultimateNotComputedYet",
                        [](ResultsRecord& r) {
                            r.UltimateFound = false;
                            // Without this flag a false UltimateFound says nothing about the
                            // curve, and no note may come of it.
                            r.ultimateComputed = false;
                        },
                        {}},
        // Without the initial stiffness the geometric method shows "--": what it held before is no result,
        // and the mean leaves it out.
        ResultNotesCase{"stiffnessInvalidLeavesTheGeometricMethodOut",
                        [](ResultsRecord& r) {
                            r.StiffnessValid = false;
                            // This and the ductility of 0.5 would each call for a note if the
                            // method still counted.
                            r.geometric.yieldDisp = -3.0;
                            r.geometric.ductility = 0.5;
                        },
                        {}},
        ResultNotesCase{"meanNotComputed",
                        [](ResultsRecord& r) {
                            r.park.yieldDisp = -1.0;
                            // With no mean computed there is nothing for a note on the mean to
                            // qualify; the method's own note stays.
                            r.mean.yieldComputed = r.mean.ductilityComputed = false;
                        },
                        {{"yieldOutsideCurve", "park"}}},
        ResultNotesCase{"methodNotComputed",
                        [](ResultsRecord& r) {
                            r.energy.yieldDisp = -1.0;
                            r.energy.ductility = -3.0;
                            // The values set above would be flagged; the cleared flags alone keep
                            // the notes away.
                            r.energy.yieldComputed = r.energy.ductilityComputed = false;
                        },
                        {}},
        ResultNotesCase{"severalInTheirOrder",
                        [](ResultsRecord& r) {
                            // The fields are set out of order on purpose. Notes are sorted by kind
                            // first and within a kind by method, geometric before energy; those on
                            // the mean come last.
                            r.energy.yieldDisp = -2.0;
                            r.energy.ductility = -4.0;
                            r.geometric.ductility = 0.5;
                            r.UltimateFound = false;
                        },
                        {{"yieldOutsideCurve", "energy"},
                         {"ductilityBelowOne", "geometric"},
                         {"ductilityBelowOne", "energy"},
                         {"ultimateNotReached", ""},
                         {"meanOfFlagged", "geometric"},
                         {"meanOfFlagged", "energy"}}}),
    [](const testing::TestParamInfo<ResultNotesCase>& info) { return std::string(info.param.name); });

TEST(ResultNotesTextTest, ACurveCutShortNamesTheStiffnessLine) {
    ResultsRecord r = soundResults();
    r.MaxDisp = 1.5; // the stiffness line reaches the peak load at 2, beyond the curve
    // The displacement is negative and the load below is 0, yet the text must give the early end
    // of the curve as the reason, and not the load.
    r.geometric.yieldDisp = -409.5687;
    r.geometric.yieldLoad = 0.0;
    r.geometric.ductility = -0.0037;
    const std::vector<ResultNote> notes = resultNotes(r);
    ASSERT_FALSE(notes.empty());
    // The ductility is below 1 too, but the note on the yield point comes first.
    EXPECT_EQ(notes.front().text, "Note: the geometric graphic method's yield point (Dy = \u2212409.57) lies outside "
                                  "the curve: the curve ends before the stiffness line reaches the peak load");
    // A yield point outside the curve puts the ductility in doubt as well, since that is derived
    // from the yield displacement.
    EXPECT_EQ(notes.front().results,
              (std::vector<NotedResult>{NotedResult::GeometricYieldLoad, NotedResult::GeometricYieldDisp,
                                        NotedResult::GeometricDuctility}));
}

// Only the first note of each case is compared here; notes that follow it, such as those on the
// mean, are left to other tests.
TEST(ResultNotesTextTest, EachNoteSaysWhatIsWrongAndMarksItsValues) {
    struct Case {
        const char* name;
        void (*change)(ResultsRecord&);
        std::string text;
        std::vector<NotedResult> results;
    };
    const std::vector<Case> cases = {
        {"park beyond the ultimate displacement",
         [](ResultsRecord& r) {
             // Between Du 8 and the curve's end at 10: the yield point is on the curve, and only
             // the ductility, 8 / 9.5 or about 0.84, is at fault.
             r.park.yieldDisp = 9.5;
             r.park.ductility = 8.0 / 9.5;
         },
         "Note: the R. Park method's ductility is below 1: its yield displacement lies beyond the ultimate "
         "displacement",
         {NotedResult::ParkDuctility}},
        {"yield beyond the curve's end",
         [](ResultsRecord& r) { r.energy.yieldDisp = 12.25; },
         "Note: the equivalent elasto-plastic energy method's yield point (Dy = 12.25) lies outside the curve: the "
         "curve ends at 10.00",
         {NotedResult::EnergyYieldLoad, NotedResult::EnergyYieldDisp, NotedResult::EnergyDuctility}},
        {"yield load not above 0",
         [](ResultsRecord& r) { r.park.yieldLoad = -0.5; },
         "Note: the R. Park method's yield point (Dy = 2.00, Py = \u22120.50) lies outside the curve: the load there "
         "is not above 0",
         {NotedResult::ParkYieldLoad, NotedResult::ParkYieldDisp, NotedResult::ParkDuctility}},
        {"the ultimate displacement not reached",
         [](ResultsRecord& r) { r.UltimateFound = false; },
         "Note: the load never falls to 85 % of the peak after it; Du is the largest displacement, so Du and the "
         "ductilities are lower bounds",
         {NotedResult::UltimateDisp, NotedResult::GeometricDuctility, NotedResult::ParkDuctility,
          NotedResult::EnergyDuctility, NotedResult::MeanDuctility}},
        {"another reduction factor",
         [](ResultsRecord& r) {
             r.UltimateFound = false;
             // The percentage in the text is 1 less this factor: 0.2 gives 80 %. The case before
             // leaves the default and reads 85 %.
             r.LoadReductionFactor = 0.2;
         },
         "Note: the load never falls to 80 % of the peak after it; Du is the largest displacement, so Du and the "
         "ductilities are lower bounds",
         {NotedResult::UltimateDisp, NotedResult::GeometricDuctility, NotedResult::ParkDuctility,
          NotedResult::EnergyDuctility, NotedResult::MeanDuctility}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResultsRecord r = soundResults();
        c.change(r);
        const std::vector<ResultNote> notes = resultNotes(r);
        // Fatal, because front() of an empty vector is undefined.
        ASSERT_FALSE(notes.empty());
        EXPECT_EQ(notes.front().text, c.text);
        EXPECT_EQ(notes.front().results, c.results);
    }
}

TEST(ResultNotesTextTest, TheMeanSaysWhichMethodItIncludesAndWhy) {
    ResultsRecord r = soundResults();
    r.geometric.yieldDisp = -1.0;
    r.park.ductility = 0.5;
    const std::vector<ResultNote> notes = resultNotes(r);
    // One note for each of the two methods, then one on the mean for each of them, at indices 2
    // and 3.
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[2].text,
              "Note: the mean includes the geometric graphic method, whose yield point lies outside the curve");
    // A yield point outside the curve affects all three mean values, while a ductility below 1,
    // checked next, affects the mean ductility alone.
    EXPECT_EQ(notes[2].results, (std::vector<NotedResult>{NotedResult::MeanYieldLoad, NotedResult::MeanYieldDisp,
                                                          NotedResult::MeanDuctility}));
    EXPECT_EQ(notes[3].text, "Note: the mean includes the R. Park method, whose ductility is below 1");
    EXPECT_EQ(notes[3].results, std::vector<NotedResult>{NotedResult::MeanDuctility});
    EXPECT_TRUE(anyConcerns(notes, NotedResult::MeanYieldLoad));
    // The energy method was left as it was, and the mean's notes mark the mean's values, not those
    // of the methods in it.
    EXPECT_FALSE(anyConcerns(notes, NotedResult::EnergyDuctility));
}

TEST(ResultNotesTextTest, RecordNotesAreWordedForWhereTheyAreRead) {
    // The advice depends on where the note is read: an option on the command line, a menu entry in
    // the window. The two calls also cover the plural and the singular of "point".
    EXPECT_EQ(notCyclicNote("peaks", 2, NoteWording::CommandLine).text,
              "Note: the record does not run back and forth through zero; its peaks envelope has 2 points (read it "
              "as it is with --envelope none)");
    EXPECT_EQ(notCyclicNote("tips", 1, NoteWording::Window).text,
              "Note: the record does not run back and forth through zero; its tips envelope has 1 point (read it as "
              "it is with Envelope: none in File \u203a Import Test Record\u2026)");
    // On the command line the text names the file and opens with "Warning:"; in the window it says
    // "This curve" and leaves the path out.
    EXPECT_EQ(cyclicReadAsCurveNote("/data/c.csv", NoteWording::CommandLine).text,
              "Warning: /data/c.csv runs back and forth through zero; --envelope peaks analyses its envelope.");
    EXPECT_EQ(cyclicReadAsCurveNote("/data/c.csv", NoteWording::Window).text,
              "This curve runs back and forth through zero: File \u203a Import Test Record\u2026 analyses its "
              "envelope.");
    // A curve that is not the one tested leaves every value read from its shape in doubt, not its peak.
    const ResultNote note = notCyclicNote("outer", 3, NoteWording::CommandLine);
    EXPECT_TRUE(note.concerns(NotedResult::UltimateDisp));
    EXPECT_TRUE(note.concerns(NotedResult::MeanDuctility));
    EXPECT_TRUE(note.concerns(NotedResult::StandardDefinitions));
    EXPECT_EQ(note.code, NoteCode::NotCyclic);
    // The doubt is about the record as a whole, so no method is attached.
    EXPECT_FALSE(note.method);
}

TEST(ResultNotesTextTest, DisagreeingUnitsAreListed) {
    // The units appear in the text in the order given here.
    const std::vector<std::string> units = {"kN", "N"};
    EXPECT_EQ(unitsDisagreeNote("peak load", "load", units).text,
              "Note: the specimens' load units disagree (kN, N): the peak load statistics mix them");
}

TEST(ResultNotesTextTest, NumbersHaveTwoDecimalsAndATrueMinus) {
    // Two decimals are the rule, but a small value that they would turn into 0.00 keeps three
    // significant digits instead, as -0.00123456 does. Negative zero loses its sign. The exponent
    // in 1e-17 keeps the plain hyphen. 2.005 gives 2.00 because the nearest double lies just below
    // it.
    const std::vector<std::pair<double, std::string>> cases = {
        {106.24, "106.24"}, {-409.5687, "\u2212409.57"},    {0.0, "0.00"},    {-0.0, "0.00"},
        {0.004, "0.004"},   {-0.00123456, "\u22120.00123"}, {1e-17, "1e-17"}, {2.005, "2.00"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(noteNumber(value), text) << value;
}

// The table of cases above matches notes by these names, so renaming one breaks the cases that use
// it as well.
TEST(ResultNotesTextTest, CodesHaveTheirNames) {
    const std::vector<std::pair<NoteCode, std::string>> cases = {
        {NoteCode::YieldOutsideCurve, "yieldOutsideCurve"},
        {NoteCode::DuctilityBelowOne, "ductilityBelowOne"},
        {NoteCode::UltimateNotReached, "ultimateNotReached"},
        {NoteCode::MeanOfFlagged, "meanOfFlagged"},
        {NoteCode::NotCyclic, "notCyclic"},
        {NoteCode::CyclicReadAsCurve, "cyclicReadAsCurve"},
        {NoteCode::UnitsDisagree, "unitsDisagree"},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(noteCodeName(code), name);
}

} // namespace
} // namespace quarvex
