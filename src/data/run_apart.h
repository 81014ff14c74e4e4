#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

// Work done by a library we do not control, which may end the whole process on input it does not expect
// (a failed assertion on a damaged file), or grow without bound on input made to make it grow, runs in a
// child process on a leash: the program then refuses the input instead of vanishing or freezing.
namespace quarvex {

// What the child may take. A zero leaves that one unbounded.
struct ApartLimits {
    // Address space the child may add to what it starts with, the program's own mappings.
    std::uint64_t memoryBytes = 0;
    std::chrono::seconds processorTime{0};
    // Enforced by the parent, which kills the child when it runs out.
    std::chrono::milliseconds wallTime{0};
};

// How the child ended, when it did not return.
enum class ApartEnd {
    Returned,    // the work returned its output
    Threw,       // the work threw; failure holds the exception's text
    OutOfMemory, // the work needed more memory than the limit gave it
    OutOfTime,   // the child used up its processor time
    TimedOut,    // the parent stopped it at the wall-clock limit
    Stopped,     // the parent stopped it when asked to
    Crashed,     // the child ended by a signal or an exit of its own; failure says which
};

struct ApartOutcome {
    ApartEnd end = ApartEnd::Crashed;
    std::optional<std::string> output; // what the work returned
    std::string failure;               // without output: the work's exception text, or how the child ended
};

// Runs `work` in a forked child and brings its result back through a pipe. The child shares the parent's
// memory as it was at the fork, so `work` may read anything the caller holds; it touches no toolkit. The
// child dies with the thread that started it, and is killed when `stop` is asked for. Throws Exception
// when no child can be started.
ApartOutcome runApart(const std::function<std::string()>& work, const ApartLimits& limits = {},
                      std::stop_token stop = {});

} // namespace quarvex
