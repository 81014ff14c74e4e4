#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

// Work done by a library we do not control, which may end the whole process on input it does not expect
// (a failed assertion on a damaged file), or grow without bound on input made to make it grow, runs in a
// helper program of its own on a leash: the program then refuses the input instead of vanishing or
// freezing. The helper is started by fork and exec, never by a fork alone, so that a program with threads
// (a window reading on a thread of its own, a sanitizer's allocator) hands the child no lock held by a
// thread that is not there.
namespace quarvex {

// What the helper may take. A zero leaves that one unbounded.
struct HelperLimits {
    // Address space the helper may add to what it holds once it has its input.
    std::uint64_t memoryBytes = 0;
    std::chrono::seconds processorTime{0};
    // Enforced by the parent, which kills the helper when it runs out.
    std::chrono::milliseconds wallTime{0};
    // The most bytes of answer the parent takes; a helper that sends more is killed and its answer
    // refused as damaged.
    std::uint64_t answerBytes = 0;
};

// How the helper ended.
enum class HelperEnd {
    Returned,    // the work returned its output
    Threw,       // the work threw; failure holds the exception's text
    OutOfMemory, // the work needed more memory than the limit gave it
    OutOfTime,   // the helper used up its processor time
    TimedOut,    // the parent stopped it at the wall-clock limit
    Stopped,     // the parent stopped it when asked to
    Crashed,     // the helper ended by a signal or an exit of its own; failure says which
    Damaged,     // the helper exited as if it had answered, but its answer is not whole; failure says how
};

struct HelperOutcome {
    HelperEnd end = HelperEnd::Crashed;
    std::optional<std::string> output; // what the work returned
    std::string failure;               // without output: the work's exception text, or how the helper ended
};

// Starts the helper program at `program` with `arguments`, hands it `input` as its standard input, and
// brings its answer back through a pipe. The helper dies with the thread that started it, and is killed
// when `stop` is asked for. The answer is taken as untrusted: its lengths are checked, and an answer cut
// short, garbled or too long is Damaged. Throws Exception when the helper cannot be started.
HelperOutcome runHelper(const std::string& program, const std::vector<std::string>& arguments, std::string_view input,
                        const HelperLimits& limits = {}, std::stop_token stop = {});

// The helper's side, called from its main with main's arguments: leaves the program at once when its
// parent is already gone, puts itself on the leash runHelper asked for, calls `work` with the input and the
// arguments given to runHelper, and sends what it returns, or the exception it throws, to the parent. What
// the work's libraries print on standard output goes nowhere, so that it cannot garble the answer.
// Returns main's exit status.
int serveAsHelper(
    int argc, char** argv,
    const std::function<std::string(std::string_view input, const std::vector<std::string>& arguments)>& work);

} // namespace quarvex
