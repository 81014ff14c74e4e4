#pragma once

#include <functional>
#include <optional>
#include <string>

// Work done by a library we do not control, which may end the whole process on input it does not expect
// (a failed assertion on a damaged file), runs in a child process: the program then refuses the input
// instead of vanishing.
namespace quarvex {

struct ApartOutcome {
    std::optional<std::string> output; // what the work returned
    std::string failure;               // without output: the work's exception text, or how the child ended
};

// Runs `work` in a forked child and brings its result back through a pipe. The child shares the parent's
// memory as it was at the fork, so `work` may read anything the caller holds; it touches no toolkit.
// Throws Exception when no child can be started.
ApartOutcome runApart(const std::function<std::string()>& work);

} // namespace quarvex
