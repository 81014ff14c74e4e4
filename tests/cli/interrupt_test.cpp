#include "support/signal_names.h"
#include "support/worked_example.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The program itself, stopped by a signal while it writes a workbook.
namespace quarvex {
namespace {

namespace fs = std::filesystem;

using testing_support::endingName;

class InterruptTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        folder = testing::TempDir() + "quarvex-interrupt-" + std::to_string(GetParam()) + "/";
        fs::remove_all(folder);
        fs::create_directories(folder + "tmp");
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string folder;
};

TEST_P(InterruptTest, LeavesNoTemporaryFileAndEndsByTheSignal) {
    const std::string curve = folder + "curve.csv";
    std::ofstream(curve, std::ios::binary) << testing_support::kWorkedExampleFile;
    // A pipe that nobody reads: the finished workbook waits in the temporary folder for a reader.
    const std::string fifo = folder + "book.xlsx";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string temporary = folder + "tmp";
    const pid_t child = ::fork();
    if (child == 0) {
        // SIGQUIT would leave a core dump behind.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::setenv("TMPDIR", temporary.c_str(), 1);
        ::execl(QUARVEX_PROGRAM, QUARVEX_PROGRAM, "analyze", "--xlsx", fifo.c_str(), curve.c_str(), nullptr);
        ::_exit(127);
    }
    // The library's own temporary files come and go there too, each removed as soon as it is made.
    const auto ours = [&] {
        for (const auto& entry : fs::directory_iterator(temporary)) {
            if (entry.path().filename().string().rfind(".book.xlsx.", 0) == 0)
                return true;
        }
        return false;
    };
    bool waiting = false;
    for (int tries = 0; tries < 3000 && !waiting; ++tries) {
        waiting = ours();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(child, waiting ? GetParam() : SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(waiting) << "the program never began the workbook";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam()) << status;
    EXPECT_FALSE(ours());
    EXPECT_TRUE(fs::is_fifo(fifo));
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptTest, testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT),
                         [](const testing::TestParamInfo<int>& info) { return endingName(info.param); });

} // namespace
} // namespace quarvex
