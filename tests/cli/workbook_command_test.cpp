/*
 * Runs the analyze command on workbook fixtures and checks that their data comes through as the
 * same data in CSV does, or that the refusal gives its reason. The local analyze function wraps
 * runAnalyze and gathers the status and both streams into a RunOutput, which the tests compare.
 * Whether a workbook is read at all depends on options.record: with it set the sheet is imported
 * as a test record, without it the standard import only points to the record options.
 */
#include "cli/analyze_command.h"
#include "support/test_folder.h"
#include "workbench/workbench.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace quarvex {
namespace {

// QUARVEX_FIXTURES must be a string literal, since it is joined to the next literal at compile
// time.
std::string fixture(const std::string& file) {
    return std::string(QUARVEX_FIXTURES "/workbooks/") + file;
}

// A file that cannot be opened gives an empty string, so a caller that compares two files must
// rule out that both are missing.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct RunOutput {
    int status = 0;
    std::string out;
    std::string err;
};

RunOutput analyze(const AnalyzeOptions& options) {
    std::ostringstream out;
    std::ostringstream err;
    RunOutput run;
    // The callback fails the test if it is ever called, because none of these options asks for a
    // picture.
    run.status = runAnalyze(
        options, NumberFormat{"."}, [](const Workbench&, const std::string&) { FAIL() << "no picture asked"; }, out,
        err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// The table without its first line, which names the file.
std::string tableBody(const std::string& table) {
    // Without a line break the whole text is returned: npos + 1 wraps round to 0.
    return table.substr(table.find('\n') + 1);
}

// sheet is what the user would give, by name, by number or empty; sheetName is the name the output
// must then report. For second_sheet.xlsx both "Test 7" and "2" lead to "Test 7".
struct WorkbookRunCase {
    const char* file;
    const char* sheet;
    const char* sheetName;
};

// GoogleTest finds this function through the parameter's namespace and uses it to show the case in
// a failure message, so it must stay in the same namespace as the struct.
void PrintTo(const WorkbookRunCase& c, std::ostream* out) {
    *out << c.file << " sheet '" << c.sheet << "'";
}

class WorkbookAnalysis : public ::testing::TestWithParam<WorkbookRunCase> {};

// From the command line to the results, a workbook gives what the CSV of the same data gives: the same
// table, the same analysed curve, the same record in the JSON but for the sheet it names.
TEST_P(WorkbookAnalysis, GivesTheCsvsResults) {
    const WorkbookRunCase& c = GetParam();
    const std::string folder = testing_support::freshTestFolder();
    AnalyzeOptions options;
    options.record = RecordImport{};
    options.record->envelope = EnvelopeKind::Peaks;
    // The {stem} part becomes the input's file name without its extension: formulas.xlsx writes
    // formulas-envelope.csv.
    options.envelopeOutPath = folder + "{stem}-envelope.csv";

    options.files = {fixture("record.csv")};
    const RunOutput csv = analyze(options);
    options.files = {fixture(c.file)};
    // Set only after the CSV has run, since both runs share this options object and a sheet has no
    // meaning for the CSV.
    options.record->layout.sheet = c.sheet;
    const RunOutput book = analyze(options);

    EXPECT_EQ(book.status, 0) << book.err;
    EXPECT_EQ(book.status, csv.status);
    EXPECT_EQ(tableBody(book.out), tableBody(csv.out));
    const std::string stem = std::string(c.file).substr(0, std::string(c.file).rfind('.'));
    const std::string envelope = fileText(folder + stem + "-envelope.csv");
    // Two missing files would both read as empty and compare equal, so the envelope must first be
    // shown to exist.
    EXPECT_FALSE(envelope.empty());
    EXPECT_EQ(envelope, fileText(folder + "record-envelope.csv"));
    // The envelope ends at its peak: Du is not reached, in the workbook as in the text.
    const std::string ultimate = "Note: the load never falls to 85 % of the peak after it; Du is the largest "
                                 "displacement, so Du and the ductilities are lower bounds\n";
    EXPECT_EQ(book.err, "Information: Read 19 points after 2 header rows of the sheet \"" + std::string(c.sheetName) +
                            "\". The peaks envelope has 3 points.\n" + ultimate);
    EXPECT_EQ(csv.err,
              "Information: Read 19 points after 2 header lines. The peaks envelope has 3 points.\n" + ultimate);

    options.json = true;
    const RunOutput json = analyze(options);
    // The JSON gives the name of the sheet that was read, not the option: an empty option is
    // reported as "Record", for instance. Separator and decimal stay "auto", as a workbook has
    // neither to detect.
    const std::string record = "\"columns\":[3,2],\"envelope\":\"peaks\",\"direction\":\"positive\","
                               "\"reversalTolerance\":0.5,\"phaseGrowth\":5,\"separator\":\"auto\","
                               "\"decimal\":\"auto\",\"sheet\":\"" +
                               std::string(c.sheetName) + "\"},\"units\":{\"displacement\":\"mm\",\"load\":\"kN\"}";
    EXPECT_NE(json.out.find(record), std::string::npos) << json.out;
    options.files = {fixture("record.csv")};
    // The sheet must be cleared before the CSV runs again. The closing brace in the next line's
    // text then shows that no sheet follows the decimal sign in the CSV's record.
    options.record->layout.sheet.clear();
    EXPECT_NE(analyze(options).out.find("\"separator\":\"comma\",\"decimal\":\"point\"}"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, WorkbookAnalysis,
                         ::testing::Values(WorkbookRunCase{"record.xlsx", "", "Record"},
                                           WorkbookRunCase{"record.ods", "", "Record"},
                                           WorkbookRunCase{"formulas.xlsx", "", "Record"},
                                           WorkbookRunCase{"writer_openpyxl.xlsx", "", "Record"},
                                           WorkbookRunCase{"writer_xlsxwriter.xlsx", "", "Record"},
                                           WorkbookRunCase{"writer_pandas.xlsx", "", "Record"},
                                           WorkbookRunCase{"writer_libreoffice.xlsx", "", "record"},
                                           WorkbookRunCase{"writer_libreoffice.ods", "", "record"},
                                           WorkbookRunCase{"writer_gnumeric.xlsx", "", "record.csv"},
                                           WorkbookRunCase{"writer_gnumeric.ods", "", "record.csv"},
                                           WorkbookRunCase{"second_sheet.xlsx", "Test 7", "Test 7"},
                                           WorkbookRunCase{"second_sheet.xlsx", "2", "Test 7"}));

// A workbook that cannot be read ends that file as an unreadable input does, with the reason.
TEST(WorkbookAnalysisRefusal, EndsTheFileWithItsReason) {
    // FILE stands for the fixture's full path, which is filled in at run time. In the last row the
    // sheet is chosen by number: sheet 1 of that workbook exists but is empty, which is a
    // different refusal from a sheet that is not found.
    const struct {
        const char* file;
        const char* sheet;
        const char* message;
    } cases[] = {
        {"damaged.xlsx", "", "Error: Cannot read the workbook \"FILE\": it is damaged"},
        {"encrypted.xlsx", "", "Error: Cannot read the workbook \"FILE\": it is protected by a password."},
        {"second_sheet.xlsx", "Nope", "Error: The workbook \"FILE\" has no sheet \"Nope\""},
        {"second_sheet.xlsx", "1", "Error: The sheet \"1\" of the workbook \"FILE\" is empty\n"},
    };
    for (const auto& c : cases) {
        AnalyzeOptions options;
        options.record = RecordImport{};
        options.record->layout.sheet = c.sheet;
        options.files = {fixture(c.file)};
        const RunOutput run = analyze(options);
        EXPECT_EQ(run.status, 1) << c.file;
        std::string expected = c.message;
        expected.replace(expected.find("FILE"), 4, fixture(c.file));
        // Only the beginning is compared, because more text follows the reason. If err is shorter
        // than expected, substr returns what there is and the comparison fails cleanly.
        EXPECT_EQ(run.err.substr(0, expected.size()), expected) << run.err;
        EXPECT_NE(run.err.find("Information: Import Data first!\n"), std::string::npos) << run.err;
    }
}

// The standard import does not read a workbook as text; it tells how to read one instead.
TEST(WorkbookStandardImport, PointsToTheRecordOptions) {
    // The encrypted workbook gets the same hint as the readable ones, with no word about its
    // password, which comes up only when it is read as a record.
    for (const char* file : {"record.xlsx", "record.ods", "encrypted.xlsx"}) {
        AnalyzeOptions options;
        options.files = {fixture(file)};
        const RunOutput run = analyze(options);
        EXPECT_EQ(run.status, 1) << file;
        EXPECT_EQ(run.err, "Information: This File is a workbook, which File › Import Test Record… reads.\n"
                           "Information: Import Data first!\n"
                           "Note: a workbook is read as a test record: give a record option, such as --sheet "
                           "NAME|N or --columns auto\n")
            << file;
    }
}

} // namespace
} // namespace quarvex
