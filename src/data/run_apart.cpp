#include "data/run_apart.h"

#include "platform/errors.h"
#include "platform/file_descriptor.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <new>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

// A sanitizer reserves terabytes of address space for its shadow memory: a limit on the address space
// would fail its first allocation. Its builds leave memory unbounded; the other limits still hold.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUARVEX_SHADOW_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define QUARVEX_SHADOW_MEMORY 1
#endif
#endif

namespace quarvex {

namespace {

using Clock = std::chrono::steady_clock;

// How often the parent looks at the clock and at a request to stop while the child works.
constexpr std::chrono::milliseconds kWatchInterval{50};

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

#ifndef QUARVEX_SHADOW_MEMORY
// The address space the process holds now, in bytes; 0 when it cannot be told.
std::uint64_t addressSpaceInUse() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr)
        return 0;
    unsigned long long pages = 0;
    const bool read = std::fscanf(statm, "%llu", &pages) == 1;
    std::fclose(statm);
    return read ? pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE)) : 0;
}
#endif

void limitChild(const ApartLimits& limits) {
    if (limits.processorTime.count() > 0) {
        // SIGXCPU at the soft limit; should the child catch it, SIGKILL a second later.
        const auto seconds = static_cast<rlim_t>(limits.processorTime.count());
        const rlimit cpu{seconds, seconds + 1};
        ::setrlimit(RLIMIT_CPU, &cpu);
    }
#ifndef QUARVEX_SHADOW_MEMORY
    if (limits.memoryBytes > 0) {
        const rlim_t most = addressSpaceInUse() + limits.memoryBytes;
        const rlimit memory{most, most};
        ::setrlimit(RLIMIT_AS, &memory);
    }
#endif
}

[[noreturn]] void runChild(int fd, pid_t parent, const ApartLimits& limits, const std::function<std::string()>& work) {
    // The child dies with the thread that started it: a program killed while it reads leaves no reader
    // behind. Should the parent have died before this line, the child is already orphaned.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent)
        ::_exit(1);
    limitChild(limits);
    // 'R' and the result, 'M' when memory ran out, or 'E' and the exception's text; nothing at all when
    // the work ends the process. The tag goes apart from the result, which is not copied to join it.
    std::string tag = "R";
    std::string message;
    try {
        message = work();
    } catch (const std::bad_alloc&) {
        tag = "M";
        message.clear();
    } catch (const std::exception& error) {
        tag = "E";
        message = error.what();
    } catch (...) {
        tag = "E";
        message = "an unknown exception";
    }
    // No destructors, no exit handlers: they belong to the parent.
    ::_exit(writeAll(fd, tag) && writeAll(fd, message) ? 0 : 1);
}

std::string howItEnded(int status) {
    if (WIFSIGNALED(status))
        return "the reader stopped on it (" + std::string(strsignal(WTERMSIG(status))) + ")";
    return "the reader stopped on it (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
}

std::chrono::microseconds processorTimeOf(const rusage& usage) {
    const auto of = [](const timeval& t) {
        return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec);
    };
    return of(usage.ru_utime) + of(usage.ru_stime);
}

#ifdef QUARVEX_SHADOW_MEMORY
// This toolchain's AddressSanitizer allocator is not safe across a fork: when another thread allocates at
// the fork, the child finds the allocator's lock held and waits for it forever. A sanitizer build of a
// process with more than one thread (a window reading on a thread of its own) does the work in place; a
// release build, whose allocator is safe across a fork, always forks.
bool moreThanOneThread() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return true;
    char line[256];
    long threads = 0;
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::sscanf(line, "Threads: %ld", &threads) == 1)
            break;
    }
    std::fclose(status);
    return threads != 1;
}

ApartOutcome runInPlace(const std::function<std::string()>& work) {
    ApartOutcome outcome;
    try {
        outcome.output = work();
        outcome.end = ApartEnd::Returned;
    } catch (const std::bad_alloc&) {
        outcome.end = ApartEnd::OutOfMemory;
    } catch (const std::exception& error) {
        outcome.end = ApartEnd::Threw;
        outcome.failure = error.what();
    }
    return outcome;
}
#endif

} // namespace

ApartOutcome runApart(const std::function<std::string()>& work, const ApartLimits& limits, std::stop_token stop) {
#ifdef QUARVEX_SHADOW_MEMORY
    if (moreThanOneThread())
        return runInPlace(work);
#endif
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        throw Exception(std::string("Cannot start the reader: ") + std::strerror(errno));
    FileDescriptor readEnd(ends[0]);
    FileDescriptor writeEnd(ends[1]);
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child < 0)
        throw Exception(std::string("Cannot start the reader: ") + std::strerror(errno));
    if (child == 0) {
        readEnd.reset(-1);
        runChild(writeEnd.get(), parent, limits, work);
    }
    writeEnd.reset(-1);

    const bool timed = limits.wallTime.count() > 0;
    const Clock::time_point deadline = Clock::now() + limits.wallTime;
    std::optional<ApartEnd> killed;
    std::string message;
    char buffer[65536];
    while (!killed) {
        if (stop.stop_requested())
            killed = ApartEnd::Stopped;
        else if (timed && Clock::now() >= deadline)
            killed = ApartEnd::TimedOut;
        if (killed) {
            ::kill(child, SIGKILL);
            break;
        }
        pollfd watched{readEnd.get(), POLLIN, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(kWatchInterval.count()));
        if (ready < 0 && errno != EINTR)
            throw Exception(std::string("Cannot watch the reader: ") + std::strerror(errno));
        if (ready <= 0)
            continue;
        const ssize_t got = ::read(readEnd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        message.append(buffer, static_cast<std::size_t>(got));
    }
    int status = 0;
    rusage usage{};
    while (::wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }

    ApartOutcome outcome;
    const bool whole = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !message.empty();
    if (killed) {
        outcome.end = *killed;
    } else if (!whole) {
        // SIGXCPU at the soft limit, or SIGKILL at the hard one a second later when the child ignored it.
        const bool outOfTime = limits.processorTime.count() > 0 && WIFSIGNALED(status) &&
                               (WTERMSIG(status) == SIGXCPU ||
                                (WTERMSIG(status) == SIGKILL && processorTimeOf(usage) >= limits.processorTime));
        outcome.end = outOfTime ? ApartEnd::OutOfTime : ApartEnd::Crashed;
        outcome.failure = howItEnded(status);
    } else if (message.front() == 'R') {
        outcome.end = ApartEnd::Returned;
        outcome.output = std::move(message.erase(0, 1));
    } else if (message.front() == 'M') {
        outcome.end = ApartEnd::OutOfMemory;
    } else {
        outcome.end = ApartEnd::Threw;
        outcome.failure = message.substr(1);
    }
    return outcome;
}

} // namespace quarvex
