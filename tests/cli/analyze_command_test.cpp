/*
 * Runs the analyze command on small curves and compares its exit status and its two output
 * streams, and in some tests the files it writes, with fixed expectations. A test writes a curve
 * into its own folder, fills an options value and calls the command, which prints results to one
 * stream and messages to the other. JSON mode moves the messages of import and calculation into
 * the JSON object, so the same input is often run in both modes. The later parameterised tests
 * take their curves from tables, one checking lab file layouts through the real option parser, the
 * other the notes on doubtful results.
 */
#include "cli/analyze_command.h"
#include "platform/file_writing.h"
#include "support/test_folder.h"
#include "support/worked_example.h"
#include "workbench/recording_view.h"
#include "workbench/workbench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>

namespace quarvex {
namespace {

// Holds what the tests share: a lazily made folder, two captured streams and a wrapper around the
// command. GoogleTest builds a new fixture object for each test, so none of this carries over from
// one test to the next, though it does carry over between two runs within a test.
class AnalyzeCommandTest : public testing::Test {
protected:
    // Each test writes into a folder of its own, so that tests run side by side never share a file.
    const std::string& folder() {
        // The folder is made at the first call and remembered, so later calls within the same test
        // return the same path. Callers append file names directly, so the path has to end with a
        // separator.
        if (folder_.empty())
            folder_ = testing_support::freshTestFolder();
        return folder_;
    }

