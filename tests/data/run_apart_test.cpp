/*
 * Runs pieces of work through runApart and checks how each one's end is reported: a returned text,
 * an exception, a crash, a limit reached or a stop. The first two tests are tables of work and
 * expected outcome. A third builds a chain of three processes, kills the middle one and watches
 * through /proc whether the last one dies as well. The final test is about packing sheets into one
 * string and getting them back.
 */
#include "data/run_apart.h"
#include "data/sheet_rows.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <stdexcept>
#include <stop_token>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace quarvex {
namespace {

// std::abort and std::_Exit would end the test program itself if the work ran in the calling
// process, so these cases also prove that it runs in another one.
TEST(RunApart, BringsBackTheResultTheExceptionOrHowTheChildEnded) {
    // A child that writes this much blocks until somebody reads, so a caller that waited for its
    // exit before reading would never return.
    const std::string big(300000, 'x'); // more than a pipe holds at once
    const struct {
        const char* name;
        std::function<std::string()> work;
        // No value means that the work gave no result; an empty string is a result of its own, as
        // the second case shows.
        std::optional<std::string> output;
        std::string failure;
        bool threw = false;
    } cases[] = {
        {"a result", [] { return std::string("sheets"); }, "sheets", ""},
        {"an empty result", [] { return std::string(); }, "", ""},
        {"a result larger than the pipe", [&] { return big; }, big, ""},
        {"an exception", []() -> std::string { throw std::runtime_error("zip error: cut short"); }, std::nullopt,
         "zip error: cut short", true},
        {"a failed assertion", []() -> std::string { std::abort(); }, std::nullopt,
         "the reader stopped on it (Aborted)"},
        {"an exit", []() -> std::string { std::_Exit(3); }, std::nullopt, "the reader stopped on it (exit status 3)"},
    };
    for (const auto& c : cases) {
        const ApartOutcome outcome = runApart(c.work);
        // The expected end is derived from the row: an output means Returned, otherwise `threw`
        // decides between Threw and Crashed.
        EXPECT_EQ(outcome.end, c.output ? ApartEnd::Returned : c.threw ? ApartEnd::Threw : ApartEnd::Crashed) << c.name;
        EXPECT_EQ(outcome.output, c.output) << c.name;
        EXPECT_EQ(outcome.failure, c.failure) << c.name;
    }
}

// Settled by the preprocessor. The __has_feature test is nested inside the check that it is
// defined, since a compiler without it could not parse the expression.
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

// Uses no processor time, so only a wall-clock limit, a stop or a signal can end it. As it is
// [[noreturn]], work that has to return a string can end with this call.
[[noreturn]] void sleepForever() {
    // pause() returns once a signal handler has run, hence the loop.
    for (;;)
        ::pause();
}

// Each limit ends the child its own way, so that the caller can name the limit.
TEST(RunApart, EachLimitStopsTheChildAndSaysWhich) {
    // Requested before runApart is called, so this case needs neither a second thread nor any
    // timing.
    std::stop_source stopped;
    stopped.request_stop();
    const struct {
        const char* name;
        std::function<std::string()> work;
        ApartLimits limits;
        std::stop_token stop;
        ApartEnd end;
    } cases[] = {
        {"memory beyond the limit",
         []() -> std::string {
             // Keeps hold of every block, so that memory only grows: at 1 MiB a turn, the 32 MiB
             // limit is reached after some 32 turns at the latest.
             std::vector<std::unique_ptr<char[]>> blocks;
             for (;;) // each block written, so that no page stays merely promised
                 blocks.emplace_back(new char[1 << 20]).get()[0] = 1;
         },
         {std::uint64_t{32} << 20, {}, {}},
         {},
         ApartEnd::OutOfMemory},
        {"processor time used up",
         []() -> std::string {
             // Being volatile, the counter must really be read and written each turn, so the
             // compiler can't drop the endless loop.
             volatile std::uint64_t spin = 0;
             for (;;) {
                 const std::uint64_t next = spin + 1;
                 spin = next;
             }
         },
         {0, std::chrono::seconds(1), {}},
         {},
         ApartEnd::OutOfTime},
        {"past the wall-clock limit",
         []() -> std::string { sleepForever(); },
         {0, {}, std::chrono::milliseconds(100)},
         {},
         ApartEnd::TimedOut},
        {"asked to stop", []() -> std::string { sleepForever(); }, {}, stopped.get_token(), ApartEnd::Stopped},
    };
    for (const auto& c : cases) {
        if (c.end == ApartEnd::OutOfMemory && shadowMemory())
            continue; // a sanitizer's shadow memory leaves the address space unbounded
        const ApartOutcome outcome = runApart(c.work, c.limits, c.stop);
        // The failure text is printed along, as it shows what ended the child when the wrong limit
        // is named.
        EXPECT_EQ(outcome.end, c.end) << c.name << ": " << outcome.failure;
        EXPECT_FALSE(outcome.output) << c.name;
    }
}

// The state of a process as /proc tells it; 'X' when it is gone.
char processState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    // The process may vanish before its entry is opened or read; both count as gone.
    if (!std::getline(stat, line))
        return 'X';
    // The command name stands in parentheses and may itself hold blanks or a ')', so the last one
    // is searched for. In "123 (a b) S" it is at index 8 and the state at 10.
    const std::size_t close = line.rfind(')');
    return close == std::string::npos || close + 2 >= line.size() ? 'X' : line[close + 2];
}

