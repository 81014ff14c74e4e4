/*
 * Checks the text of the PDF report before any page is drawn: the title block, the results and
 * methods tables, the notes, the published definitions and the cycles. pdfReportText builds this
 * from the bench as it stands, so a test imports a curve, calculates where results are wanted, and
 * asks for the report anew after each change. Table values are compared with the edit texts of the
 * window, which keeps the two from drifting apart. The last tests cover pageRows, which divides a
 * table's rows among pages and needs no bench.
 */
#include "platform/errors.h"
#include "workbench/pdf_report_text.h"
#include "workbench/workbench_fixture.h"

#include <algorithm>

namespace quarvex {
namespace {

using testing_support::kWorkedExampleFile;
using testing_support::WorkbenchTest;

class PdfReportTextTest : public WorkbenchTest {
protected:
    static std::string fixture(const std::string& name) { return std::string(QUARVEX_FIXTURES) + "/records/" + name; }

    std::vector<ReportLine> titleBlock() const { return pdfReportText(bench, 0).titleBlock; }

    // Looks a line up by its label. A missing line gives "(no <label>)" rather than an empty text,
    // so a test can tell a line that is absent from one that is there with nothing in it.
    static std::string value(const std::vector<ReportLine>& lines, const std::string& label) {
        const auto line =
            std::find_if(lines.begin(), lines.end(), [&](const ReportLine& l) { return l.label == label; });
        return line == lines.end() ? "(no " + label + ")" : line->value;
    }
};

TEST_F(PdfReportTextTest, TheTitleBlockSaysHowARecordWasRead) {
    // Columns count from 1, displacement first: {2, 1} reads the displacement from the second
    // column and the load from the first. The two phases come back in the Envelope line as 0.25 %
    // and 7.5 %.
    RecordImport import;
    import.layout.columns = {2, 1};
    import.envelope = EnvelopeKind::Peaks;
    import.phases = {0.25, 7.5};
    ASSERT_EQ(bench.importRecord(fixture("force_first_two_headers.csv"), import), 4u);
    const std::vector<ReportLine> lines = titleBlock();
    // Size and digest are of the fixture's exact bytes, so any edit to that file, even to its line
    // ends, changes both. Points sets the 4 read apart from the 2 the peaks envelope leaves to
    // analyse.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"File", "force_first_two_headers.csv"},
        {"Size", "50 bytes"},
        {"SHA-256", "a254da579eb21ded36843c1b65a4d5e4ae6b7c7e1db3a136d796a7265c682e4a"},
        {"Displacement column", "2 \"Displacement\""},
        {"Load column", "1 \"Force\""},
        {"Header lines", "2"},
        {"Separator, decimal mark", "comma, point"},
        {"Direction", "positive"},
        {"Envelope", "peaks; reversal tolerance 0.25 %, phase growth 7.5 %"},
        {"Units", "displacement mm, load kN"},
        {"Points", "4 read, 2 analysed"},
    };
    for (const auto& [label, text] : expected)
        EXPECT_EQ(value(lines, label), text) << label;
    // rfind with position 0 matches only at the start, so this is a prefix test; what follows the
    // name is left open.
    EXPECT_EQ(value(lines, "Program").rfind("Quarvex ", 0), 0u);
}

TEST_F(PdfReportTextTest, AWorkbookRecordNamesItsSheetInPlaceOfTheTextLayout) {
    RecordImport import;
    import.layout.sheet = "Test 7";
    ASSERT_GT(bench.importRecord(std::string(QUARVEX_FIXTURES) + "/workbooks/second_sheet.xlsx", import), 0u);
    const std::vector<ReportLine> lines = titleBlock();
    EXPECT_EQ(value(lines, "Sheet"), "Test 7");
    // This is the helper's answer for an absent line: a sheet has no separator or decimal mark to
    // state.
    EXPECT_EQ(value(lines, "Separator, decimal mark"), "(no Separator, decimal mark)");
    // No column was set in the import, so the 3 was found from the sheet's headings.
    EXPECT_EQ(value(lines, "Displacement column"), "3 \"Displacement\"");
}

TEST_F(PdfReportTextTest, AStandardImportHasNoRecordLines) {
    importText(kWorkedExampleFile, "worked.csv");
    std::vector<std::string> labels;
    for (const ReportLine& line : titleBlock())
        labels.push_back(line.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"File", "Size", "SHA-256", "Date", "Program"}));
    // The size is that of the text written to disk, so importText has to write it unchanged.
    EXPECT_EQ(value(titleBlock(), "Size"), std::to_string(kWorkedExampleFile.size()) + " bytes");
    EXPECT_FALSE(pdfReportText(bench, 0).cycles);
}

