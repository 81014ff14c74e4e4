/*
 * Runs the analyze command on a small worked example while one of its text outputs is aimed at a
 * path that cannot be written. The fixture writes the input into a fresh folder, each test spoils
 * the output path in one way, and expectFailure runs the command and searches the captured
 * streams. Each test is instantiated once per kind of output. Two tests depend on who runs them:
 * one is skipped for root and the other for everyone else.
 */
#include "cli/analyze_command.h"
#include "platform/file_writing.h"
#include "support/test_folder.h"
#include "support/worked_example.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

// Output files that cannot be written: the command says which and why, keeps going, ends with exit status
// 1, and leaves any earlier file of that name whole.
namespace quarvex {
namespace {

// The three text outputs of `quarvex analyze`, each with the prefix its failure is printed with.
enum class Output { Report, Envelope, Summary };

// The name becomes the ending of the test's name, so it may hold only letters, digits and
// underscores and must be unique.
struct OutputCase {
    const char* name;
    Output output;
    const char* prefix;
};

// A failed report is printed as a warning and the other two as errors, yet the exit status is 1
// for all three.
const OutputCase kOutputs[] = {
    {"Report", Output::Report, "Warning: "},
    {"Envelope", Output::Envelope, "Error: "},
    {"Summary", Output::Summary, "Error: "},
};

class BadOutputTest : public testing::TestWithParam<OutputCase> {
protected:
    void SetUp() override {
        folder = testing_support::freshTestFolder();
        curve = folder + "curve.csv";
        // The stream is a temporary that closes at the end of the statement, so the curve is fully
        // on disk before the command reads it.
        std::ofstream(curve, std::ios::binary) << testing_support::kWorkedExampleFile;
    }
    void TearDown() override {
        // Deleting entries takes write permission on the folder that holds them, so the owner's
        // rights are added back before remove_all.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        std::filesystem::remove_all(folder);
    }

    // Runs the command with the case's output going to `path`.
    int runWithOutput(const std::string& path) {
        AnalyzeOptions options;
        options.files = {curve};
        switch (GetParam().output) {
        case Output::Report:
            options.reportPath = path;
            break;
        case Output::Envelope:
            options.envelopeOutPath = path;
            break;
        case Output::Summary:
            options.summaryPath = path;
            break;
        }
        // The streams are members, so a second run in one test would otherwise still find the text
        // of the first.
        out.str("");
        err.str("");
        return runAnalyze(
            options, NumberFormat{"."}, [](const Workbench&, const std::string&) {}, out, err);
    }

    void expectFailure(const std::string& path, const std::string& reason) {
        EXPECT_EQ(runWithOutput(path), 1);
        // Prefix and reason are searched for as one string, so the reason must follow its prefix
        // directly.
        EXPECT_NE(err.str().find(GetParam().prefix + reason), std::string::npos) << err.str();
        // The results themselves are still printed.
        EXPECT_NE(out.str().find("Max. Load                  20\n"), std::string::npos) << out.str();
    }

    std::string folder;
    std::string curve;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_P(BadOutputTest, AFolderThatDoesNotExist) {
    const std::string path = folder + "missing/out.csv";
    // The end of the message is the system's own text for the error, here ENOENT.
    expectFailure(path, "Cannot create file \"" + path + "\". No such file or directory");
}

TEST_P(BadOutputTest, ARegularFileGivenAsTheFolder) {
    const std::string path = curve + "/out.csv";
    expectFailure(path, "Cannot create file \"" + path + "\". Not a directory");
}

TEST_P(BadOutputTest, AFolderGivenAsTheFile) {
    const std::string path = folder + "taken";
    std::filesystem::create_directory(path);
    expectFailure(path, "Cannot create file \"" + path + "\". Is a directory");
    // The failed attempt must not remove or replace the folder that holds the name.
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_P(BadOutputTest, AReadOnlyFolder) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into a folder whatever its permissions";
    const std::string locked = folder + "locked/";
    std::filesystem::create_directory(locked);
    // Read and execute without write let the folder be listed and entered, but no file can be
    // created in it.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    expectFailure(locked + "out.csv", "Cannot create file \"" + locked + "out.csv\". Permission denied");
}

TEST_P(BadOutputTest, ALinkOfAnotherUserInASharedFolderIsNotFollowed) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a link to another user takes root";
    // As another user could plant /tmp/out.csv leading to one of this user's files.
    const std::string shared = folder + "shared/";
    std::filesystem::create_directory(shared);
    // Mode 01777 is that of /tmp: everyone may write, and the sticky bit is set. chmod sets it
    // exactly, whereas the mode of a new folder is cut down by the umask.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const std::string victim = folder + "important.csv";
    writeWholeFile(victim, "the user's own file");
    const std::string link = shared + "out.csv";
    std::filesystem::create_symlink(victim, link);
    // lchown changes the owner of the link itself. chown would follow it and give away the file
    // behind it.
    ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
    expectFailure(link, "Cannot write file \"" + link + "\". The link \"" + link +
                            "\" belongs to another user and lies in a folder that everyone may write to: it is not "
                            "followed");
    std::ifstream in(victim, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the user's own file");
}

TEST_P(BadOutputTest, ADiskThatFillsUpKeepsTheEarlierFile) {
    const std::string path = folder + "out.csv";
    writeWholeFile(path, "earlier content");
    {
        // Stands in for write() and must keep its contract: a count, or -1 with errno set. A short
        // count is no error, so the writer has to go on with the rest: 40 bytes leave 24, then 8,
        // and the call for those 8 fails.
        const ScopedFileOutput full([](int, const void*, std::size_t size) -> ssize_t {
            // The first bytes fit, then the disk is full.
            if (size > 16)
                return 16;
            errno = ENOSPC;
            return -1;
        });
        expectFailure(path, "Cannot write file \"" + path + "\". No space left on device");
    }
    std::ifstream in(path, std::ios::binary);
    // The old text survives only if the new one is never written straight into the existing file.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier content");
    // No partly written file may stay beside the target. The pattern needs a dot on both sides of
    // the name, so out.csv itself does not match.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".out.csv."), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Outputs, BadOutputTest, testing::ValuesIn(kOutputs),
                         [](const testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quarvex
