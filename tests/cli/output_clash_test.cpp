/*
 * Runs the analyze command in-process over a table of input and output paths laid out in a scratch
 * folder, then judges it by exit status, message and the number of entries left in that folder.
 * The table holds relative names; the folder is put in front of them twice, once to build the
 * options and once to build the quoted paths looked for in the message. Links and odd file names
 * made in the fixture give one file several spellings. A separate test calls findOutputClash in a
 * forked child, because it needs a mount that must not outlive it.
 */
#include "cli/analyze_command.h"
#include "cli/output_clash.h"
#include "support/test_folder.h"
#include "support/worked_example.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sched.h>
#include <sstream>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

// Outputs that would overwrite an input, or land on one path for two inputs, are refused before any file
// is read or written: exit status 2, with both named.
namespace quarvex {
namespace {

// Paths are kept relative because the table is built outside any test, before SetUp has chosen a
// folder.
struct ClashCase {
    const char* name;
    std::vector<std::string> files;                           // in the test's folder
    std::vector<std::pair<std::string, std::string>> outputs; // option and path in the folder
    std::vector<std::string> named;                           // what the message names; none: no clash
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter,
// which would otherwise appear as a dump of raw bytes.
void PrintTo(const ClashCase& c, std::ostream* out) {
    *out << c.name;
}

class OutputClashTest : public testing::TestWithParam<ClashCase> {
protected:
    void SetUp() override {
        folder = testing_support::freshTestFolder();
        std::filesystem::create_directories(folder + "one");
        std::filesystem::create_directories(folder + "two");
        // Cut at the last dot, "..." has the stem ".." and "..csv" the stem ".", so a {stem}
        // filled from them means a folder rather than a name.
        for (const char* name : {"a.csv", "b.csv", "one/a.csv", "two/a.csv", "...", "..csv"})
            std::ofstream(folder + name, std::ios::binary) << testing_support::kWorkedExampleFile;
        // Must follow the loop above, since a hard link needs an existing file. Both names are
        // equal owners of one file, so resolving symbolic links does not bring them together; only
        // the file's identity does.
        std::filesystem::create_hard_link(folder + "a.csv", folder + "hard-link-to-a.csv");
        std::filesystem::create_symlink(folder + "one", folder + "link-to-one");
        // Leads to where a.csv's report goes, which does not exist yet.
        std::filesystem::create_symlink("a.txt", folder + "dangling-link-to-a.txt");
    }
    // remove_all deletes a symbolic link itself and does not follow it, so the links need no
    // separate handling.
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string folder;
};

TEST_P(OutputClashTest, IsRefusedBeforeAnyWork) {
    AnalyzeOptions options;
    for (const std::string& file : GetParam().files)
        options.files.push_back(folder + file);
    for (const auto& [option, path] : GetParam().outputs) {
        // A reference, so that the assignment below lands in the options. Whatever matches none of
        // the five names goes to the summary path; another option used in the table needs its own
        // arm here.
        std::optional<std::string>& target = option == "--report"         ? options.reportPath
                                             : option == "--xlsx"         ? options.workbookPath
                                             : option == "--picture"      ? options.picturePath
                                             : option == "--envelope-out" ? options.envelopeOutPath
                                             : option == "--pdf"          ? options.pdfPath
                                                                          : options.summaryPath;
        target = folder + path;
    }
    // SetUp adds eleven entries: two folders, six files and three links. The iterator does not
    // descend through linked folders, so link-to-one counts as one.
    const auto before = std::distance(std::filesystem::recursive_directory_iterator(folder), {});
    std::ostringstream out;
    std::ostringstream err;
    const int status = runAnalyze(
        options, NumberFormat{"."}, [](const Workbench&, const std::string&) {}, out, err);
    // A case without a clash does write its outputs, so the checks below, which expect an
    // unchanged folder, must not be reached.
    if (GetParam().named.empty()) {
        EXPECT_EQ(status, 0) << err.str();
        return;
    }
    EXPECT_EQ(status, 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str().rfind("quarvex analyze: ", 0), 0u) << err.str();
    // The first newline is also the last character, so the message is exactly one line. With an
    // empty message both sides would be npos and agree; the prefix check above rules that out.
    EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << err.str();
    // The quotes make the whole path match: 'a.csv' in the folder is not found inside the longer
    // hard-link name. Paths are expected as spelled in the options, so "./a.txt" keeps its dot.
    for (const std::string& name : GetParam().named)
        EXPECT_NE(err.str().find("'" + folder + name + "'"), std::string::npos) << name << "\n" << err.str();
    EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(folder), {}), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutputClashTest,
    testing::Values(
        ClashCase{"ReportOverTheInput", {"a.csv"}, {{"--report", "a.csv"}}, {"a.csv"}},
        ClashCase{"ThroughItsStem", {"b.csv", "a.csv"}, {{"--envelope-out", "{stem}.csv"}}, {"b.csv"}},
        ClashCase{"ThroughAHardLink", {"a.csv"}, {{"--xlsx", "hard-link-to-a.csv"}}, {"a.csv", "hard-link-to-a.csv"}},
        ClashCase{"ThroughALinkedFolder",
                  {"one/a.csv"},
                  {{"--report", "link-to-one/{stem}.csv"}},
                  {"one/a.csv", "link-to-one/a.csv"}},
        ClashCase{"SummaryOverAnInput", {"a.csv", "b.csv"}, {{"--summary", "b.csv"}}, {"b.csv"}},
        ClashCase{"OneReportForTwoInputs", {"a.csv", "b.csv"}, {{"--report", "out.csv"}}, {"a.csv", "b.csv"}},
        ClashCase{"OneStemInTwoFolders",
                  {"one/a.csv", "two/a.csv"},
                  {{"--picture", "{stem}.png"}},
                  {"one/a.csv", "two/a.csv", "a.png"}},
        ClashCase{"TwoKindsOnOnePath",
                  {"a.csv"},
                  {{"--report", "out/{stem}.csv"}, {"--envelope-out", "out/x/../a.csv"}},
                  {"out/a.csv", "out/x/../a.csv"}},
        ClashCase{"PdfReportOverTheInput", {"a.csv"}, {{"--pdf", "a.csv"}}, {"a.csv"}},
        ClashCase{"PdfReportAndPictureOnOnePath",
                  {"a.csv"},
                  {{"--picture", "{stem}.pdf"}, {"--pdf", "./{stem}.pdf"}},
                  {"a.pdf", "./a.pdf"}},
        ClashCase{"SummaryOverAReport",
                  {"a.csv"},
                  {{"--report", "{stem}.txt"}, {"--summary", "./a.txt"}},
                  {"a.txt", "./a.txt"}},
        ClashCase{"ADanglingLinkToAnotherOutput",
                  {"a.csv"},
                  {{"--report", "{stem}.txt"}, {"--summary", "dangling-link-to-a.txt"}},
                  {"a.txt", "dangling-link-to-a.txt"}},
        ClashCase{"ANewFileThroughALinkedFolder",
                  {"one/a.csv"},
                  {{"--report", "one/{stem}.txt"}, {"--summary", "link-to-one/a.txt"}},
                  {"one/a.txt", "link-to-one/a.txt"}},
        ClashCase{"AStemOfTwoDots", {"..."}, {{"--report", "out/{stem}/r.csv"}}, {"..."}},
        ClashCase{"AStemOfOneDot", {"..csv"}, {{"--envelope-out", "{stem}_curve.csv"}}, {"..csv"}},
        ClashCase{"NoneForAStemOfDotsUnused", {"..."}, {{"--report", "r.csv"}}, {}},
        ClashCase{"NoneWhenEachHasItsOwn",
                  {"a.csv", "b.csv"},
                  {{"--report", "{stem}_report.csv"}, {"--envelope-out", "{stem}_curve.csv"}, {"--summary", "all.csv"}},
                  {}},
        // The same file twice writes the same results twice.
        ClashCase{"NoneForOneFileGivenTwice", {"a.csv", "a.csv"}, {{"--report", "{stem}_report.csv"}}, {}}),
    [](const testing::TestParamInfo<ClashCase>& info) { return std::string(info.param.name); });

// Neither output exists yet and no symbolic link joins the paths, so neither the files nor the
// resolved names show the clash; what the two share is the folder behind them.
TEST(OutputClash, TwoMountsOfOneFolderLeadToOneNewFile) {
    const std::string folder = testing_support::freshTestFolder();
    std::filesystem::create_directories(folder + "one");
    std::filesystem::create_directories(folder + "view");
    std::ofstream(folder + "a.csv", std::ios::binary) << testing_support::kWorkedExampleFile;
    AnalyzeOptions options;
    options.files = {folder + "a.csv"};
    options.reportPath = folder + "one/r.txt";
    options.envelopeOutPath = folder + "view/r.txt";
    // The second mount lives in a mount namespace of the child's own, and goes with it.
    const pid_t child = ::fork();
    if (child == 0) {
        // The order matters: the child gets its own mount namespace, then makes every mount in it
        // private so that nothing propagates back, and only then binds one onto view. The first
        // failure stops the chain.
        const bool mounted =
            ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
            ::mount((folder + "one").c_str(), (folder + "view").c_str(), nullptr, MS_BIND, nullptr) == 0;
        if (!mounted)
            ::_exit(77);
        // An expectation failing in the child would not reach the parent's results, so the verdict
        // travels as the exit status: 0 for both paths named, 1 otherwise, 77 for no mount. _exit
        // also skips the parent's inherited exit handlers and buffers.
        const std::optional<std::string> clash = findOutputClash(options);
        const bool named = clash && clash->find("'" + folder + "one/r.txt'") != std::string::npos &&
                           clash->find("'" + folder + "view/r.txt'") != std::string::npos;
        ::_exit(named ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Done after the wait, as the child works in this folder, and before the checks below, as a
    // failed ASSERT or a skip returns at once.
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "a second mount of a folder takes the right to mount";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
} // namespace quarvex