TEST_F(PdfReportTextTest, TheDigestIsOfTheFileImportedLast) {
    importText(kWorkedExampleFile, "worked.csv");
    const std::string first = value(titleBlock(), "SHA-256");
    // One more line makes a different file, and the digest has to follow it. Its 64 characters are
    // the 32 bytes of a SHA-256 in hexadecimal.
    importText(kWorkedExampleFile + "7,12\n", "longer.csv");
    EXPECT_NE(value(titleBlock(), "SHA-256"), first);
    EXPECT_EQ(value(titleBlock(), "SHA-256").size(), 64u);
    // A standard import of a file that cannot be read leaves no curve, and so no digest to show.
    bench.importFile(testFolder() + "missing.csv");
    // An empty text, not "(no SHA-256)", so the line stays in the title block with nothing in it.
    EXPECT_EQ(value(titleBlock(), "SHA-256"), "");
    EXPECT_EQ(value(titleBlock(), "Size"), "");
}

TEST_F(PdfReportTextTest, ResultsAreTheWindowsTextsAndStayEmptyUntilCalculated) {
    importText(kWorkedExampleFile, "worked.csv");
    ASSERT_TRUE(bench.calculate());
    ReportText report = pdfReportText(bench, 0);
    // The checks below index into the table, so its size is asserted first; the same goes for the
    // methods.
    ASSERT_EQ(report.results.size(), 4u);
    EXPECT_EQ(report.results[0].value, edit(Field::MaxLoad));
    EXPECT_EQ(report.results[2].value, edit(Field::UltimateDisplacement));
    EXPECT_EQ(report.results[2].label, "Ultimate Displacement, load reduction factor 0.15");
    EXPECT_EQ(report.results[3].value, edit(Field::InitialStiffness));
    ASSERT_EQ(report.methods.size(), 4u);
    // In a method's row, cell 0 is the name, 1 the yield load, 2 the yield displacement and 3 the
    // ductility. The last row is the mean of the methods.
    EXPECT_EQ(report.methods[0][1], edit(Field::GeometricYieldLoad));
    EXPECT_EQ(report.methods[2][0], "R.Park Method (Load Factor 0.75)");
    EXPECT_EQ(report.methods[3][3], edit(Field::MeanDuctility));
    // Without this, two empty texts would pass the comparison above.
    EXPECT_FALSE(report.methods[3][3].empty());

    // A second curve without Calculate: its peak, and nothing of the first curve's results.
    importText("Displacement,Load\n0,0\n1,5\n2,8\n3,6\n", "second.csv");
    report = pdfReportText(bench, 0);
    EXPECT_EQ(report.results[0].value, "8");
    // Starts at 2 because the rows before it describe the curve itself and are filled by the
    // import alone.
    for (std::size_t i = 2; i < report.results.size(); ++i)
        EXPECT_EQ(report.results[i].value, "") << report.results[i].label;
    for (const MethodLine& line : report.methods)
        EXPECT_EQ(line[1] + line[2] + line[3], "") << line[0];
}

