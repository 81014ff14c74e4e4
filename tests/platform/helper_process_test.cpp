#include "platform/errors.h"
#include "platform/helper_process.h"
#include "platform/program_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <stop_token>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace quarvex {
namespace {

// The test helper, built beside this test program.
std::string testHelper() {
    return modulePath("quarvex_test_helper");
}

HelperOutcome run(const std::vector<std::string>& arguments, std::string_view input = {},
                  const HelperLimits& limits = {}, std::stop_token stop = {}) {
    return runHelper(testHelper(), arguments, input, limits, std::move(stop));
}

TEST(HelperProcess, BringsBackTheResultTheExceptionOrHowTheHelperEnded) {
    const std::string big(300000, 'x'); // more than a pipe holds at once
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string input;
        HelperEnd end;
        std::optional<std::string> output;
        std::string failure;
    } cases[] = {
        {"its input back", {"echo"}, "sheets", HelperEnd::Returned, "sheets", ""},
        {"an empty result", {"echo"}, "", HelperEnd::Returned, "", ""},
        {"a result larger than the pipe", {"echo"}, big, HelperEnd::Returned, big, ""},
        {"the arguments passed on", {"arguments", "--cells=5", "a b"}, "", HelperEnd::Returned, "--cells=5;a b;", ""},
        {"a library printing on its standard output", {"print then answer"}, "", HelperEnd::Returned, "answer", ""},
        // The text comes from another process: shown as a terminal may show it without acting on it.
        {"an exception", {"throw"}, "", HelperEnd::Threw, std::nullopt, "zip error:\\ncut short"},
        {"a failed assertion", {"abort"}, "", HelperEnd::Crashed, std::nullopt, "Aborted"},
        {"an exit", {"exit 3"}, "", HelperEnd::Crashed, std::nullopt, "exit status 3"},
    };
    for (const auto& c : cases) {
        const HelperOutcome outcome = run(c.arguments, c.input);
        EXPECT_EQ(outcome.end, c.end) << c.name << ": " << outcome.failure;
        EXPECT_EQ(outcome.output, c.output) << c.name;
        EXPECT_EQ(outcome.failure, c.failure) << c.name;
    }
}

// A helper the input led astray may exit as if it had answered: what it sent is checked, not believed.
TEST(HelperProcess, RefusesAnAnswerThatIsNotWhole) {
    HelperLimits limits;
    limits.answerBytes = 4096;
    const struct {
        const char* mode;
        std::string failure;
    } cases[] = {
        {"nothing", "came back cut short"},
        {"head cut short", "came back cut short"},
        {"result cut short", "came back cut short"},
        {"bytes to spare", "came back with bytes to spare"},
        {"unknown tag", "came back garbled"},
        {"out of memory with text", "came back garbled"},
        {"longer than allowed", "came back longer than the 4096 bytes it may send"},
    };
    for (const auto& c : cases) {
        const HelperOutcome outcome = run({c.mode}, {}, limits);
        EXPECT_EQ(outcome.end, HelperEnd::Damaged) << c.mode;
        EXPECT_FALSE(outcome.output) << c.mode;
        EXPECT_EQ(outcome.failure, c.failure) << c.mode;
    }
}

bool shadowMemory() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    return true;
#endif
#endif
    return false;
}

// Each limit ends the helper its own way, so that the caller can name the limit.
TEST(HelperProcess, EachLimitStopsTheHelperAndSaysWhich) {
    std::stop_source stopped;
    stopped.request_stop();
    const struct {
        const char* mode;
        HelperLimits limits;
        std::stop_token stop;
        HelperEnd end;
    } cases[] = {
        {"allocate", {std::uint64_t{32} << 20, {}, {}, 0}, {}, HelperEnd::OutOfMemory},
        {"spin", {0, std::chrono::seconds(1), {}, 0}, {}, HelperEnd::OutOfTime},
        {"sleep", {0, {}, std::chrono::milliseconds(100), 0}, {}, HelperEnd::TimedOut},
        {"sleep", {}, stopped.get_token(), HelperEnd::Stopped},
    };
    for (const auto& c : cases) {
        if (c.end == HelperEnd::OutOfMemory && shadowMemory())
            continue; // a sanitizer's shadow memory leaves the address space unbounded
        const HelperOutcome outcome = run({c.mode}, {}, c.limits, c.stop);
        EXPECT_EQ(outcome.end, c.end) << c.mode << ": " << outcome.failure;
        EXPECT_FALSE(outcome.output) << c.mode;
    }
}

TEST(HelperProcess, AProgramThatIsNotThereCannotBeStarted) {
    try {
        runHelper("/nonexistent/quarvex-helper", {}, {});
        FAIL() << "a missing helper was started";
    } catch (const Exception& error) {
        EXPECT_EQ(error.message(),
                  "Cannot start the helper program \"/nonexistent/quarvex-helper\": it did not run (No such file or "
                  "directory)");
    }
}

// The state of a process as /proc tells it; 'X' when it is gone.
char processState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return 'X';
    const std::size_t close = line.rfind(')');
    return close == std::string::npos || close + 2 >= line.size() ? 'X' : line[close + 2];
}

// Waits for the process to be gone or a zombie; false when it still runs after five seconds.
bool endsSoon(pid_t pid) {
    char state = processState(pid);
    for (int tries = 0; tries < 500 && state != 'X' && state != 'Z'; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        state = processState(pid);
    }
    return state == 'X' || state == 'Z';
}

// A program killed while its helper works takes the helper with it, rather than leaving it to grow.
TEST(HelperProcess, TheHelperDiesWithTheProgram) {
    const std::string pidFile = testing::TempDir() + "quarvex-helper-pid-" + std::to_string(::getpid());
    std::filesystem::remove(pidFile);
    // The program stands in for quarvex: a process of its own that starts the helper and is then killed.
    const pid_t program = ::fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        runHelper(testHelper(), {"write pid then sleep", pidFile}, {});
        std::_Exit(0);
    }
    pid_t helper = 0;
    for (int tries = 0; tries < 500 && helper == 0; ++tries) {
        std::ifstream(pidFile) >> helper;
        if (helper == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(program, SIGKILL);
    ::waitpid(program, nullptr, 0);
    ASSERT_NE(helper, 0) << "the helper never started";
    // The helper is killed as its parent dies; reparented, it may linger a moment as a zombie.
    const bool ended = endsSoon(helper);
    EXPECT_TRUE(ended) << "the helper is still in state " << processState(helper);
    if (!ended)
        ::kill(helper, SIGKILL);
    std::filesystem::remove(pidFile);
}

// A helper whose parent died before it could ask to die with it is already orphaned: it leaves without
// doing its work.
TEST(HelperProcess, AHelperWhoseParentIsGoneLeavesAtOnce) {
    const std::string program = testHelper();
    std::vector<std::string> texts{program, "--parent=1", "--memory=0", "--processor-seconds=0", "sleep"};
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    pid_t helper = 0;
    ASSERT_EQ(::posix_spawn(&helper, program.c_str(), nullptr, nullptr, argv.data(), environ), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(helper, &status, 0), helper);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
}

} // namespace
} // namespace quarvex
