#include "data/run_apart.h"

#include "platform/errors.h"
#include "platform/file_descriptor.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quarvex {

namespace {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

[[noreturn]] void runChild(int fd, const std::function<std::string()>& work) {
    // 'R' and the result, or 'E' and the exception's text; nothing at all when the work ends the process.
    std::string message(1, 'R');
    try {
        message += work();
    } catch (const std::exception& error) {
        message = std::string("E") + error.what();
    } catch (...) {
        message = "Ean unknown exception";
    }
    // No destructors, no exit handlers: they belong to the parent.
    ::_exit(writeAll(fd, message) ? 0 : 1);
}

std::string howItEnded(int status) {
    if (WIFSIGNALED(status))
        return "the reader stopped on it (" + std::string(strsignal(WTERMSIG(status))) + ")";
    return "the reader stopped on it (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
}

} // namespace

ApartOutcome runApart(const std::function<std::string()>& work) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        throw Exception(std::string("Cannot start the reader: ") + std::strerror(errno));
    FileDescriptor readEnd(ends[0]);
    FileDescriptor writeEnd(ends[1]);
    const pid_t child = ::fork();
    if (child < 0)
        throw Exception(std::string("Cannot start the reader: ") + std::strerror(errno));
    if (child == 0) {
        readEnd.reset(-1);
        runChild(writeEnd.get(), work);
    }
    writeEnd.reset(-1);

    std::string message;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(readEnd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        message.append(buffer, static_cast<std::size_t>(got));
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }

    ApartOutcome outcome;
    const bool whole = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !message.empty();
    if (!whole)
        outcome.failure = howItEnded(status);
    else if (message.front() == 'R')
        outcome.output = message.substr(1);
    else
        outcome.failure = message.substr(1);
    return outcome;
}

} // namespace quarvex