// The report keeps the window's values and marks those with a note, the notes printed beneath by their
// marks; a Du that was not reached is the lower bound it is.
TEST_F(PdfReportTextTest, AValueWithANoteIsMarkedAndTheNotesFollowTheTable) {
    // The peak is 5 at displacement 3 and the last load is 4.9. With the reduction factor 0.15 the
    // load would have to fall to 4.25, which it never does, so Du is the largest displacement, 4,
    // shown as "≥ 4".
    importText("d,l\n0,0.1\n1,0.3\n2,1\n3,5\n4,4.9\n", "cut.csv"); // cut short on its way up
    bench.calculate();
    const ReportText report = pdfReportText(bench, 0);
    ASSERT_EQ(bench.notes().size(), 7u);
    EXPECT_EQ(report.notes.size(), 7u);
    // Marks count from 1 while the vector counts from 0, so notes[4] is the one marked *5.
    EXPECT_EQ(report.notes[0], "*1 " + bench.notes()[0].text);
    EXPECT_EQ(report.notes[4], "*5 Note: the load never falls to 85 % of the peak after it; Du is the largest "
                               "displacement, so Du and the ductilities are lower bounds");
    EXPECT_EQ(report.results[0].value, edit(Field::MaxLoad)); // no note is about the peak
    EXPECT_EQ(report.results[2].value, "\u2265 " + edit(Field::UltimateDisplacement) + " *5");
    EXPECT_EQ(report.results[2].value, "\u2265 4 *5");
    // Geometric: outside the curve (1), ductility below 1 (3), Du a lower bound (5); the mean takes it in (6).
    EXPECT_EQ(report.methods[0][2], edit(Field::GeometricYieldDisplacement) + " *1");
    EXPECT_EQ(report.methods[0][3], edit(Field::GeometricDuctility) + " *1,3,5");
    EXPECT_EQ(report.methods[2][1], edit(Field::ParkYieldLoad)); // the R. Park yield point is on the curve
    EXPECT_EQ(report.methods[3][1], edit(Field::MeanYieldLoad) + " *6,7");

    // The same report for a curve that raises no note: neither marks nor the sign of a lower bound
    // may be left over from the curve before.
    importText(kWorkedExampleFile, "worked.csv");
    bench.calculate();
    const ReportText sound = pdfReportText(bench, 0);
    EXPECT_TRUE(sound.notes.empty());
    EXPECT_EQ(sound.results[2].value, edit(Field::UltimateDisplacement));
    EXPECT_EQ(sound.methods[0][3], edit(Field::GeometricDuctility));
}

TEST_F(PdfReportTextTest, TheFivePublishedDefinitionsWithTheirSharedUltimate) {
    importText(kWorkedExampleFile, "worked.csv");
    // No Calculate comes first: the published definitions are worked out from the imported curve,
    // unlike the results table.
    const ReportText report = pdfReportText(bench, 0);
    ASSERT_EQ(report.definitions.size(), kStandardDefinitionCount);
    for (std::size_t i = 0; i < kStandardDefinitionCount; ++i)
        EXPECT_EQ(report.definitions[i].name, kStandardDefinitionNames[i].method);
    EXPECT_NE(report.sharedUltimate.find("Du = "), std::string::npos) << report.sharedUltimate;
}

TEST_F(PdfReportTextTest, ARecordBringsItsCycles) {
    // A default RecordImport is enough for the cycles to be found. The standard import of the
    // worked example gave a report without any.
    bench.importRecord(fixture("repeated_cycles.csv"), RecordImport{});
    const ReportText report = pdfReportText(bench, 0);
    ASSERT_TRUE(report.cycles);
    ASSERT_TRUE(bench.cycles());
    EXPECT_EQ(report.cycles->rows.size(), bench.cycles()->rows.size());
    EXPECT_EQ(report.cycles->headings[0], "Cycle");
    EXPECT_EQ(report.cycles->summary.rfind("Cycles: ", 0), 0u) << report.cycles->summary;
    EXPECT_FALSE(report.cycles->plots[0].series.empty());
}