// A program killed while its reader works takes the reader with it, rather than leaving it to grow.
TEST(RunApart, TheChildDiesWithTheProgram) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // Three processes take part from here: this test, the forked `program`, and the reader that
    // runApart starts beneath it.
    const pid_t program = ::fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        ::close(ends[0]);
        runApart([&]() -> std::string {
            // Taken inside the work, so it is the reader's own process id, and its arrival in the
            // pipe proves that the reader is running before the program is killed.
            const pid_t reader = ::getpid();
            if (::write(ends[1], &reader, sizeof reader) != sizeof reader)
                std::_Exit(1);
            sleepForever();
        });
        // Keeps the forked copy from going on into the rest of the test run if runApart returns.
        std::_Exit(0);
    }
    ::close(ends[1]);
    pid_t reader = 0;
    // This process has closed its own write end, so if the other two end without writing, read
    // returns 0 and the assertion fails instead of blocking forever.
    ASSERT_EQ(::read(ends[0], &reader, sizeof reader), static_cast<ssize_t>(sizeof reader));
    ::close(ends[0]);
    ::kill(program, SIGKILL);
    ::waitpid(program, nullptr, 0);
    // The reader is killed as its parent dies; reparented, it may linger a moment as a zombie.
    char state = processState(reader);
    // Gives the reader up to 500 × 10 ms, about five seconds, to go, but leaves as soon as it is
    // gone or a zombie.
    for (int tries = 0; tries < 500 && state != 'X' && state != 'Z'; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        state = processState(reader);
    }
    EXPECT_TRUE(state == 'X' || state == 'Z') << "the reader is still in state " << state;
    // After a failure the reader would sleep on, so it is killed here. A process already gone is
    // left alone, as its number may belong to another by then.
    if (state != 'X' && state != 'Z')
        ::kill(reader, SIGKILL);
}

TEST(PackedSheets, ComeBackAsTheyWent) {
    // The three sheets cover an empty row, an empty cell between filled ones, and a sheet with
    // neither name nor rows.
    std::vector<SheetRows> sheets(3);
    sheets[0].name = "Notes";
    sheets[0].rows = {{{std::nullopt, "Specimen 7"}}, {}};
    sheets[1].name = "Test 7";
    sheets[1].rows = {{{std::nullopt, "disp"}, {std::nullopt, ""}, {std::nullopt, "load"}},
                      {{0.1, ""}, {}, {-2.5e-7, ""}},
                      {{std::numeric_limits<double>::denorm_min(), ""}, {-0.0, ""}, {1.7976931348623157e308, ""}}};
    sheets[2].name = "";
    const std::vector<SheetRows> back = unpackSheets(packSheets(sheets));
    ASSERT_EQ(back.size(), sheets.size());
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        EXPECT_EQ(back[s].name, sheets[s].name);
        ASSERT_EQ(back[s].rows.size(), sheets[s].rows.size());
        for (std::size_t r = 0; r < sheets[s].rows.size(); ++r) {
            ASSERT_EQ(back[s].rows[r].size(), sheets[s].rows[r].size());
            for (std::size_t c = 0; c < sheets[s].rows[r].size(); ++c) {
                const SheetCell& was = sheets[s].rows[r][c];
                const SheetCell& is = back[s].rows[r][c];
                EXPECT_EQ(is.text, was.text);
                // Must end the test on a mismatch, because the number is dereferenced just below.
                ASSERT_EQ(is.number.has_value(), was.number.has_value());
                if (was.number) { // the very bits, the sign of a zero included
                    EXPECT_EQ(std::signbit(*is.number), std::signbit(*was.number));
                }
                EXPECT_EQ(is.number, was.number);
            }
        }
    }
    const std::string packed = packSheets(sheets);
    for (const std::string& broken : {packed.substr(0, packed.size() - 1), packed + "x", std::string("\x01", 1)})
        EXPECT_THROW(unpackSheets(broken), Exception);
}

} // namespace
} // namespace quarvex