    std::string writeCurve(const std::string& name, const std::string& text) {
        // Names are joined without adding a separator, and the full path is returned so that it
        // can go straight into the list of files.
        const std::string path = folder() + name;
        // Binary mode keeps the line ends exactly as the test spells them. The stream is a
        // temporary, destroyed at the end of this statement, so the file is flushed and closed
        // before the command reads it.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Returns the command's exit status and leaves its output in the two streams. Options are
    // taken by value, so a test can change its own copy between runs and call this again.
    int run(AnalyzeOptions options, PictureSaver savePicture = nullptr) {
        // Both streams are emptied first, so what a test looks for, and above all what it expects
        // not to find, concerns the latest run alone.
        out.str("");
        err.str("");
        if (!savePicture)
            savePicture = [](const Workbench&, const std::string&) { FAIL() << "no picture asked"; };
        // The number format is fixed to a decimal point, which keeps the expected texts
        // independent of the machine's locale.
        return runAnalyze(options, NumberFormat{"."}, savePicture, out, err);
    }

    std::ostringstream out;
    std::ostringstream err;
    const std::string example = testing_support::kWorkedExampleFile;

private:
    std::string folder_;
};

TEST_F(AnalyzeCommandTest, TablePrintsTheEditsAndMessagesGoToStandardError) {
    AnalyzeOptions options;
    options.files = {writeCurve("table.csv", example)};
    EXPECT_EQ(run(options), 0);
    // The count includes the header: one header line and seven points make 8.
    EXPECT_EQ(err.str(), "Information: 8 Lines of date have been imported!\n");
    // 85 % of the peak load 20 is 17. The curve passes it between (5, 18) and (6, 15), a third of
    // the way along, so the displacement is 5 + 1/3.
    EXPECT_NE(out.str().find("Ultimate Displacement      5.33333333333333\n"), std::string::npos) << out.str();
    // The load 0.75 * 20 = 15 is reached at 1 + 5/6, and the line from the origin through that
    // point meets 20 at 2.44444. The curve carries 16 + 0.44444 * 3 = 17.33333 there, and 5.33333
    // / 2.44444 gives 2.1818.
    EXPECT_NE(out.str().find("R.Park Method (Load Factor 0.75)          17.33333       2.44444         2.1818"),
              std::string::npos)
        << out.str();
}

TEST_F(AnalyzeCommandTest, AFloatingPointFaultIsFollowedByItsNoteOnStandardError) {
    AnalyzeOptions options;
    // The load grows to the last point, 16 at 4, so there is neither a point after the peak nor a
    // fall to 85 % of it. One curve thus triggers both notes.
    options.files = {writeCurve("rising.csv", "d,l\n0,0\n1,1\n2,4\n3,9\n4,16\n")};
    EXPECT_EQ(run(options), 1);
    // A curve that ends at its peak never falls to 85 % of it either: the note on Du follows the fault's.
    const std::string ultimate = "Note: the load never falls to 85 % of the peak after it; Du is the largest "
                                 "displacement, so Du and the ductilities are lower bounds\n";
    // Whole-string equality fixes the order as well: the import message, the fault, the note that
    // explains the fault, then the note on Du.
    EXPECT_EQ(err.str(), "Information: 6 Lines of date have been imported!\n"
                         "Error: Floating point division by zero\n"
                         "Note: the curve ends at its peak, so the geometric graphic method has no point beyond it; "
                         "Options › Yield Definitions… gives the published definitions\n" +
                             ultimate);
    options.json = true;
    EXPECT_EQ(run(options), 1);
    // In JSON mode the import message and the fault are gone from standard error, while the notes
    // are still printed there.
    EXPECT_EQ(err.str(), "Note: the curve ends at its peak, so the geometric graphic method has no point beyond it; "
                         "Options › Yield Definitions… gives the published definitions\n" +
                             ultimate);
}

TEST_F(AnalyzeCommandTest, JsonCarriesStateEditsSeriesAndReport) {
    AnalyzeOptions options;
    options.json = true;
    // A factor that is not a number makes the run fail with a warning but does not stop it, so the
    // rest of the JSON can still be checked. The text stays in the edit as typed, while the
    // numeric state keeps 0.75 and the Park results stay empty.
    options.factors.park = "abc";
    options.files = {writeCurve("json.csv", example)};
    EXPECT_EQ(run(options), 1);
    const std::string line = out.str();
    EXPECT_EQ(line.back(), '\n');
    // The only newline is the last character, so a script can read one JSON object per line, one
    // line per file.
    EXPECT_EQ(line.find('\n'), line.size() - 1);
    // Indices count from zero, so the peak (4, 20) has index 4 and the last point index 6. The
    // same key can occur twice with different types: ParkLoadFactor is the number 0.75 in the
    // state and the text abc in the edits.
    for (const char* fragment :
         {"\"lines\":8", "{\"type\":\"Information\",\"text\":\"8 Lines of date have been imported!\"}",
          "{\"type\":\"Warning\",\"text\":\"'abc' is not a valid floating point value\"}", "\"MaxLoadIndex\":4",
          "\"UltimateDisp\":5.333333333333333", "\"UltimateFound\":true", "\"ParkLoadFactor\":0.75",
          "\"SecantStiffness\":10", "\"MaxDispIndex\":6", "\"UltimateDisplacement\":\"5.33333333333333\"",
          "\"ParkYieldLoad\":\"\"", "\"ParkLoadFactor\":\"abc\"",
          "\"Curve\":[[0,0],[1,10],[2,16],[3,19],[4,20],[5,18],[6,15]]", "\"PeakPoint\":[[4,20]]",
          "\"GeometricLine\":[", "\"UltimatePoint\":[", "\"report\":[\"Report Time:,", "\"Initial Stifness:,10\""})
        EXPECT_NE(line.find(fragment), std::string::npos) << fragment << "\n" << line;
    // The run failed, yet its warning is found in the JSON alone.
    EXPECT_EQ(err.str(), "");
}

// A script tells the layout by the schema, the first key, and reads fields and series by their own names,
// never by the names of the window's controls.
TEST_F(AnalyzeCommandTest, JsonStartsWithItsSchemaAndNamesNoControl) {
    AnalyzeOptions options;
    options.json = true;
    options.files = {writeCurve("schema.csv", example)};
    EXPECT_EQ(run(options), 0);
    const std::string line = out.str();
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix. It pins the schema as the first key, with the file right after it.
    EXPECT_EQ(line.rfind("{\"schema\":4,\"file\":", 0), 0u) << line;
    EXPECT_NE(line.find("\"edits\":{\"MaxLoad\":\"20\",\"MaxDisplacement\":"), std::string::npos) << line;
    EXPECT_NE(line.find("\"series\":{\"Curve\":"), std::string::npos) << line;
    // These are the beginnings of control names. Finding either one anywhere in the line means
    // that an internal name has leaked into the output.
    for (const char* control : {"\"edt", "srsSeries"})
        EXPECT_EQ(line.find(control), std::string::npos) << control << "\n" << line;
}

TEST_F(AnalyzeCommandTest, AnUnreadableFileStopsWithExitStatusOne) {
    AnalyzeOptions options;
    options.json = true;
    options.files = {"/nonexistent/x.csv"};
    EXPECT_EQ(run(options), 1);
    // The import's error comes first and the calculation's complaint about the empty curve second,
    // so a failed import does not keep the calculation from being tried.
    EXPECT_NE(out.str().find("{\"type\":\"Error\",\"text\":\"Cannot open file \\\"/nonexistent/x.csv\\\". No such file "
                             "or directory\"},{\"type\":\"Information\",\"text\":\"Import Data first!\"}"),
              std::string::npos)
        << out.str();
    // The object is still complete for a file that could not be opened, with a count of zero
    // lines.
    EXPECT_NE(out.str().find("\"lines\":0"), std::string::npos);
}

// A device never ends: reading /dev/zero would fill the memory. Both imports refuse it at once.
TEST_F(AnalyzeCommandTest, ADeviceIsRefusedByEitherImport) {
    // The first pass uses the standard import, the second the record import. The options are built
    // anew in each pass, and the pass is printed with a failure to tell which import it was.
    for (const bool record : {false, true}) {
        AnalyzeOptions options;
        if (record)
            options.record = RecordImport{};
        options.files = {"/dev/zero"};
        EXPECT_EQ(run(options), 1) << record;
        EXPECT_NE(err.str().find("Cannot open file \"/dev/zero\". It is a device, not a file or a pipe"),
                  std::string::npos)
            << record << ": " << err.str();
    }
}

TEST_F(AnalyzeCommandTest, AFailureOfNoKnownKindEndsThatFileAndTheBatchGoesOn) {
    AnalyzeOptions options;
    options.picturePath = folder() + "{stem}.png";
    options.files = {writeCurve("first.csv", example), writeCurve("second.csv", example)};
    int pictures = 0;
    // The saver writes nothing and throws on its first call only, so the first file fails with an
    // exception that is not one of the program's own and the second goes through.
    const PictureSaver outOfMemory = [&](const Workbench&, const std::string&) {
        if (++pictures == 1)
            throw std::bad_alloc();
    };
    EXPECT_EQ(run(options, outOfMemory), 1);
    // The second call proves that the batch went on. The status is still 1, as one failed file is
    // enough to fail the batch.
    EXPECT_EQ(pictures, 2);
    EXPECT_NE(err.str().find("Error: Out of memory\n"), std::string::npos) << err.str();
    EXPECT_NE(out.str().find("second.csv"), std::string::npos);
    options.json = true;
    // The count starts again, or the saver would not throw in the second run.
    pictures = 0;
    EXPECT_EQ(run(options, outOfMemory), 1);
    // In JSON mode the failure is reported on standard error with the file's name before it, where
    // text mode puts the word Error.
    EXPECT_NE(err.str().find("first.csv: Out of memory\n"), std::string::npos) << err.str();
}

TEST_F(AnalyzeCommandTest, RecordModeReportsTheRecordAndEveryModeTheCyclicFlagAndStandards) {
    AnalyzeOptions options;
    options.json = true;
    options.record = RecordImport{};
    // Displacement is named first, load second. The file has Force before Disp, so the pair is 2,
    // 1 and not 1, 2.
    options.record->layout.columns = {2, 1};
    options.record->envelope = EnvelopeKind::Peaks;
    // Two header lines, then seven points that swing between positive and negative with growing
    // amplitudes 1, 2 and 3. The positive peaks envelope has 4 points: the start and the peaks at
    // 1, 2 and 3.
    options.files = {writeCurve("record.csv", "Force,Disp\nkN,mm\n0,0\n10,1\n-10,-1\n20,2\n-20,-2\n25,3\n12,2.5\n")};
    EXPECT_EQ(run(options), 0) << err.str();
    const std::string line = out.str();
    for (const char* fragment :
         {"\"cyclic\":true", "\"record\":{\"headerLines\":2,\"points\":7,\"stoppedAtLine\":null,\"envelopePoints\":4,",
          "\"columns\":[2,1],\"envelope\":\"peaks\",\"direction\":\"positive\",\"reversalTolerance\":0.5,"
          "\"phaseGrowth\":5,\"separator\":\"comma\",\"decimal\":\"point\"},"
          "\"units\":{\"displacement\":\"mm\",\"load\":\"kN\"}",
          "\"standards\":{\"ultimateDisp\":", "\"eeepAstmE2126\":{", "\"farthestPoint\":{",
          "\"ExcelOptions\":{\"ChartWidth\":300,"})
        EXPECT_NE(line.find(fragment), std::string::npos) << fragment << "\n" << line;

    // The loading phases as given. With a growth of 50 % the amplitude of 3 is no new phase after 2.
    options.record->envelope = EnvelopeKind::Tips;
    // The amplitude 3 is exactly 50 % above 2, so this case sits on the limit: growth has to
    // exceed the given percentage to open a new phase. That leaves 3 envelope points instead of 4.
    options.record->phases = {1.25, 50};
    out.str("");
    EXPECT_EQ(run(options), 0) << err.str();
    for (const char* fragment : {"\"envelopePoints\":3,", "\"envelope\":\"tips\",\"direction\":\"positive\","
                                                          "\"reversalTolerance\":1.25,\"phaseGrowth\":50,"})
        EXPECT_NE(out.str().find(fragment), std::string::npos) << fragment << "\n" << out.str();

    // Without a record the standard import is used, and the JSON then has no record object at all,
    // while the cyclic flag is still written.
    options.record.reset();
    options.files = {writeCurve("plain.csv", example)};
    EXPECT_EQ(run(options), 0);
    EXPECT_NE(out.str().find("\"cyclic\":false"), std::string::npos);
    EXPECT_EQ(out.str().find("\"record\""), std::string::npos);
}

TEST_F(AnalyzeCommandTest, TheEnvelopeFileReadsBackAsTheSameCurve) {
    AnalyzeOptions options;
    options.record = RecordImport{};
    options.record->envelope = EnvelopeKind::Peaks;
    options.envelopeOutPath = folder() + "{stem}-envelope.csv";
    // Numbers that need all seventeen digits to read back.
    options.files = {writeCurve("cycles.csv", "d,f\n0,0\n0.1,1.2345678901234567\n-0.3,-2\n0.30000000000000004,"
                                              "2.718281828459045\n-0.5,-3\n0.7,3.141592653589793\n0.1,0\n")};
    // This run writes the envelope file that the second workbench reads below, so it has to come
    // before both imports.
    EXPECT_EQ(run(options), 0) << err.str();
    RecordingView view;
    Workbench first(view, NumberFormat{"."}, "/");
    // The reference curve is computed again from the original record with the same options, not
    // taken from the command's output.
    first.importRecord(options.files[0], *options.record);
    Workbench second(view, NumberFormat{"."}, "/");
    second.importFile(folder() + "cycles-envelope.csv");
    const Curve a = first.curve();
    const Curve b = second.curve();
    // The points are compared as exact doubles, without a tolerance. A file written with too few
    // digits would already fail at 0.30000000000000004.
    EXPECT_EQ(std::vector<Point>(a.begin(), a.end()), std::vector<Point>(b.begin(), b.end()));
    // Two empty curves would also compare equal; this makes sure that there was something to
    // compare.
    EXPECT_GE(a.size(), 3u);
}

TEST_F(AnalyzeCommandTest, TheSummaryHasARowPerFileAndGoesOnPastABadOne) {
    AnalyzeOptions options;
    options.summaryPath = folder() + "summary.csv";
    // The missing file comes last, so its row also shows that the summary is written after a
    // failure.
    options.files = {writeCurve("good.csv", example), folder() + "missing.csv"};
    EXPECT_EQ(run(options), 1);
    std::ifstream in(*options.summaryPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> lines;
    // Lines end in CR LF and getline removes only the LF, so each string here still ends in a CR.
    // The comparisons below count it.
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u) << text.str();
    EXPECT_EQ(lines[0].rfind("file,points,cyclic,peak load,peak displacement,ultimate displacement,", 0), 0u);
    EXPECT_NE(lines[0].find(",eeepAstmE2126 yield load,"), std::string::npos);
    // The last seven characters are the comma, the five letters of error and the CR. The error
    // column is therefore the last one.
    EXPECT_EQ(lines[0].substr(lines[0].size() - 7), ",error\r");
    // The worked example: 7 points, Pmax 20 at 4, Du 16/3, K0 10, geometric 17.5 at 1.75 ...
    EXPECT_NE(lines[1].find("good.csv,7,false,20,4,5.333333333333333,10,"), std::string::npos) << lines[1];
    // A comma directly before the CR means that the error cell is empty.
    EXPECT_EQ(lines[1].substr(lines[1].size() - 2), ",\r");
    // The missing file: no values, the reason last.
    EXPECT_NE(lines[2].find("missing.csv,,,,,,,"), std::string::npos) << lines[2];
    // The message contains quotation marks, so the cell is quoted and its inner marks are doubled,
    // as CSV requires.
    EXPECT_NE(lines[2].find(",\"Cannot open file \"\""), std::string::npos) << lines[2];
}

// The summary's cells, line by line; the cells of these tests hold no commas.
std::vector<std::vector<std::string>> summaryCells(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::vector<std::string>> lines;
    for (std::string line; std::getline(in, line);) {
        // This relies on CR LF line ends: with a bare LF it would cut the last character of a
        // cell, and an empty line would make pop_back undefined.
        line.pop_back(); // the CR
        // A line starts with one empty cell and a comma opens the next, so empty cells are kept:
        // "a,b," gives "a", "b" and "". The last cell is therefore the error column even when it
        // is empty.
        std::vector<std::string> cells(1);
        for (const char c : line) {
            if (c == ',')
                cells.emplace_back();
            else
                cells.back() += c;
        }
        lines.push_back(std::move(cells));
    }
    return lines;
}

std::string cell(const std::vector<std::vector<std::string>>& lines, std::size_t row, const std::string& column) {
    // Columns are found by their header text, so a new column does not shift what the tests read.
    // An unknown name is reported by the check below but does not stop there; the bounds-checked
    // access then throws if the row is no longer than the header, which ends the test.
    const auto at = std::find(lines.at(0).begin(), lines.at(0).end(), column);
    EXPECT_NE(at, lines[0].end()) << column;
    return lines.at(row).at(static_cast<std::size_t>(at - lines[0].begin()));
}

TEST_F(AnalyzeCommandTest, TheSummaryLeavesTheStandardsUltimateDisplacementEmptyWhenThePeakComesFirst) {
    AnalyzeOptions options;
    options.summaryPath = folder() + "peak-first-summary.csv";
    // The first curve has its peak 20 at its first point and falls from there. The second is the
    // worked example, which shows that the column is filled when the peak comes later.
    options.files = {writeCurve("peak-first.csv", "d,f\n0,20\n1,15\n2,10\n3,5\n"),
                     writeCurve("peak-later.csv", example)};
    // The exit status is left unchecked, as this test is about the table and a curve that starts
    // at its peak is a degenerate input.
    run(options);
    const auto lines = summaryCells(*options.summaryPath);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(cell(lines, 1, "peak load"), "20");
    EXPECT_EQ(cell(lines, 1, "standards ultimate displacement"), "");
    EXPECT_NE(cell(lines, 2, "standards ultimate displacement"), "");
}

// The units head the columns of loads, displacements and stiffnesses when every record of the batch names
// the same ones; ductilities have none.
TEST_F(AnalyzeCommandTest, TheSummarysHeaderCarriesTheUnitsTheRecordsAgreeOn) {
    struct Case {
        const char* name;
        std::vector<const char*> records;
        std::vector<std::string> columns; // as the header names them
    };
    // The two texts hold the same numbers and give their units in two ways: in a row of their own
    // below the names, or in brackets after each name. Only the units can therefore make the two
    // cases differ.
    const char* const millimetres = "Disp,Load\nmm,kN\n0,0\n1,10\n2,16\n3,19\n4,20\n5,18\n6,15\n";
    const char* const inches = "Disp (in),Load (kip)\n0,0\n1,10\n2,16\n3,19\n4,20\n5,18\n6,15\n";
    const Case cases[] = {
        {"units",
         {millimetres, millimetres},
         {"peak load (kN)", "peak displacement (mm)", "ultimate displacement (mm)", "initial stiffness (kN/mm)",
          "geometric yield load (kN)", "mean yield displacement (mm)", "park ductility",
          "standards ultimate displacement (mm)", "eeepAstmE2126 yield load (kN)",
          "farthestPoint yield displacement (mm)", "bilinearEn12512 ductility", "bilinearAsce41 stiffness (kN/mm)"}},
        {"disagreeing units",
         {millimetres, inches},
         {"peak load", "peak displacement", "initial stiffness", "eeepAstmE2126 yield load",
          "bilinearAsce41 stiffness"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalyzeOptions options;
        options.record = RecordImport{};
        options.summaryPath = folder() + "units-summary.csv";
        // The second case reuses the names units0.csv and units1.csv as well as the summary's path
        // and overwrites what the first case left.
        for (std::size_t i = 0; i < c.records.size(); ++i)
            options.files.push_back(writeCurve("units" + std::to_string(i) + ".csv", c.records[i]));
        EXPECT_EQ(run(options), 0) << err.str();
        const auto lines = summaryCells(*options.summaryPath);
        ASSERT_EQ(lines.size(), 3u);
        // A whole cell has to match, so the plain "peak load" of the second case would not be
        // found if the header still said "peak load (kN)".
        for (const std::string& column : c.columns)
            EXPECT_NE(std::find(lines[0].begin(), lines[0].end(), column), lines[0].end()) << column;
    }
}

TEST_F(AnalyzeCommandTest, TheSummaryKeepsTheFirstOfTwoFailedExports) {
    AnalyzeOptions options;
    options.summaryPath = folder() + "two-failures-summary.csv";
    // Both paths lie in a folder that does not exist, so two exports fail for one input file.
    options.workbookPath = "/nonexistent/book.xlsx";
    options.envelopeOutPath = "/nonexistent/curve.csv";
    options.files = {writeCurve("two-failures.csv", example)};
    EXPECT_EQ(run(options), 1);
    EXPECT_NE(err.str().find("/nonexistent/curve.csv"), std::string::npos) << err.str();
    // The row has room for one reason, its last cell. The workbook's failure is kept there, while
    // the curve's failure is still seen on standard error.
    const std::string error = summaryCells(*options.summaryPath).at(1).back();
    EXPECT_NE(error.find("/nonexistent/book.xlsx"), std::string::npos) << error;
}

TEST_F(AnalyzeCommandTest, AWorkbookIsWrittenWhereAsked) {
    AnalyzeOptions options;
    options.workbookPath = folder() + "{stem}.xlsx";
    options.files = {writeCurve("book.csv", example)};
    EXPECT_EQ(run(options), 0) << err.str();
    std::ifstream in(folder() + "book.xlsx", std::ios::binary);
    // Zero-filled, so a file that is missing or too short fails the comparison instead of leaving
    // unset characters in it.
    char magic[2] = {};
    in.read(magic, 2);
    // An xlsx workbook is a ZIP archive, and such an archive begins with the letters PK. This
    // tells a real workbook from an empty or plain text file.
    EXPECT_EQ(std::string(magic, 2), "PK");
}

TEST_F(AnalyzeCommandTest, AFullDiskKeepsTheEarlierFilesAndFails) {
    AnalyzeOptions options;
    options.reportPath = folder() + "{stem}_YieldingPoint.csv";
    options.envelopeOutPath = folder() + "{stem}_curve.csv";
    options.files = {writeCurve("full.csv", example)};
    const std::string report = folder() + "full_YieldingPoint.csv";
    const std::string curve = folder() + "full_curve.csv";
    // The earlier contents have to be written before the output is replaced below, or these writes
    // would fail as well.
    writeWholeFile(report, "earlier report");
    writeWholeFile(curve, "earlier curve");
    {
        // While this object lives, a write fails as it would on a full disk: it returns -1 with
        // errno set to ENOSPC. The braces end its life before the results are read.
        const ScopedFileOutput full([](int, const void*, std::size_t) -> ssize_t {
            errno = ENOSPC;
            return -1;
        });
        EXPECT_EQ(run(options), 1);
    }
    // A failed report is a warning and a failed envelope file an error, so the two messages start
    // differently. Both name the path and the system's reason.
    EXPECT_NE(err.str().find("Warning: Cannot write file \"" + report + "\". No space left on device"),
              std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("Error: Cannot write file \"" + curve + "\". No space left on device"), std::string::npos)
        << err.str();
    std::ifstream in(report, std::ios::binary);
    // The old text is still there in full, so the failed export did not empty the report before it
    // had something to put in its place.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier report");
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // The search resumes one character after the last match, so overlapping matches would count
    // too: "aa" occurs twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST_F(AnalyzeCommandTest, ABatchOfMoreThanTwentyFilesShowsItsProgressBeneathEveryFilesOutput) {
    AnalyzeOptions options;
    options.progress = true; // standard error is a terminal
    // Twenty entries of one path and a missing file make 21, the smallest batch that shows the
    // bar. The same file may be listed more than once and is analysed each time.
    options.files.assign(20, writeCurve("progress.csv", example));
    options.files.push_back(folder() + "progress-missing.csv");
    EXPECT_EQ(run(options), 1);
    const std::string progress = err.str();
    EXPECT_EQ(occurrences(progress, "Information: 8 Lines of date have been imported!\n"), 20u) << progress;
    EXPECT_EQ(occurrences(progress, "Error: Cannot open file"), 1u) << progress;
    // The missing file prints its table too, so there are 21 tables but only 20 import messages.
    EXPECT_EQ(occurrences(out.str(), "Max. Load"), 21u);
    // The bar is erased before a file's output and drawn again beneath it.
    EXPECT_EQ(progress.rfind("Information: 8 Lines", 0), 0u) << progress;
    // The carriage return goes back to the start of the line and the escape sequence clears it to
    // the end, so the next message does not run into the old bar.
    EXPECT_NE(progress.find("] 1/21\r\x1b[KInformation: 8 Lines"), std::string::npos) << progress;
    EXPECT_NE(progress.find("] 20/21\r\x1b[KError: Cannot open file"), std::string::npos) << progress;
    // The bar is first drawn after the first file, so 21 files need 20 erasures.
    EXPECT_EQ(occurrences(progress, "\r\x1b[K"), 20u);
    // The last bar is not erased but ended with a newline, which leaves it on the screen and puts
    // what follows on a new line.
    EXPECT_EQ(progress.substr(progress.size() - 8), "] 21/21\n") << progress;

    options.json = true;
    run(options);
    // Standard output stays one line per file; the bar goes to standard error and cannot break up
    // the JSON.
    EXPECT_EQ(occurrences(out.str(), "\n"), 21u);
    EXPECT_NE(err.str().find("] 21/21\n"), std::string::npos);
    options.json = false;
    // Dropping the missing file leaves 20, which is not more than twenty, so no bar may appear.
    // The bar is drawn with the # character, hence the search for it.
    options.files.resize(20);
    run(options);
    EXPECT_EQ(err.str().find('#'), std::string::npos);
}

TEST_F(AnalyzeCommandTest, ControlCharactersInNamesAndLinesReachTheTerminalEscaped) {
    AnalyzeOptions options;
    // The first name holds an escape and a bell character, the second an escape. One file exists
    // and one does not, so the names come out both in a result's title and in an error message.
    options.files = {writeCurve("title\x1b]0;owned\x07.csv", example), folder() + "gone\x1b[2J.csv"};
    EXPECT_EQ(run(options), 1);
    EXPECT_EQ(out.str().find('\x1b'), std::string::npos) << out.str();
    // The characters are spelled out as \e and \a, so the name stays readable and the terminal
    // does not act on it.
    EXPECT_NE(out.str().find("title\\e]0;owned\\a.csv (8 lines)\n"), std::string::npos) << out.str();
    EXPECT_EQ(err.str().find('\x1b'), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("gone\\e[2J.csv\". No such file"), std::string::npos) << err.str();

    // The line a record stops at is cut; the message around it is not.
    options.record = RecordImport{};
    // The fourth data line starts with an escape sequence and is 4 + 300 = 304 characters long. It
    // ends the record, so the 3,19 after it is not read and 3 points remain.
    options.files = {
        writeCurve("stops.csv", "Disp,Force\n0,0\n1,10\n2,16\n\x1b[2J" + std::string(300, 'x') + "\n3,19\n")};
    run(options);
    EXPECT_EQ(err.str().find('\x1b'), std::string::npos) << err.str();
    // The line is cut to 200 characters before it is escaped: the four of the escape sequence and
    // 196 times x, followed by an ellipsis. Counted after escaping, where the escape takes two
    // characters, only 195 would be left.
    EXPECT_NE(err.str().find("(\"\\e[2J" + std::string(196, 'x') +
                             "\u2026\") is not a data line, so the record ends "
                             "there. The curve is the record as read, 3 points.\n"),
              std::string::npos)
        << err.str();
}

TEST_F(AnalyzeCommandTest, AStandardImportOfACyclicCurvePointsToTheEnvelope) {
    AnalyzeOptions options;
    // The curve swings through zero twice and then rises past its peak. The escape character in
    // the name checks that this warning escapes it too.
    const std::string cyclic = writeCurve("cyclic\x1b.csv", "d,f\n0,0\n1,10\n-1,-10\n2,16\n-2,-16\n3,19\n4,20\n"
                                                            "5,18\n6,15\n");
    const std::string warning = "Warning: " + folder() +
                                "cyclic\\e.csv runs back and forth through zero; "
                                "--envelope peaks analyses its envelope.\n";
    options.files = {cyclic, writeCurve("one-way.csv", example)};
    EXPECT_EQ(run(options), 0); // a warning of its own: the status stays Calculate's
    EXPECT_EQ(occurrences(err.str(), warning), 1u) << err.str();
    // One hit across both files means that the curve that runs one way gets no such warning.
    EXPECT_EQ(occurrences(err.str(), "runs back and forth"), 1u) << err.str();
    options.files = {cyclic};
    options.json = true;
    EXPECT_EQ(run(options), 0);
    // Full equality shows that in JSON mode this warning is all that reaches standard error.
    EXPECT_EQ(err.str(), warning);
    // A record read as such says so itself.
    options.record = RecordImport{};
    run(options);
    EXPECT_EQ(err.str().find("runs back and forth"), std::string::npos) << err.str();
}

TEST_F(AnalyzeCommandTest, BatchWritesOneReportPerFile) {
    AnalyzeOptions options;
    options.files = {writeCurve("batch_a.csv", example), writeCurve("batch_b.csv", example)};
    // The placeholder becomes the input's name without folder and extension, so batch_a.csv gives
    // batch_a_report.csv. Without it both reports would go to the same path.
    options.reportPath = folder() + "{stem}_report.csv";
    EXPECT_EQ(run(options), 0);
    for (const char* name : {"batch_a_report.csv", "batch_b_report.csv"}) {
        std::ifstream report(folder() + name);
        std::string first;
        std::getline(report, first);
        // The rest of the line is left out of the comparison because the report's time changes
        // with each run.
        EXPECT_EQ(first.substr(0, 12), "Report Time:") << name;
    }
}

TEST_F(AnalyzeCommandTest, EachFileStartsFromAFreshWindow) {
    AnalyzeOptions options;
    options.json = true;
    // The second file has no points, so any result shown for it beyond the empty state would have
    // to come from the first.
    options.files = {writeCurve("fresh_a.csv", example), writeCurve("fresh_b.csv", "only a header\n")};
    EXPECT_EQ(run(options), 1);
    // The first file's output is the first line, so the text after its newline belongs to the
    // second file.
    const std::string second = out.str().substr(out.str().find('\n') + 1);
    // The worked example's peak is 20; that value here would mean state carried over. The comma
    // after the zero rules out a value such as 0.5.
    EXPECT_NE(second.find("\"MaxLoad\":0,"), std::string::npos) << second;
}

} // namespace
} // namespace quarvex

namespace quarvex {
namespace {

// One file as a lab might export it, with the command-line arguments to read it, the exit status
// and the texts that have to appear. An empty fragment list means that the stream is not checked.
struct LabFileCase {
    const char* name;
    const char* text;
    std::vector<std::string> args;
    int status;
    std::vector<const char*> out; // fragments of standard output
    std::vector<const char*> err; // fragments of standard error
};

// Adds the parameter to the existing fixture, so run and writeCurve can be used here.
// TestWithParam would not do: it brings its own testing::Test base, and the fixture already has
// one.
class LabFileTest : public AnalyzeCommandTest, public testing::WithParamInterface<LabFileCase> {};

TEST_P(LabFileTest, ReadsAsTheLabWroteIt) {
    const LabFileCase& c = GetParam();
    std::vector<std::string> args = c.args;
    // The file's path goes after the case's options, the place it has on a real command line.
    args.push_back(writeCurve("lab.csv", c.text));
    UsageError error;
    const auto options = parseAnalyzeOptions(args, error);
    // This has to stop the test, because the next step dereferences the parsed options.
    ASSERT_TRUE(options) << error.message;
    EXPECT_EQ(run(*options), c.status) << err.str();
    for (const char* fragment : c.out)
        EXPECT_NE(out.str().find(fragment), std::string::npos) << fragment << "\n" << out.str();
    for (const char* fragment : c.err)
        EXPECT_NE(err.str().find(fragment), std::string::npos) << fragment << "\n" << err.str();
}

// Semicolons separate the columns and commas are decimal signs, so 10,25 is one number. The last
// point is negative, which gives the negative direction a branch of its own with a peak of 10.
constexpr const char* kGerman = "Weg;Kraft\nmm;kN\n0;0\n1,5;10,25\n3,0;20,5\n-1,5;-10\n";

// The ambiguous case has no right reading: 1,5,10,25 may be four whole numbers or 1.5 and 10.25,
// so the command stops and names the options that settle it. In the case of both directions the
// negative branch reports its load of -10 as 10, since results are given as positive amounts. The
// case's name becomes part of the test's name, so it has to be unique and may hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LabFileTest,
    testing::Values(
        LabFileCase{"German",
                    kGerman,
                    {"--json", "--columns", "auto"},
                    0,
                    {"\"points\":4,", "\"separator\":\"semicolon\",\"decimal\":\"comma\"}",
                     "\"units\":{\"displacement\":\"mm\",\"load\":\"kN\"}", "\"MaxLoad\":20.5"},
                    {}},
        LabFileCase{"BothDirections",
                    kGerman,
                    {"--json", "--direction", "both"},
                    0,
                    {"\"direction\":\"positive\"", "\"direction\":\"negative\"", "\"MaxLoad\":10,"},
                    {}},
        LabFileCase{"BothDirectionsAsText",
                    kGerman,
                    {"--direction", "both"},
                    0,
                    {"lab.csv, positive direction (4 points)", "lab.csv, negative direction (4 points)"},
                    {}},
        LabFileCase{
            "Ambiguous", "a,b\n1,5,10,25\n2,5,20,25\n", {"--envelope", "none"}, 1, {}, {"--separator", "--decimal"}},
        // The standard import stops at the units row and says which import reads on.
        LabFileCase{
            "UnitsRowNote", "Disp,Load\nmm,kN\n0,0\n1.5,10.25\n", {}, 1, {}, {"Note: read on with --header-lines 2"}},
        // Units say which columns are which in any language.
        LabFileCase{"GermanUnits",
                    "Zeit;Weg [mm];Kraft [kN]\n0;0;0\n1;1,5;10,25\n2;3,0;20,5\n",
                    {"--json", "--columns", "auto"},
                    0,
                    {"\"columns\":[2,3]", "\"units\":{\"displacement\":\"mm\",\"load\":\"kN\"}", "\"MaxLoad\":20.5"},
                    {}},
        LabFileCase{"HeaderNamesNothing",
                    "a,b,c\n0.5,0.5,5.5\n1.5,10.5,6.5\n2.5,20.5,7.5\n",
                    {"--columns", "auto"},
                    0,
                    {},
                    {"Note: the header names no displacement or load column; columns 1,2 are read (choose them with "
                     "--columns)"}},
        LabFileCase{"DecimalCommaNote",
                    "Weg;Kraft\n0;0\n1,5;10,25\n",
                    {},
                    1,
                    {},
                    {"Note: read on with --separator semicolon --decimal comma"}}),
    [](const testing::TestParamInfo<LabFileCase>& info) { return std::string(info.param.name); });

// With both directions one input gives two results. A path without the placeholder would be the
// same for both, so the parser refuses it before anything is written.
TEST(LabFileOptions, BothDirectionsNeedDirectionInEachFilesOutputs) {
    UsageError error;
    EXPECT_FALSE(parseAnalyzeOptions({"--direction", "both", "--report", "{stem}.csv", "a.csv"}, error));
    EXPECT_NE(error.message.find("{direction}"), std::string::npos) << error.message;
    EXPECT_TRUE(parseAnalyzeOptions({"--direction", "both", "--report", "{stem}-{direction}.csv", "a.csv"}, error));
    EXPECT_FALSE(parseAnalyzeOptions({"--direction", "both", "--pdf", "{stem}.pdf", "a.csv"}, error));
    // The message begins with the option at fault, which matters when several paths are given.
    EXPECT_EQ(error.message.rfind("--pdf: ", 0), 0u) << error.message;
    EXPECT_TRUE(parseAnalyzeOptions({"--direction", "both", "--pdf", "{stem}-{direction}.pdf", "a.csv"}, error));
    // The summary is one table for the whole batch, so its path needs no placeholder.
    EXPECT_TRUE(parseAnalyzeOptions({"--direction", "both", "--summary", "all.csv", "a.csv"}, error));
    // Only the direction is filled in here; the stem stays as it is for a separate step.
    EXPECT_EQ(expandDirection("{stem}-{direction}.csv", LoadingDirection::Negative), "{stem}-negative.csv");
}

} // namespace
} // namespace quarvex

namespace quarvex {
namespace {

// A curve and the notes it has to raise, in the form JSON and the summary give them. An empty
// summary text means an empty notes cell.
struct NotesCase {
    const char* name;
    std::string curve;
    std::optional<EnvelopeKind> envelope; // read as a test record with it
    const char* json;                     // the notes array
    bool whole;                           // else json is how the array starts
    const char* summary;                  // the notes cell of the summary table
};

// Built on the plain parameterised fixture, so the test makes its own folder, streams and picture
// saver.
class AnalyzeNotesTest : public testing::TestWithParam<NotesCase> {};

// The notes stand beside the results everywhere the command line gives them, and leave the exit status
// to Calculate.
TEST_P(AnalyzeNotesTest, AreListedPrintedAndTabulated) {
    const NotesCase& c = GetParam();
    const std::string folder = testing_support::freshTestFolder();
    const std::string path = folder + "curve.csv";
    std::ofstream(path, std::ios::binary) << c.curve;
    AnalyzeOptions options;
    options.files = {path};
    if (c.envelope) {
        options.record = RecordImport{};
        options.record->envelope = *c.envelope;
    }
    options.json = true;
    options.summaryPath = folder + "summary.csv";
    std::ostringstream out;
    std::ostringstream err;
    const auto noPicture = [](const Workbench&, const std::string&) { FAIL() << "no picture asked"; };
    // The status is 0 for all the curves of the table, including those whose results are flagged
    // as lying outside the curve.
    EXPECT_EQ(runAnalyze(options, NumberFormat{"."}, noPicture, out, err), 0) << err.str();
    const std::string line = out.str();
    // The notes array is cut out of the line as text. It lies between its own key and ShownMethod,
    // which has to follow it directly.
    const std::size_t notes = line.find(",\"notes\":[");
    const std::size_t after = line.find(",\"ShownMethod\":");
    ASSERT_NE(notes, std::string::npos) << line;
    ASSERT_LT(notes, after) << line;
    // The nine characters skipped are the comma, the quoted key and the colon, so the text starts
    // at the opening bracket. The same nine are taken off the length.
    const std::string array = line.substr(notes + 9, after - notes - 9);
    // A warning that names the file contains the test folder's path, which differs between runs,
    // so for such a case only the start of the array can be fixed.
    if (c.whole)
        EXPECT_EQ(array, c.json);
    else
        EXPECT_EQ(array.rfind(c.json, 0), 0u) << array;
    // Each note's text goes to standard error, a line each.
    std::size_t listed = 0;
    // Every note object opens with its code, so counting these openings counts the notes.
    for (std::size_t at = array.find("{\"code\":"); at != std::string::npos; at = array.find("{\"code\":", at + 1))
        ++listed;
    const std::string printed = err.str();
    // As many line ends as notes shows that none is missing, printed twice or broken over two
    // lines, and that nothing else was printed.
    EXPECT_EQ(static_cast<std::size_t>(std::count(printed.begin(), printed.end(), '\n')), listed) << printed;
    std::ifstream in(folder + "summary.csv", std::ios::binary);
    std::stringstream table;
    table << in.rdbuf();
    EXPECT_NE(table.str().find(",notes,error\r\n"), std::string::npos) << table.str();
    // The notes cell is followed by an empty error cell and the line end, so notes are not counted
    // as errors.
    EXPECT_NE(table.str().find("," + std::string(c.summary) + ",\r\n"), std::string::npos) << table.str();
}

// The first slope is 0.2, so its line reaches the peak load 5 only near 24.5, far past the end at
// 4. The energy method gives 2 * 3 - 2 * 3.55 / 4.9 = 4.55, where 3.55 is the area above the
// starting load up to the peak. That is also beyond Du = 4, hence a ductility below 1.
const std::string kCutShort = "d,l\n0,0.1\n1,0.3\n2,1\n3,5\n4,4.9\n";
// 85 % of 20 is 17 and the last load is 19, so the largest displacement, 6, stands in for Du. The
// rest of the curve is ordinary, so this is its only note.
const std::string kNeverFalls = "d,l\n0,0\n1,10\n2,16\n3,19\n4,20\n5,19.5\n6,19\n";

// JSON lists a note for each method concerned, while the summary names each code once: the curve
// that is cut short has seven notes but four codes. The same file read as a peaks record keeps
// just its start and its peak, which loses the falling branch and so adds the note on Du.
INSTANTIATE_TEST_SUITE_P(
    Curves, AnalyzeNotesTest,
    testing::Values(
        NotesCase{"sound", testing_support::kWorkedExampleFile, std::nullopt, "[]", true, ""},
        NotesCase{"neverFalls", kNeverFalls, std::nullopt,
                  "[{\"code\":\"ultimateNotReached\",\"text\":\"Note: the load never falls to 85 % of the peak after "
                  "it; Du is the largest displacement, so Du and the ductilities are lower bounds\"}]",
                  true, "ultimateNotReached"},
        // A curve that stops on its way up: the stiffness line reaches the peak load far beyond its end.
        NotesCase{"cutShort", kCutShort, std::nullopt,
                  "[{\"code\":\"yieldOutsideCurve\",\"method\":\"geometric\",\"text\":\"Note: the geometric graphic "
                  "method's yield point (Dy = \u2212803.57) lies outside the curve: the curve ends before the "
                  "stiffness line reaches the peak load\"},"
                  "{\"code\":\"yieldOutsideCurve\",\"method\":\"energy\",\"text\":\"Note: the equivalent "
                  "elasto-plastic energy method's yield point (Dy = 4.55) lies outside the curve: the curve ends at "
                  "4.00\"},"
                  "{\"code\":\"ductilityBelowOne\",\"method\":\"geometric\",\"text\":\"Note: the geometric graphic "
                  "method's ductility is below 1: its yield displacement is not above 0\"},"
                  "{\"code\":\"ductilityBelowOne\",\"method\":\"energy\",\"text\":\"Note: the equivalent "
                  "elasto-plastic energy method's ductility is below 1: its yield displacement lies beyond the "
                  "ultimate displacement\"},"
                  "{\"code\":\"ultimateNotReached\",\"text\":\"Note: the load never falls to 85 % of the peak after "
                  "it; Du is the largest displacement, so Du and the ductilities are lower bounds\"},"
                  "{\"code\":\"meanOfFlagged\",\"method\":\"geometric\",\"text\":\"Note: the mean includes the "
                  "geometric graphic method, whose yield point lies outside the curve\"},"
                  "{\"code\":\"meanOfFlagged\",\"method\":\"energy\",\"text\":\"Note: the mean includes the "
                  "equivalent elasto-plastic energy method, whose yield point lies outside the curve\"}]",
                  true, "yieldOutsideCurve ductilityBelowOne ultimateNotReached meanOfFlagged"},
        // The peaks of a curve that never turns back are its start and its peak.
        NotesCase{"peaksOfAMonotonicRecord", testing_support::kWorkedExampleFile, EnvelopeKind::Peaks,
                  "[{\"code\":\"notCyclic\",\"text\":\"Note: the record does not run back and forth through zero; "
                  "its peaks envelope has 2 points (read it as it is with --envelope none)\"},"
                  "{\"code\":\"ultimateNotReached\",\"text\":\"Note: the load never falls to 85 % of the peak after "
                  "it; Du is the largest displacement, so Du and the ductilities are lower bounds\"}]",
                  true, "notCyclic ultimateNotReached"},
        NotesCase{"theRecordAsRead", testing_support::kWorkedExampleFile, EnvelopeKind::None, "[]", true, ""},
        NotesCase{"cyclicThroughTheStandardImport", "d,f\n0,0\n1,10\n-1,-10\n2,16\n-2,-16\n3,19\n4,20\n5,18\n6,15\n",
                  std::nullopt, "[{\"code\":\"cyclicReadAsCurve\",\"text\":\"Warning: ", false, "cyclicReadAsCurve"}),
    [](const testing::TestParamInfo<NotesCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quarvex