// The report lists the first 2,000 cycles and says how many more the CSV and the JSON hold; an unresolved
// cycle's row is greyed, with a note on what grey means.
TEST_F(PdfReportTextTest, AVeryLongRecordListsItsFirstCyclesAndSaysHowManyAreLeftOut) {
    // Writes count loops of four points around the origin, from 1,10 through -1,-10 and back, and
    // a closing 1,10 that ends the last loop.
    const auto smallCycles = [](std::size_t count) {
        std::string text = "Displacement (mm),Force (kN)\n0,0\n";
        for (std::size_t i = 0; i < count; ++i)
            text += "1,10\n0.2,-2\n-1,-10\n-0.2,2\n";
        return text + "1,10\n";
    };
    // 2000 is the most that are listed, 2001 lies next to that limit and 5000 far beyond it.
    for (const std::size_t count : {std::size_t{2000}, std::size_t{2001}, std::size_t{5000}}) {
        SCOPED_TRACE(count);
        bench.importRecord(writeCurve("cycles.csv", smallCycles(count)), RecordImport{});
        ASSERT_TRUE(bench.cycles());
        const std::size_t cycles = bench.cycles()->rows.size();
        // The cycles found may be one fewer than the loops written, so the checks below go by the
        // number found and not by count.
        ASSERT_GE(cycles, count - 1);
        const ReportText report = pdfReportText(bench, 0);
        ASSERT_TRUE(report.cycles);
        EXPECT_EQ(report.cycles->rows.size(), std::min<std::size_t>(cycles, 2000));
        const auto leftOut = std::find_if(report.cycles->notes.begin(), report.cycles->notes.end(),
                                          [](const std::string& note) { return note.rfind("The first ", 0) == 0; });
        if (cycles <= 2000) {
            EXPECT_EQ(leftOut, report.cycles->notes.end());
            // There is no such note to dereference here, so the rest of the loop is skipped.
            continue;
        }
        ASSERT_NE(leftOut, report.cycles->notes.end());
        EXPECT_EQ(*leftOut, "The first 2000 of " + std::to_string(cycles) + " cycles are listed; the other " +
                                std::to_string(cycles - 2000) +
                                " are left out here. The cycles CSV (--cycles) and the JSON keep every row.");
    }

    bench.importRecord(writeCurve("coarse.csv", "Displacement (mm),Force (kN)\n0,0\n1,10\n-1,-10\n3,25\n2.5,27\n"
                                                "-3,-25\n3.05,26\n-3,-24\n6,30\n0,0\n"),
                       RecordImport{});
    const ReportText coarse = pdfReportText(bench, 0);
    ASSERT_TRUE(coarse.cycles);
    ASSERT_FALSE(coarse.cycles->rows.empty());
    // The first cycle has only a few points between its reversals, too few to count as resolved.
    // Its row is still listed, and the single note explains the grey.
    EXPECT_FALSE(coarse.cycles->rows[0].resolved);
    ASSERT_EQ(coarse.cycles->notes.size(), 1u);
    EXPECT_EQ(coarse.cycles->notes[0].rfind("Grey rows: Too few points", 0), 0u) << coarse.cycles->notes[0];
}

// A table of rows, the number that fit on its first page and on each later one, and the pages
// expected. A page is given as its first row and its number of rows.
struct PageCase {
    const char* name;
    std::size_t rows;
    std::size_t firstPage;
    std::size_t laterPages;
    std::vector<PageRows> pages;
};

class PageRowsTest : public testing::TestWithParam<PageCase> {};

TEST_P(PageRowsTest, EveryRowOnceInOrder) {
    const PageCase& c = GetParam();
    EXPECT_EQ(pageRows(c.rows, c.firstPage, c.laterPages), c.pages);
}

// 95 rows with room for 10 and then 40 give 10, 40, 40 and the last 5. A first page without room
// still appears as {0, 0}, with the rows starting on the next. A table with no rows also gets one
// page, which carries its headings.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageRowsTest,
    testing::Values(PageCase{"FitsOnTheFirstPage", 5, 10, 40, {{0, 5}}},
                    PageCase{"FillsTheFirstPageExactly", 10, 10, 40, {{0, 10}}},
                    PageCase{"OneRowOver", 11, 10, 40, {{0, 10}, {10, 1}}},
                    PageCase{"RunsOverSeveralPages", 95, 10, 40, {{0, 10}, {10, 40}, {50, 40}, {90, 5}}},
                    PageCase{"NoRoomWhereItStarts", 3, 0, 40, {{0, 0}, {0, 3}}},
                    PageCase{"NoRowsStillShowsItsHeadings", 0, 10, 40, {{0, 0}}},
                    PageCase{"OneRowAPage", 3, 1, 1, {{0, 1}, {1, 1}, {2, 1}}}),
    [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

TEST(PageRows, APageThatHoldsNoRowIsRefused) {
    // Two rows go on the first page, and the other three could never be placed on pages that hold
    // none, so the call throws instead of looping.
    EXPECT_THROW(pageRows(5, 2, 0), Exception);
}

} // namespace
} // namespace quarvex
